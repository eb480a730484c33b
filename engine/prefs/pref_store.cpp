/*
 * Keeps preferences in memory and writes them back to one JSON file. The path is settled when a
 * store is constructed, so a choice made through useFile has to come before that. Construction
 * reads the file into values_; the getters look only at that map, and the typed setters go through
 * set, which changes the map and raises dirty_. endFrame and the destructor call flush, which does
 * nothing unless dirty_ is up and lowers it only after a successful write.
 */
#include "engine/prefs/pref_store.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/pref_file.hpp"

namespace sb {

namespace {

// The static is built on the first call, so it is ready whenever useFile runs. All stores share
// it, and each copies the path at construction.
std::filesystem::path& configuredFile() {
    static std::filesystem::path file;
    return file;
}

// Gives 16 characters in the form YYYYMMDDTHHMMSSZ, with no colon or space, so the result can be
// part of a file name.
std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

nlohmann::json traceArg(const PrefValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

}  // namespace

void PrefStore::useFile(std::filesystem::path file) {
    configuredFile() = std::move(file);
}

std::filesystem::path PrefStore::chosenFile() {
    if (!configuredFile().empty()) return configuredFile();
    return dataFolder() / "prefs.json";
}

PrefStore::PrefStore(World&) : file_(chosenFile()) {
    load();
}

// Saves what was set after the last endFrame. The result is dropped, so nothing retries a failure
// here.
PrefStore::~PrefStore() {
    flush();
}

void PrefStore::load() {
    PrefFileRead read = readPrefFile(file_);
    values_ = std::move(read.values);
    if (read.faults.empty()) return;
    for (const std::string& fault : read.faults) Log::error("PREFS", fault);
    // What was salvaged goes back to disk at the end of the first frame, as a sound file, once the
    // damaged one is safely out of the way.
    if (keepDamagedFileAside()) dirty_ = true;
}

bool PrefStore::keepDamagedFileAside() {
    std::error_code regular;
    // A folder or device at this path must not be renamed away, so only a regular file goes
    // further. With the error_code overload a failed lookup answers false instead of throwing.
    if (!std::filesystem::is_regular_file(file_, regular)) {
        Log::error("PREFS",
                   "preferences cannot be kept in " + file_.string() + ": choose a file with --prefs");
        return false;
    }
    std::filesystem::path aside = file_.string() + ".damaged-" + utcStamp();
    // On POSIX, rename replaces an existing target, so a second damaged file within the same
    // second needs another name: the suffixes run -2, -3 and so on until one is free.
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file_.string() + ".damaged-" + utcStamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::error("PREFS", "damaged preference file " + file_.string() + " could not be kept aside as " +
                                aside.string() + ": " + ec.message() + "; it is left as it is");
        return false;
    }
    Log::error("PREFS", "damaged preference file " + file_.string() + " kept aside as " + aside.string() +
                            "; starting from the " + std::to_string(values_.size()) +
                            " values that could be read");
    return true;
}

bool PrefStore::hasKey(std::string_view key) const {
    // PrefMap compares with std::less<>, so a string_view is looked up without building a
    // std::string.
    return values_.find(key) != values_.end();
}

int PrefStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if gives null for another type and converts nothing: a key holding the float 3.0 reads
    // here as 0, not 3.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float PrefStore::getFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string PrefStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

// prefTypeOf casts the variant's index, so the order of PrefType must match the order of types in
// PrefValue.
PrefType PrefStore::typeOf(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? PrefType::Int : prefTypeOf(it->second);
}

void PrefStore::setInt(std::string_view key, int value) {
    set(key, PrefValue(value));
}

void PrefStore::setFloat(std::string_view key, float value) {
    set(key, PrefValue(value));
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    set(key, PrefValue(std::string(value)));
}

void PrefStore::set(std::string_view key, const PrefValue& value) {
    // This check comes first, so a refused float is not traced and leaves the key's earlier value
    // in place.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        std::string text = "\"";
        text.append(key)
            .append("\": ")
            .append(std::to_string(*f))
            .append(" is not a finite number and is not stored");
        Log::warning("PREFS", text);
        return;
    }
    // Traced before the comparison below, so a write that repeats the stored value still shows in
    // the trace.
    if (Trace::on()) Trace::write("pref", "", key, traceArg(value));
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Variants are equal only when type and value both match: int 1 over float 1.0 is a
        // change, int 1 over int 1 is not and causes no disk write.
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

bool PrefStore::flush() {
    if (!dirty_) return true;
    std::string error;
    if (!writePrefFileAtomically(file_, values_, error)) {
        // Logged once per run of failures, not on each retry; the same flag lets the first success
        // afterwards be announced.
        if (!reportedWriteFailure_)
            Log::error("PREFS", "preferences not saved: " + error + " (retrying each frame)");
        reportedWriteFailure_ = true;
        return false;
    }
    if (reportedWriteFailure_) Log::info("PREFS", "preferences saved again to " + file_.string());
    reportedWriteFailure_ = false;
    dirty_ = false;
    return true;
}

}  // namespace sb

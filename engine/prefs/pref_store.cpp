/*
 * Holds the preferences in memory and writes them back as a whole when something changed. The
 * constructor picks the storage and loads it, the getters answer from the map alone, and all typed
 * setters go through one function that marks the store dirty. A flush, run at each frame's end and
 * on destruction, clears that mark only after a successful write, so a failed one is tried again.
 */
#include "engine/prefs/pref_store.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/prefs/data_folder.hpp"

namespace sb {

namespace {

// A function-local static is built on first use, so the path can be set even during static
// initialisation of other code.
std::filesystem::path& configuredFile() {
    static std::filesystem::path file;
    return file;
}

nlohmann::json traceArg(const PrefValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

}  // namespace

// Call this before the store is created: the default storage copies the path when it is
// constructed, so a later change doesn't move an existing store.
void PrefStore::useFile(std::filesystem::path file) {
    configuredFile() = std::move(file);
}

std::filesystem::path PrefStore::chosenFile() {
    if (!configuredFile().empty()) return configuredFile();
    return dataFolder() / "prefs.json";
}

PrefStore::PrefStore(World& world)
    : storage_(world.serviceOr<PrefStorage>([] { return std::make_shared<PrefFileStorage>(chosenFile()); })) {
    load();
}

PrefStore::~PrefStore() {
    flush();
}

void PrefStore::load() {
    PrefFileRead read = storage_->read();
    values_ = std::move(read.values);
    if (read.faults.empty()) return;
    for (const std::string& fault : read.faults) Log::error("PREFS", fault);
    if (read.unusable) {
        // Unreadable is not damaged: what is there may be sound, so it is never written over.
        writable_ = false;
        Log::error("PREFS",
                   "preferences in " + storage_->where() +
                       " could not be read and are left as they are; this run's changes are not saved");
        return;
    }
    // The salvaged values are on disk before the first frame, the damaged contents kept aside.
    writable_ = storage_->keepDamagedAside(values_);
}

bool PrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// get_if gives null when the key holds another type, so a stored float 2.5 reads as 0 here and is
// not converted.
int PrefStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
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
    // NaN and the infinities are turned away before the map is touched, so the key keeps its
    // earlier value.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        std::string text = "\"";
        text.append(key)
            .append("\": ")
            .append(std::to_string(*f))
            .append(" is not a finite number and is not stored");
        Log::warning("PREFS", text);
        return;
    }
    // Tracing comes before the equality test, so a write that changes nothing is traced too.
    if (Trace::on()) Trace::write("pref", "", key, traceArg(value));
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Variants are equal only when both type and value match: int 1 over int 1 leaves the
        // store clean, while float 1.0 over int 1 replaces it and marks it dirty.
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

bool PrefStore::flush() {
    if (!dirty_) return true;
    // Filled in beforehand because a store that is not writable never calls write, and this is
    // then the reason that gets logged.
    std::string error = storage_->where() + " is left as it was found";
    if (!writable_ || !storage_->write(values_, error)) {
        // The flag limits a lasting failure to one error line instead of one per frame; the next
        // success reports the recovery and rearms it.
        if (!reportedWriteFailure_)
            Log::error("PREFS", "preferences not saved: " + error + " (retrying each frame)");
        reportedWriteFailure_ = true;
        return false;
    }
    if (reportedWriteFailure_) Log::info("PREFS", "preferences saved again to " + storage_->where());
    reportedWriteFailure_ = false;
    dirty_ = false;
    return true;
}

}  // namespace sb

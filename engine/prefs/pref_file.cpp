/*
 * Reads and writes the preference file, a JSON object with the sections "int", "float" and
 * "string". Reading runs the text through an event-driven reader that keeps well-formed entries
 * and lists faults beside them, so a damaged file still yields what can be recovered. Writing puts
 * the whole text in a temporary file, syncs it and renames it over the target, so a failure before
 * the rename leaves the old file as it was. Both directions share the limit kMaxPrefFileBytes. A
 * separate durable copy refuses to overwrite an existing file.
 */
#include "engine/prefs/pref_file.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/scene_data.hpp"

namespace sb {

const char* prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

namespace {

// Walks the document token by token and keeps every well-formed entry met before the first fault
// that stops the parse, so a file cut short or edited by hand loses only what is really broken. An
// entry is a member of a section object ("int", "float" or "string") of the top object; a value
// anywhere else (in a list, in a value's own object) is dropped, never taken as the last key's.
class SalvagingReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    SalvagingReader(PrefFileRead& out, std::string where) : out_(out), where_(std::move(where)) {}

    // The value, key and container handlers return true even after reporting a fault, which lets
    // the parser go on to the next entry. Only parse_error returns false.
    bool null() override { return value("null"); }
    bool boolean(bool) override { return value("true or false"); }
    // Signed and unsigned numbers both go through long double, so one range check serves them and
    // a large unsigned value cannot wrap into the int range.
    bool number_integer(number_integer_t v) override { return integer(static_cast<long double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return integer(static_cast<long double>(v)); }
    bool number_float(number_float_t v, const string_t&) override {
        if (!inEntry()) return skipValue("a number");
        if (section_ == PrefType::Float) {
            // Checked before the cast, because converting a double beyond the float range is not
            // defined. 1e39 is reported here, 3.5 is kept.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                return fault("float \"" + key_ + "\": " + std::to_string(v) + " does not fit a float");
            return keepNumber(static_cast<float>(v));
        }
        // The parser delivers 40.0 and 1e2 as floats, so the int section refuses them although
        // their values are whole.
        if (section_ == PrefType::Int)
            return fault("int \"" + key_ + "\": expected a whole number, got a fraction");
        return fault("string \"" + key_ + "\": expected text, got a number");
    }
    bool string(string_t& v) override {
        if (!inEntry()) return skipValue("text");
        if (section_ != PrefType::String)
            return fault(std::string(prefTypeName(section_)) + " \"" + key_ +
                         "\": expected a number, got text");
        // When a key occurs twice, the later good value replaces the earlier one.
        out_.values.insert_or_assign(key_, v);
        return true;
    }
    bool binary(binary_t&) override { return value("binary data"); }
    bool start_object(std::size_t) override {
        // An object is welcome at the top and as the value of a member of the top object. In place
        // of an entry it is a fault; elsewhere it is skipped.
        if (inEntry())
            fault(std::string(prefTypeName(section_)) + " \"" + key_ + "\": expected a value, got an object");
        else if (depth() != 0 && !(depth() == 1 && topIsObject()))
            skipValue("an object");
        // Pushed even when the object was refused, so that the matching end event pops the right
        // container and the members inside sit too deep to count as entries.
        open_.push_back(true);
        return true;
    }
    bool key(string_t& k) override {
        // Another key means the number before it was complete, so it no longer counts as possibly
        // cut.
        lastNumberKey_.reset();
        if (depth() == 1 && topIsObject()) {
            if (k == "int")
                section_ = PrefType::Int, sectionKnown_ = true;
            else if (k == "float")
                section_ = PrefType::Float, sectionKnown_ = true;
            else if (k == "string")
                section_ = PrefType::String, sectionKnown_ = true;
            else {
                // The section's contents are still parsed, but inEntry() stays false for them, so
                // they are dropped without a further report.
                sectionKnown_ = false;
                fault("unknown section \"" + k + "\" (expected \"int\", \"float\" or \"string\")");
            }
        } else if (depth() == 2) {
            // Deeper keys are ignored. In {"int":{"a":{"b":1},"c":2}} the key b leaves key_ at
            // "a", its 1 is dropped, and c is then kept as 2.
            key_ = k;
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        if (inEntry())
            fault(std::string(prefTypeName(section_)) + " \"" + key_ + "\": expected a value, got a list");
        else
            skipValue("a list");
        // Marked false, which makes inEntry() and topIsObject() refuse what stands inside the
        // list.
        open_.push_back(false);
        return true;
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Entries kept so far stay in out_. lastNumberKey_ is deliberately not reset, as
        // dropNumberCutByTheEnd reads it after the parse has stopped.
        out_.faults.push_back(where_ + ": not valid JSON at byte " + std::to_string(position) + ": " +
                              jsonFaultText(e));
        return false;
    }

    // After a parse that stopped at the end of a cut text: a number the cut ended may have lost
    // digits ("40" cut to "4"), so it is dropped rather than kept wrong.
    void dropNumberCutByTheEnd(const std::string& text) {
        // Acts when the last event was a kept number and the text ends in a digit or a dot.
        // {"int":{"coins":4 loses coins, since more digits may have followed; with a space or
        // comma after the 4 the number was finished and stays.
        if (!lastNumberKey_ || text.empty()) return;
        const char last = text.back();
        if (std::isdigit(static_cast<unsigned char>(last)) == 0 && last != '.') return;
        out_.values.erase(*lastNumberKey_);
        out_.faults.push_back(where_ + ": " + std::string(prefTypeName(section_)) + " \"" + *lastNumberKey_ +
                              "\": cut short by the end of the file, not kept");
    }

  private:
    int depth() const { return static_cast<int>(open_.size()); }
    bool topIsObject() const { return !open_.empty() && open_.front(); }
    // Directly inside a known section's object, itself directly inside the top object.
    bool inEntry() const { return depth() == 2 && open_[0] && open_[1] && sectionKnown_; }
    bool close() {
        // A closing bracket also proves that the last number was complete.
        lastNumberKey_.reset();
        if (!open_.empty()) open_.pop_back();
        return true;
    }
    // Takes the kinds of value that fit none of the three sections: null, true or false, and
    // binary data.
    bool value(const std::string& what) {
        lastNumberKey_.reset();
        if (!inEntry()) return skipValue(what);
        return fault(std::string(prefTypeName(section_)) + " \"" + key_ + "\": expected " +
                     (section_ == PrefType::String ? "text" : "a number") + ", got " + what);
    }
    // A value that is no entry is dropped; reported where it stands for the top or a section (deeper,
    // the value around it was reported already).
    bool skipValue(const std::string& what) {
        lastNumberKey_.reset();
        // A bare 5 as the whole document, or as the value of "int", is reported. Values in an
        // unknown section are not, because key() has already reported the section.
        if (depth() == 0)
            fault("expected an object at the top, got " + what);
        else if (depth() == 1 && topIsObject() && sectionKnown_)
            fault("section \"" + std::string(prefTypeName(section_)) + "\" is " + what +
                  ", expected an object");
        return true;
    }
    bool integer(long double v) {
        if (!inEntry()) return skipValue("a number");
        if (section_ == PrefType::Int) {
            // Compared while still a long double, so 2147483648 is reported rather than converted
            // out of range.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return fault("int \"" + key_ + "\": out of range for a 32-bit int");
            return keepNumber(static_cast<int>(v));
        }
        // Whole numbers are valid floats: 3 is kept as 3.0. Large ones round to the nearest float,
        // so 16777217 becomes 16777216.
        if (section_ == PrefType::Float) return keepNumber(static_cast<float>(v));
        return fault("string \"" + key_ + "\": expected text, got a number");
    }
    bool keepNumber(PrefValue v) {
        out_.values.insert_or_assign(key_, std::move(v));
        // Remembered until the next event shows that the number was complete, or the end of the
        // text shows that it may not be.
        lastNumberKey_ = key_;
        return true;
    }
    bool fault(const std::string& text) {
        lastNumberKey_.reset();
        out_.faults.push_back(where_ + ": " + text);
        return true;
    }

    // Refers to the caller's result, which must outlive the reader.
    PrefFileRead& out_;
    std::string where_;
    std::vector<bool> open_;  // the open containers, outermost first: true for an object
    PrefType section_ = PrefType::Int;
    // While this is false, section_ still holds an earlier section's type and must not be relied
    // on.
    bool sectionKnown_ = false;
    std::string key_;
    // The entry of the last event when it was a kept number.
    std::optional<std::string> lastNumberKey_;
};

// Must be called directly after the failing call, before another library call can change errno.
std::string errnoText() {
    return std::strerror(errno);
}

// One write may take just part of the text, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the reason. Empty text succeeds
// without a write.
bool writeAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

PrefFileRead parsePrefText(const std::string& text, const std::string& where) {
    PrefFileRead out;
    out.existed = true;
    SalvagingReader reader(out, where);
    // A false result does not discard anything: the entries met before the fault remain. Empty
    // text is a fault too, and gives no values.
    if (!nlohmann::json::sax_parse(text, &reader)) reader.dropNumberCutByTheEnd(text);
    return out;
}

PrefFileRead readPrefFile(const std::filesystem::path& file) {
    PrefFileRead out;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Tested before ec, because a missing file may set ec as well. A missing file is no fault:
    // existed stays false and the values are empty.
    if (status.type() == std::filesystem::file_type::not_found) return out;
    out.existed = true;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        // Sets the case of a path that could not be used as a file apart from a file whose
        // contents are damaged, which leaves only faults.
        out.unusable = true;
        out.faults.push_back(file.string() + ": is not a file" + (ec ? " (" + ec.message() + ")" : ""));
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.unusable = true;
        out.faults.push_back(file.string() + ": cannot be read: " + errnoText());
        return out;
    }
    // Only the first kMaxPrefFileBytes are read: a larger file is salvaged as if cut there.
    std::string text(kMaxPrefFileBytes + 1, '\0');
    // One byte more than the limit is asked for, which tells a file of exactly the limit from a
    // larger one. A shorter file ends the read early, and gcount gives the true length.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() <= kMaxPrefFileBytes) return parsePrefText(text, file.string());
    text.resize(kMaxPrefFileBytes);
    PrefFileRead cut = parsePrefText(text, file.string());
    // Put first, so the size is reported ahead of the faults that the cut itself causes.
    cut.faults.insert(cut.faults.begin(), file.string() + ": larger than the " +
                                              std::to_string(kMaxPrefFileBytes) +
                                              " bytes a preference file may hold; only its start is read");
    return cut;
}

std::string formatPrefText(const PrefMap& values) {
    // The three sections are present even when empty, so an empty map still gives a complete
    // document.
    nlohmann::json doc = {{"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (const auto& [key, value] : values) {
        switch (prefTypeOf(value)) {
            case PrefType::Int:
                doc["int"][key] = std::get<int>(value);
                break;
            case PrefType::Float:
                // Widening to double is exact, so the written number reads back as the same float:
                // 0.1f is written as 0.10000000149011612 and narrows to 0.1f again.
                doc["float"][key] = static_cast<double>(std::get<float>(value));
                break;
            case PrefType::String:
                doc["string"][key] = std::get<std::string>(value);
                break;
        }
    }
    // Invalid UTF-8 in a stored string is written replaced rather than failing the whole write.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

// Where writing `file` must land: the end of its chain of symbolic links, so a link stays a link and
// its target is the file replaced. Empty, with the reason, when that place exists and is not a
// regular file (a device, a FIFO, a folder), which no write may replace.
std::filesystem::path writeTarget(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path target = file;
    // Uses symlink_status, which looks at the link itself, and follows one link per round.
    for (int links = 0;; ++links) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(target, ec);
        // Also reached through a link whose destination does not exist yet; the file is then
        // created at that destination.
        if (status.type() == std::filesystem::file_type::not_found) return target;
        if (ec) {
            error = "cannot use " + target.string() + ": " + ec.message();
            return {};
        }
        if (status.type() == std::filesystem::file_type::regular) return target;
        if (status.type() != std::filesystem::file_type::symlink) {
            error = target.string() + " is not a regular file; preferences are not written over it";
            return {};
        }
        // Forty links are followed and a further one is refused, which ends a cycle such as a to b
        // to a.
        if (links == 40) {
            error = file.string() + ": too many symbolic links";
            return {};
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = "cannot follow " + target.string() + ": " + ec.message();
            return {};
        }
        // A relative link counts from the folder holding the link: /a/p.json pointing to
        // ../b/p.json gives /a/../b/p.json.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// Best effort: a folder that cannot be opened or synced is not reported, since the file is already
// in place by then.
void syncFolder(const std::filesystem::path& folder) {
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// A bare file name has an empty parent path, which could be neither created nor opened, so "."
// stands for the current folder.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

bool writePrefFileAtomically(const std::filesystem::path& file, const PrefMap& values, std::string& error) {
    const std::string text = formatPrefText(values);
    // Refused before the disk is touched, because reading stops at the same limit and would lose
    // the rest.
    if (text.size() > kMaxPrefFileBytes) {
        error = "the preferences would take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxPrefFileBytes) + " a preference file may hold";
        return false;
    }
    const std::filesystem::path target = writeTarget(file, error);
    if (target.empty()) return false;
    std::error_code ec;
    const std::filesystem::path folder = folderOf(target);
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // Beside the target, so that both are in one folder and the rename need not cross file
    // systems.
    const std::filesystem::path temp = target.string() + ".tmp";

    // O_TRUNC reuses a temporary file left by an interrupted run, and O_NOFOLLOW makes the open
    // fail if that name is a symbolic link.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot write " + temp.string() + ": " + errnoText();
        return false;
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the new
    // name on a file with missing data.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + temp.string() + ": " + errnoText();
    // The descriptor is closed in either case, but a close error is recorded only when nothing
    // failed earlier, so the first reason is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + temp.string() + ": " + errnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename swaps the file in one step: another process opening the target finds the old
    // contents or the new, not a mixture.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target.string() + ": " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder's entry is on disk.
    syncFolder(folder);
    return true;
}

bool copyPrefFileDurably(const std::filesystem::path& file, const std::filesystem::path& copy,
                         std::string& error) {
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = "cannot read " + file.string() + ": " + errnoText();
        return false;
    }
    // O_EXCL fails when the copy's name is taken, so an existing file is not overwritten. It also
    // means the unlink after a later failure removes a file this call created.
    int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (out < 0) {
        error = "cannot create " + copy.string() + ": " + errnoText();
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            error = "cannot read " + file.string() + ": " + errnoText();
            break;
        }
        // Zero bytes mark the end of the source; an empty source gives an empty copy.
        if (n == 0) break;
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
            ok = false;
            error = "cannot write " + copy.string() + ": " + errnoText();
            break;
        }
    }
    // A copy that already failed is not synced, as it is about to be removed.
    if (ok && ::fsync(out) != 0) {
        ok = false;
        error = "cannot write " + copy.string() + ": " + errnoText();
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        error = "cannot close " + copy.string() + ": " + errnoText();
    }
    if (!ok) {
        ::unlink(copy.c_str());
        return false;
    }
    // Makes the copy's new folder entry durable, as after the rename above.
    syncFolder(folderOf(copy));
    return true;
}

}  // namespace sb

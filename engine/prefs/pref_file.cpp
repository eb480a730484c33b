/*
 * Reads and writes the preference file, a JSON object with one section per value type. Reading
 * goes through a token-driven reader that stores good entries straight into the result and lists
 * the faults beside them, so one bad entry doesn't cost the others. Writing formats the whole map,
 * puts it in a temporary file and renames that over the old one, so the old file stays in place
 * until the new one is complete. The section names are the same in both directions, which lets the
 * reader take back what the formatter wrote.
 */
#include "engine/prefs/pref_file.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace sb {

// These names double as the section names in fault messages; "?" is reached only by a value
// outside the enum.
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
// that stops the parse, so a file cut short or edited by hand loses only what is really broken.
class SalvagingReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    // The result is held by reference and filled during the parse, so it must outlive the reader.
    SalvagingReader(PrefFileRead& out, std::string where) : out_(out), where_(std::move(where)) {}

    bool null() override { return value("null"); }
    bool boolean(bool) override { return value("true or false"); }
    // Signed and unsigned integers are widened to one type so that a single range test serves
    // both, and a huge unsigned value can't wrap to a negative one.
    bool number_integer(number_integer_t v) override { return integer(static_cast<long double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return integer(static_cast<long double>(v)); }
    bool number_float(number_float_t v, const string_t&) override {
        if (!inEntry()) return skipValue("a number");
        if (section_ == PrefType::Float) {
            // The range is tested before the cast because converting a double beyond the float
            // range is undefined; 1e39 is reported here.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                return fault("float \"" + key_ + "\": " + std::to_string(v) + " does not fit a float");
            // Keys are shared by all sections, so if a key occurs twice, even under two types, the
            // entry read last wins.
            out_.values.insert_or_assign(key_, static_cast<float>(v));
            return true;
        }
        // A number written with a point or an exponent arrives in this handler, so 5.0 in the int
        // section is refused as well.
        if (section_ == PrefType::Int)
            return fault("int \"" + key_ + "\": expected a whole number, got a fraction");
        return fault("string \"" + key_ + "\": expected text, got a number");
    }
    bool string(string_t& v) override {
        if (!inEntry()) return skipValue("text");
        if (section_ != PrefType::String)
            return fault(std::string(prefTypeName(section_)) + " \"" + key_ +
                         "\": expected a number, got text");
        out_.values.insert_or_assign(key_, v);
        return true;
    }
    bool binary(binary_t&) override { return value("binary data"); }
    bool start_object(std::size_t) override {
        ++depth_;
        if (depth_ == 1) return true;
        if (depth_ == 2 && sectionKnown_) return true;
        if (depth_ == 2) return true;  // an unknown section, already reported
        // At depth 3 an entry's value is itself an object. It is reported once, and its contents
        // are passed over because they lie below the depth where entries are stored.
        if (depth_ == 3 && sectionKnown_)
            fault(std::string(prefTypeName(section_)) + " \"" + key_ + "\": expected a value, got an object");
        return true;
    }
    bool key(string_t& k) override {
        // Sections are recognised at depth 1 only, so an entry that happens to be called "int"
        // doesn't switch the section.
        if (depth_ == 1) {
            if (k == "int")
                section_ = PrefType::Int, sectionKnown_ = true;
            else if (k == "float")
                section_ = PrefType::Float, sectionKnown_ = true;
            else if (k == "string")
                section_ = PrefType::String, sectionKnown_ = true;
            else {
                // Clearing the flag makes the handlers skip this section's entries without a
                // further fault for each one.
                sectionKnown_ = false;
                fault("unknown section \"" + k + "\" (expected \"int\", \"float\" or \"string\")");
            }
        } else if (depth_ == 2) {
            key_ = k;
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0)
            fault("expected an object at the top, got a list");
        else if (depth_ == 2 && sectionKnown_)
            fault(std::string(prefTypeName(section_)) + " \"" + key_ + "\": expected a value, got a list");
        else if (depth_ == 1)
            fault("section \"" + std::string(sectionKnown_ ? prefTypeName(section_) : "?") +
                  "\" is a list, expected an object");
        // A list counts as a level just like an object, so the items of a list given as an entry's
        // value sit at depth 3 and are skipped.
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    // Returning false ends the parse, but the values stored before this point remain in the
    // result.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        std::string why = e.what();
        // nlohmann prefixes its messages with "[json.exception.parse_error.101] parse error at ...: ".
        if (auto colon = why.rfind(": "); colon != std::string::npos) why = why.substr(colon + 2);
        out_.faults.push_back(where_ + ": not valid JSON at byte " + std::to_string(position) + ": " + why);
        return false;
    }

  private:
    // Depth 1 is inside the top object and depth 2 inside a section, so a scalar belongs to an
    // entry at depth 2 under a known section name.
    bool inEntry() const { return depth_ == 2 && sectionKnown_; }
    bool value(const std::string& what) {
        if (!inEntry()) return skipValue(what);
        return fault(std::string(prefTypeName(section_)) + " \"" + key_ + "\": expected " +
                     (section_ == PrefType::String ? "text" : "a number") + ", got " + what);
    }
    // Reports a scalar standing where the top object or a section should be. Anything deeper or in
    // an unknown section stays silent, since what encloses it has already been reported.
    bool skipValue(const std::string& what) {
        if (depth_ == 0)
            fault("expected an object at the top, got " + what);
        else if (depth_ == 1 && sectionKnown_)
            fault("section \"" + std::string(prefTypeName(section_)) + "\" is " + what +
                  ", expected an object");
        return true;
    }
    bool integer(long double v) {
        if (!inEntry()) return skipValue("a number");
        if (section_ == PrefType::Int) {
            // 2147483647 is kept and 2147483648 is reported, instead of being cut down to fit.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return fault("int \"" + key_ + "\": out of range for a 32-bit int");
            out_.values.insert_or_assign(key_, static_cast<int>(v));
            return true;
        }
        if (section_ == PrefType::Float) {
            // Whole numbers are welcome as floats, but large ones are rounded: 16777217 becomes
            // 16777216.
            out_.values.insert_or_assign(key_, static_cast<float>(v));
            return true;
        }
        return fault("string \"" + key_ + "\": expected text, got a number");
    }
    // Returns true so that a handler can write "return fault(...)" to record the problem and still
    // let the parse go on.
    bool fault(const std::string& text) {
        out_.faults.push_back(where_ + ": " + text);
        return true;
    }

    PrefFileRead& out_;
    std::string where_;
    // The number of objects and lists now open; each start handler adds one and each end handler
    // takes one away.
    int depth_ = 0;
    PrefType section_ = PrefType::Int;
    bool sectionKnown_ = false;
    std::string key_;
};

std::string errnoText() {
    return std::strerror(errno);
}

// One write may take only part of the data: if 4 of 10 bytes go out, the next round sends the
// other 6 from offset 4. A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::string& text) {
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
    // The returned flag isn't needed because a failed parse has already added its fault. Empty
    // text counts as such a failure.
    nlohmann::json::sax_parse(text, &reader);
    return out;
}

PrefFileRead readPrefFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Tested before opening because on Linux a directory can be opened for reading and fails only
    // when it is read.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        PrefFileRead out;
        out.existed = true;
        out.faults.push_back(file.string() + ": is not a file");
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        PrefFileRead out;
        // A file that isn't there is no fault, as on a first run; only one that exists but can't
        // be opened is reported.
        if (std::filesystem::exists(file, ec)) {
            out.existed = true;
            out.faults.push_back(file.string() + ": cannot be read: " + errnoText());
        }
        return out;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parsePrefText(buffer.str(), file.string());
}

std::string formatPrefText(const PrefMap& values) {
    // All three sections are written even when they hold nothing.
    nlohmann::json doc = {{"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (const auto& [key, value] : values) {
        switch (prefTypeOf(value)) {
            case PrefType::Int:
                doc["int"][key] = std::get<int>(value);
                break;
            case PrefType::Float:
                // Widening a float to double is exact, so the number read back and narrowed again
                // is the same float.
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

bool writePrefFileAtomically(const std::filesystem::path& file, const PrefMap& values, std::string& error) {
    std::error_code ec;
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // The temporary file sits beside the target because rename can't move a file across file
    // systems. O_TRUNC below clears any leftover from an interrupted run.
    const std::filesystem::path temp = file.string() + ".tmp";
    const std::string text = formatPrefText(values);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temp.string() + ": " + errnoText();
        return false;
    }
    // The data is synced before the rename; otherwise a power cut could leave the final name on a
    // file whose contents never reached the disk.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + temp.string() + ": " + errnoText();
    // The descriptor is closed even after a failed write, but the first error message is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + temp.string() + ": " + errnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // On POSIX systems rename replaces the target in one step, so a reader finds either the old
    // file or the new one.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder's entry is on disk.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so failing to open the folder doesn't turn the result
    // into an error.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace sb

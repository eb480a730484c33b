// The preference file on disk: one JSON object {"int": {...}, "float": {...}, "string": {...}}.
// Writing replaces the file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash at any moment leaves either the old or the new file; a symbolic link is written through to
// its target, and anything but a regular file (a device, a FIFO, a folder) is refused. Reading
// salvages what it can from a damaged file and reports what was wrong; a file that cannot be read
// at all (no permission, not a regular file) is reported as unusable, not as damaged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/pref_value.hpp"

namespace sb {

// A preference file larger than this is not read whole (only its first part is salvaged) and a
// store that would need more is not written.
inline constexpr std::size_t kMaxPrefFileBytes = 1024 * 1024;

struct PrefFileRead {
    PrefMap values;
    bool existed = false;
    // Empty when the file was absent or sound; otherwise what was wrong, one line per fault.
    std::vector<std::string> faults;
    // The place exists but could not be read: it must not be written over.
    bool unusable = false;
};

// Reads the file; a missing file is an empty store, not a fault.
PrefFileRead readPrefFile(const std::filesystem::path& file);
// Parses file text (exposed for tests); `where` names the file in fault texts.
PrefFileRead parsePrefText(const std::string& text, const std::string& where);
std::string formatPrefText(const PrefMap& values);
// Replaces the file with the values; false (and the reason) when the disk refused.
bool writePrefFileAtomically(const std::filesystem::path& file, const PrefMap& values, std::string& error);
// Copies the file byte for byte to `copy` (created, never replaced) and makes the copy durable.
bool copyPrefFileDurably(const std::filesystem::path& file, const std::filesystem::path& copy,
                         std::string& error);

}  // namespace sb

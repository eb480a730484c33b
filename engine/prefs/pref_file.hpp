// The preference file on disk: one JSON object {"int": {...}, "float": {...}, "string": {...}}.
// Writing replaces the file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash at any moment leaves either the old or the new file. Reading salvages what it can from a
// damaged file and reports what was wrong.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/pref_value.hpp"

namespace sb {

struct PrefFileRead {
    PrefMap values;
    bool existed = false;
    // Empty when the file was absent or sound; otherwise what was wrong, one line per fault.
    std::vector<std::string> faults;
};

// Reads the file; a missing file is an empty store, not a fault.
PrefFileRead readPrefFile(const std::filesystem::path& file);
// Parses file text (exposed for tests); `where` names the file in fault texts.
PrefFileRead parsePrefText(const std::string& text, const std::string& where);
std::string formatPrefText(const PrefMap& values);
// Replaces the file with the values; false (and the reason) when the disk refused.
bool writePrefFileAtomically(const std::filesystem::path& file, const PrefMap& values, std::string& error);

}  // namespace sb

// One hash over every file of a content folder: their paths relative to the folder and their bytes,
// in the order of the paths, so two folders hash alike exactly when they hold the same files with
// the same contents. A replay names the content it was recorded on by it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

// FNV-1a over bytes, continued from `hash` (the offset basis to start).
inline constexpr uint64_t kFnvOffsetBasis = 1469598103934665603ull;
uint64_t fnv1a(std::string_view bytes, uint64_t hash = kFnvOffsetBasis);

// "fnv1a64:<16 hex digits>:<files>"; nothing, with the reason in `error`, when the folder or one of
// its files cannot be read.
std::optional<std::string> contentHash(const std::filesystem::path& folder, std::string& error);

// A hash as 16 lower-case hex digits.
std::string hexHash(uint64_t hash);

}  // namespace sb

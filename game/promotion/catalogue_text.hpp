// Reading what the promotion server sends: its lists are plain text split at separator characters
// (empty pieces dropped), and a store link names its game by the package identifier after its first
// "=". Downloaded text is untrusted: a list longer than kMaxListBytes, or one holding bytes that are
// not text, is refused whole with the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sb::promotion {

inline constexpr std::size_t kMaxListBytes = 64 * 1024;

std::vector<std::string> splitPieces(std::string_view text, std::string_view separators);

// The second piece of the link split at "=", "" when there is none.
std::string packageIdentifierOf(std::string_view link);

// Whether a catalogue link names a game other than the running one (`ownPackage`): it holds an
// identifier and that identifier differs.
bool namesAnotherGame(std::string_view link, std::string_view ownPackage);

// "" when the downloaded text may be read as a list; otherwise what is wrong with it.
std::string whyListIsRefused(std::string_view text);

}  // namespace sb::promotion

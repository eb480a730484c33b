/*
 * Splits downloaded lists and links into pieces and checks raw text before it is used;
 * packageIdentifierOf and namesAnotherGame both build on splitPieces.
 */
#include "game/promotion/catalogue_text.hpp"

namespace sb::promotion {

std::vector<std::string> splitPieces(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // After a trailing separator start equals the size; the search then finds nothing, the empty
    // piece is dropped and the loop ends.
    while (start <= text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!piece.empty()) pieces.emplace_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

std::string packageIdentifierOf(std::string_view link) {
    // Dropped empty pieces count for nothing, so "=x" has one piece and yields no identifier.
    const std::vector<std::string> pieces = splitPieces(link, "=");
    return pieces.size() >= 2 ? pieces[1] : std::string();
}

bool namesAnotherGame(std::string_view link, std::string_view ownPackage) {
    if (link.find('=') == std::string_view::npos) return false;
    const std::string id = packageIdentifierOf(link);
    return !id.empty() && id != ownPackage;
}

std::string whyListIsRefused(std::string_view text) {
    if (text.size() > kMaxListBytes)
        return "it is " + std::to_string(text.size()) + " bytes long, more than the " +
               std::to_string(kMaxListBytes) + " a list may have";
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and be refused as
        // control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return "byte " + std::to_string(i) + " (" + std::to_string(c) + ") is not text";
    }
    return {};
}

}  // namespace sb::promotion

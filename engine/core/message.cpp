/*
 * Keeps the process-wide list of declared messages, which Message constructors fill through add
 * and find searches from the front.
 */
#include "engine/core/message.hpp"

namespace sb {
namespace {

// Built on first use, so namespace-scope messages can register during static initialisation in any
// order.
std::vector<MessageDeclaration>& declarations() {
    static std::vector<MessageDeclaration> all;
    return all;
}

}  // namespace

const std::vector<MessageDeclaration>& Messages::declared() {
    return declarations();
}

// The pointer refers into the vector, so a later add may invalidate it.
const MessageDeclaration* Messages::find(std::string_view name) {
    for (const auto& d : declarations())
        if (d.name.text() == name) return &d;
    return nullptr;
}

void Messages::add(MessageDeclaration declaration) {
    declarations().push_back(declaration);
}

}  // namespace sb

/*
 * Keeps a process-wide table from behaviour names to the factories that make them.
 */
#include "engine/anim/state_behaviour.hpp"

#include <map>

namespace sb {
namespace {

std::map<std::string, StateBehaviours::Factory, std::less<>>& factories() {
    // Built on first use, so registration from another file's static initialiser finds it ready.
    static std::map<std::string, StateBehaviours::Factory, std::less<>> f;
    return f;
}

}  // namespace

void StateBehaviours::addFactory(const std::string& name, Factory factory) {
    // A name registered twice keeps the later factory.
    factories()[name] = std::move(factory);
}

const StateBehaviours::Factory* StateBehaviours::find(std::string_view name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : &it->second;
}

std::string StateBehaviours::knownNames() {
    std::string out;
    for (const auto& [name, f] : factories()) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none registered" : out;
}

}  // namespace sb

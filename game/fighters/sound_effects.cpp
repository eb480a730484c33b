/*
 * Forwards sound requests to the one registered player, or logs them when there is none. The
 * player and its owning component share a single process-wide slot, which each request looks up
 * afresh, so a player can come and go between two calls.
 */
#include "game/fighters/sound_effects.hpp"

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"

namespace sb::fighters::SoundEffects {
namespace {

// The interface pointer cannot tell whether its object still exists, so the owner's Ref is kept
// beside it.
struct Slot {
    Ref<Component> owner;
    ISoundEffectPlayer* player = nullptr;
};

ProcessWide<Slot>& slot() {
    static ProcessWide<Slot> s;
    return s;
}

ISoundEffectPlayer* current() {
    Slot& s = *slot();
    // The owner is tested first, so the pointer of a destroyed component is not handed out.
    return s.owner ? s.player : nullptr;
}

void notPlayed(std::string_view name) {
    Log::info("FIGHTERS", "no sound-effect player: \"" + std::string(name) + "\" not played");
}

}  // namespace

void setPlayer(Component& owner, ISoundEffectPlayer& player) {
    *slot() = Slot{Ref<Component>(&owner), &player};
}

void clearPlayer() {
    *slot() = Slot{};
}

bool hasPlayer() {
    return current() != nullptr;
}

void PlaySFX(std::string_view name) {
    // An empty name means no sound is wanted, so it is not logged either.
    if (name.empty()) return;
    if (ISoundEffectPlayer* p = current())
        p->PlaySFX(name);
    else
        notPlayed(name);
}

void PlaySFXAtPosition(std::string_view name, const glm::vec3& position) {
    if (name.empty()) return;
    if (ISoundEffectPlayer* p = current())
        p->PlaySFXAtPosition(name, position);
    else
        notPlayed(name);
}

}  // namespace sb::fighters::SoundEffects

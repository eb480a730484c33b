/*
 * Moves the menu selection on directional presses and plays the button's sounds. While active, the
 * component is subscribed to InputManager's static event, so each active button hears the same
 * press and only the selected one acts on it. That one starts a routine which selects its
 * neighbour a frame later.
 */
#include "game/fighters/ui_button_events.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/selectable.hpp"

#include "game/fighters/sound_effects.hpp"

namespace sb::fighters {
namespace {
MoveDirection menuDirection(InputAction action) {
    if (action == InputAction::Up) return MoveDirection::Up;
    if (action == InputAction::Down) return MoveDirection::Down;
    if (action == InputAction::Left) return MoveDirection::Left;
    if (action == InputAction::Right) return MoveDirection::Right;
    return MoveDirection::None;
}
}  // namespace

void UIButtonEvents::describe(TypeBuilder<UIButtonEvents>& t) {
    t.field("SFXOnButtonSelect", &UIButtonEvents::SFXOnButtonSelect)
        .field("SFXOnButtonPress", &UIButtonEvents::SFXOnButtonPress)
        .field("selectOnStart", &UIButtonEvents::selectOnStart)
        .field("inputmanager", &UIButtonEvents::inputmanager)
        .implements<ISelectHandler>()
        .implements<ISubmitHandler>()
        .implements<IPointerDownHandler>();
}

void UIButtonEvents::onActivate() {
    // Stamped before setSelected below, so a selection made by the activation itself falls within
    // the silent time.
    activatedAt_ = clock().realTime;
    InputManager::onInputEvent.subscribe(*this, &UIButtonEvents::OnInputEvent);
    inputmanager = world().findObjectOfType<InputManager>();
    if (selectOnStart) world().system<EventSystem>().setSelected(&object());
}

// Pairs with the subscription in onActivate, so an inactive button no longer reacts to presses.
void UIButtonEvents::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(*this);
}

void UIButtonEvents::OnInputEvent(InputAction action, BUTTONSTATE buttonState) {
    if (buttonState != BUTTONSTATE::PRESS) return;
    const MoveDirection direction = menuDirection(action);
    // Actions without a menu direction map to None and end here.
    if (direction == MoveDirection::None) return;
    if (world().system<EventSystem>().selected() != &object()) return;
    startRoutine("selectNeighbour", selectNeighbour(direction));
}

Routine UIButtonEvents::selectNeighbour(MoveDirection direction) {
    // A frame later, so the neighbour does not take the same press as its own and move on again.
    co_await nextFrame();
    // Without a Selectable of its own, or without a neighbour on that side, the selection stays
    // where it is.
    auto* self = getComponent<Selectable>();
    if (Selectable* next = self ? self->findSelectableOn(direction) : nullptr) next->select();
}

void UIButtonEvents::onSelect() {
    // Activated at 20.0, a selection at 20.05 is silent and one at 20.2 plays the sound.
    if (clock().realTime - activatedAt_ < kSilentAfterActivation) return;
    SoundEffects::PlaySFX(SFXOnButtonSelect);
}

void UIButtonEvents::onSubmit() {
    SoundEffects::PlaySFX(SFXOnButtonPress);
}

void UIButtonEvents::onPointerDown(PointerEvent&) {
    SoundEffects::PlaySFX(SFXOnButtonPress);
}

}  // namespace sb::fighters

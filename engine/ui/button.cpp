/*
 * Sends clicks and submits on buttons and toggles through an interactable check before their
 * bindings run; a toggle also keeps its graphic's active state in step with its own.
 */
#include "engine/ui/button.hpp"

#include "engine/core/scene_object.hpp"

namespace sb {

void Button::describe(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick)
        .op("press", &Button::press)
        .implements<IPointerClickHandler>()
        .implements<ISubmitHandler>();
}

void Button::press() {
    if (!isInteractable()) return;
    onClick.invoke();
}

void Button::onPointerClick(PointerEvent&) {
    press();
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("setIsOn", &Toggle::setIsOn)
        .implements<IPointerClickHandler>()
        .implements<ISubmitHandler>();
}

void Toggle::setIsOn(bool on) {
    // Setting the current state again invokes nothing, so a binding that sets the same value back
    // does not loop.
    if (on == isOn_) return;
    isOn_ = on;
    showState();
    // Runs last, so bindings that read isOn() already get the new value.
    onValueChanged.invoke(Value(on));
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::showState() {
    if (SceneObject* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::onPointerClick(PointerEvent&) {
    onSubmit();
}

void Toggle::onSubmit() {
    // Only this user path checks interactability; code calling setIsOn() changes a disabled toggle
    // too.
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace sb

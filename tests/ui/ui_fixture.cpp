/*
 * Records the pointer events that probes receive, so that tests can compare them with a list, and
 * moves a joystick knob after the finger. The describe functions declare each component's handler
 * interfaces or named operations, and note appends to a journal that lives as long as the program.
 */
#include "tests/ui/ui_fixture.hpp"

namespace sb::test {

std::vector<std::string>& uiJournal() {
    static std::vector<std::string> j;
    return j;
}

void PointerProbe::describe(TypeBuilder<PointerProbe>& t) {
    t.implements<IPointerDownHandler>()
        .implements<IPointerUpHandler>()
        .implements<IPointerClickHandler>()
        .implements<IBeginDragHandler>()
        .implements<IDragHandler>()
        .implements<IEndDragHandler>();
}

void PointerProbe::note(const std::string& what, const PointerEvent& e) {
    uiJournal().push_back(object().name() + ":" + what + "#" + std::to_string(e.pointerId));
}

// The call to note comes first, because the delta is added to the line it has just pushed. The
// casts cut off fractions, so 0.9 is written as 0.
void PointerProbe::onDrag(PointerEvent& e) {
    note("drag", e);
    std::string& line = uiJournal().back();
    line += ' ';
    line += std::to_string(static_cast<int>(e.delta.x));
    line += ',';
    line += std::to_string(static_cast<int>(e.delta.y));
}

void ClickProbe::describe(TypeBuilder<ClickProbe>& t) {
    t.implements<IPointerClickHandler>();
}

void MenuProbe::describe(TypeBuilder<MenuProbe>& t) {
    t.op("play", &MenuProbe::play)
        .op("level", &MenuProbe::level)
        .op("load", &MenuProbe::load)
        .op("volume", &MenuProbe::volume)
        .op("mute", &MenuProbe::mute)
        .op("clicked", &MenuProbe::clicked);
}

void ThumbStick::describe(TypeBuilder<ThumbStick>& t) {
    t.implements<IPointerDownHandler>().implements<IDragHandler>().implements<IPointerUpHandler>();
}

void ThumbStick::follow(const PointerEvent& e) {
    SceneObject* k = knob.get();
    auto* area = getComponent<RectTransform>();
    glm::vec3 world;
    if (!k || !area || !area->screenToWorldPoint(e.position, world)) return;
    // Placing the knob at the touch first makes localPosition its offset from the area in the
    // area's own units, which is then cut back to the radius.
    k->transform().setPosition(world);
    glm::vec3 offset = k->transform().localPosition();
    offset.z = 0.0f;
    if (glm::length(offset) > radius) k->transform().setLocalPosition(glm::normalize(offset) * radius);
    const glm::vec2 d(k->transform().localPosition());
    // A zero vector is stored as it is, since normalizing it would divide by zero.
    directions.push_back(glm::length(d) > 0.0f ? glm::normalize(d) : d);
}

}  // namespace sb::test

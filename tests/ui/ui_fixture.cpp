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

}  // namespace sb::test

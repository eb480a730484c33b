/*
 * Turns a script's text for a control into a ControlSelector and looks it up in the live scene.
 * parse decides the kind from the text alone; candidates gathers the matching objects canvas by
 * canvas, and findControl and selectorVisible put them through checkPress. The lookup runs afresh
 * on each call, so a selector holds no object pointers and stays usable while the screen changes.
 */
#include "app/script/control_selector.hpp"

#include <cctype>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"

#include "app/script/screen_view.hpp"

namespace sb::app {
namespace {

// Every object the selector names on the live canvases, shown or not, in tree order.
std::vector<SceneObject*> candidates(World& world, const ControlSelector& selector) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : canvasRoots(world)) {
        switch (selector.kind) {
            case ControlSelector::Kind::Path: {
                SceneObject* found = root->findChild(selector.text);
                const std::string lead = root->name() + "/";
                // The path is tried as written first, then with the root's own name cut off: under
                // a root named Canvas, "Canvas/Menu/Play" is looked up again as "Menu/Play".
                if (!found && selector.text.rfind(lead, 0) == 0)
                    found = root->findChild(selector.text.substr(lead.size()));
                if (found) out.push_back(found);
                break;
            }
            case ControlSelector::Kind::Name:
                visitTree(*root, [&](SceneObject& o) {
                    if (o.name() == selector.text) out.push_back(&o);
                });
                break;
            case ControlSelector::Kind::Operation: {
                const nlohmann::json* arg = selector.argument ? &*selector.argument : nullptr;
                visitTree(*root, [&](SceneObject& o) {
                    if (clickCalls(o, selector.type, selector.operation, arg)) out.push_back(&o);
                });
                break;
            }
        }
    }
    return out;
}

bool isIdentifier(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

std::optional<ControlSelector> ControlSelector::parse(const std::string& text, std::string& error) {
    ControlSelector s;
    s.text = text;
    if (text.empty()) {
        error = "expected a control (a name, a path or @Type.operation), got an empty string";
        return std::nullopt;
    }
    if (text[0] != '@') {
        s.kind = text.find('/') == std::string::npos ? Kind::Name : Kind::Path;
        return s;
    }
    s.kind = Kind::Operation;
    std::string body = text.substr(1);
    if (const size_t open = body.find('('); open != std::string::npos) {
        if (body.back() != ')') {
            error = "\"" + text + "\": the argument needs a closing ')'";
            return std::nullopt;
        }
        // For "T.op(3)" the bracket opens at 4 and the size is 7, so one character from index 5 is
        // taken: "3". Empty brackets give an empty string as the argument, which is not the same
        // as giving no argument.
        const std::string inside = body.substr(open + 1, body.size() - open - 2);
        // A JSON value (3, 1.5, true, "text"); a bare word is taken as a string.
        nlohmann::json arg = nlohmann::json::parse(inside, nullptr, false);
        s.argument = arg.is_discarded() ? nlohmann::json(inside) : arg;
        body = body.substr(0, open);
    }
    // The argument is already cut off here, so the dot in (1.5) can't be mistaken for the
    // separator. A second dot lands in the operation half, where isIdentifier refuses it.
    const size_t dot = body.find('.');
    if (dot == std::string::npos || !isIdentifier(body.substr(0, dot)) ||
        !isIdentifier(body.substr(dot + 1))) {
        error = "\"" + text + "\" is not @Type.operation or @Type.operation(arg)";
        return std::nullopt;
    }
    s.type = body.substr(0, dot);
    s.operation = body.substr(dot + 1);
    return s;
}

ControlMatch findControl(World& world, const ControlSelector& selector) {
    ControlMatch match;
    match.problem = "missing";
    // Pressable wins; else a shown candidate and why it is blocked; else a hidden one.
    int bestRank = -1;
    for (SceneObject* candidate : candidates(world, selector)) {
        const PressCheck check = checkPress(world, *candidate);
        if (check.pressable()) {
            match.control = candidate;
            match.seen = candidate;
            match.problem.clear();
            return match;
        }
        const int rank = check.shown() ? 1 : 0;
        // The strict comparison keeps the first of equally ranked candidates, and starting at -1
        // lets even a hidden one (rank 0) replace "missing".
        if (rank > bestRank) {
            bestRank = rank;
            match.seen = candidate;
            match.problem = check.why;
        }
    }
    return match;
}

bool selectorVisible(World& world, const ControlSelector& selector) {
    for (SceneObject* candidate : candidates(world, selector))
        if (checkPress(world, *candidate).visible()) return true;
    return false;
}

}  // namespace sb::app

/*
 * Turns the controls JSON document into a ControlBindings value: which scene controls each key and
 * gamepad button works, and which of them steer an on-screen joystick. ControlBindings::load
 * fetches the text, parse makes a JSON document of it, and read walks that document through the
 * helpers above it. Problems are collected as errors and reading goes on, so a caller can get
 * partly filled bindings together with a list of errors. The joystick section is read before the
 * plain bindings, because a key or button that steers it may not work other controls as well.
 * Later lookups are linear scans over what was read.
 */
#include "engine/host/control_bindings.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/codec.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

namespace sb {
namespace {

// Searched in both directions, by name when reading and by value when reporting. Matching is exact
// and case-sensitive, so "space" is not found while "Space" is. The row order is also the order in
// which error messages list the known names.
constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"A", Key::A},
    {"B", Key::B},
    {"C", Key::C},
    {"D", Key::D},
    {"E", Key::E},
    {"F", Key::F},
    {"G", Key::G},
    {"H", Key::H},
    {"I", Key::I},
    {"J", Key::J},
    {"K", Key::K},
    {"L", Key::L},
    {"M", Key::M},
    {"N", Key::N},
    {"O", Key::O},
    {"P", Key::P},
    {"Q", Key::Q},
    {"R", Key::R},
    {"S", Key::S},
    {"T", Key::T},
    {"U", Key::U},
    {"V", Key::V},
    {"W", Key::W},
    {"X", Key::X},
    {"Y", Key::Y},
    {"Z", Key::Z},
    {"0", Key::Num0},
    {"1", Key::Num1},
    {"2", Key::Num2},
    {"3", Key::Num3},
    {"4", Key::Num4},
    {"5", Key::Num5},
    {"6", Key::Num6},
    {"7", Key::Num7},
    {"8", Key::Num8},
    {"9", Key::Num9},
    {"Space", Key::Space},
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"Backspace", Key::Backspace},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift},
    {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl},
    {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F4", Key::F4},
    {"F5", Key::F5},
    {"F6", Key::F6},
    {"F7", Key::F7},
    {"F8", Key::F8},
    {"F9", Key::F9},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
};

constexpr std::pair<std::string_view, GamepadButton> kPadButtonNames[] = {
    {"South", GamepadButton::South},
    {"East", GamepadButton::East},
    {"West", GamepadButton::West},
    {"North", GamepadButton::North},
    {"LeftBumper", GamepadButton::LeftBumper},
    {"RightBumper", GamepadButton::RightBumper},
    {"Back", GamepadButton::Back},
    {"Start", GamepadButton::Start},
    {"Guide", GamepadButton::Guide},
    {"LeftThumb", GamepadButton::LeftThumb},
    {"RightThumb", GamepadButton::RightThumb},
    {"DpadUp", GamepadButton::DpadUp},
    {"DpadRight", GamepadButton::DpadRight},
    {"DpadDown", GamepadButton::DpadDown},
    {"DpadLeft", GamepadButton::DpadLeft},
    {"LeftTrigger", GamepadButton::LeftTrigger},
    {"RightTrigger", GamepadButton::RightTrigger},
};

// Lower case, unlike the key names: "left" is a direction and "Left" is the arrow key, so an entry
// can read {"Left": "left"}.
constexpr std::pair<std::string_view, StickDirection> kDirectionNames[] = {
    {"left", StickDirection::Left},
    {"right", StickDirection::Right},
    {"up", StickDirection::Up},
    {"down", StickDirection::Down},
};

// The enum type and row count are deduced from the table, so one scan serves the key, button and
// direction tables.
template <class E, size_t N>
std::optional<E> byName(std::string_view name, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [n, value] : names)
        if (n == name) return value;
    return std::nullopt;
}

// The view points at a string literal in the table, so it stays valid for the whole run. A value
// without a row gives an empty view.
template <class E, size_t N>
std::string_view nameOf(E value, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [n, v] : names)
        if (v == value) return n;
    return {};
}

// Joins the names with ", " and no trailing separator; the direction table gives "left, right, up,
// down".
template <class E, size_t N>
std::string nameList(const std::pair<std::string_view, E> (&names)[N]) {
    std::string list;
    for (const auto& [n, value] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

// An object name or path, or a list of them; false (with the error added) for anything else.
bool readControls(const nlohmann::json& j, ControlBindings::Controls& out, ReadContext& ctx) {
    // Starts from an empty list, so earlier content never mixes in. When a later list entry is
    // bad, the entries before it remain in `out` although the result is false; a caller that wants
    // all or nothing must check the result.
    out.clear();
    auto one = [&](const nlohmann::json& value) {
        if (!value.is_string() || value.get<std::string>().empty()) {
            ctx.error("expected a control (an object name or path), got " + describeJson(value));
            return false;
        }
        out.push_back(value.get<std::string>());
        return true;
    };
    if (!j.is_array()) return one(j);
    // An empty list is an error rather than a binding to nothing, so a successful read always
    // yields at least one control.
    if (j.empty()) {
        ctx.error("expected a control or a list of controls, got an empty list");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        if (!one(j[i])) return false;
    }
    return true;
}

bool expectObject(const nlohmann::json& j, ReadContext& ctx, std::string_view what) {
    if (j.is_object()) return true;
    ctx.error("expected " + std::string(what) + ", got " + describeJson(j));
    return false;
}

// Reads {"NAME": value, ...} where NAME is a key or pad button name; `entry` reads one value.
template <class E, size_t N, class Entry>
void readNamedEntries(const nlohmann::json& j, const std::pair<std::string_view, E> (&names)[N],
                      const char* what, ReadContext& ctx, Entry&& entry) {
    if (!expectObject(j, ctx, std::string("an object of ") + what + " names")) return;
    for (const auto& [name, value] : j.items()) {
        auto scope = ctx.enter(name);
        const std::optional<E> id = byName(name, names);
        if (!id) {
            // An unknown name costs only its own entry: the error is added and the loop goes on,
            // so one pass reports several misspelt names.
            ctx.error("no " + std::string(what) + " is named \"" + name + "\" (known: " + nameList(names) +
                      ")");
            continue;
        }
        entry(*id, value);
    }
}

std::optional<StickDirection> readDirection(const nlohmann::json& j, ReadContext& ctx) {
    // The type is checked first because get<std::string>() throws on other JSON types. A
    // non-string and an unknown word both fall through to the same error.
    if (j.is_string())
        if (auto d = byName(j.get<std::string>(), kDirectionNames)) return d;
    ctx.error("expected a joystick direction (" + nameList(kDirectionNames) + "), got " + describeJson(j));
    return std::nullopt;
}

bool readFloat(const nlohmann::json& j, float low, float high, float& out, ReadContext& ctx) {
    // The range is open below and closed above: with 0 and 1, the value 0 is refused and 1 is
    // accepted. On failure `out` is left untouched, so the field keeps the value it had.
    if (j.is_number() && j.get<double>() > low && j.get<double>() <= high) {
        out = j.get<float>();
        return true;
    }
    // A stream prints the bounds in short form, "0" and "1", where std::to_string would give
    // "0.000000".
    std::ostringstream range;
    range << "expected a number above " << low << " and at most " << high << ", got ";
    ctx.error(range.str() + describeJson(j));
    return false;
}

void readJoystick(const nlohmann::json& j, ControlBindings::Joystick& out, ReadContext& ctx) {
    if (!expectObject(j, ctx, "the joystick's bindings (an object)")) return;
    for (const auto& [field, value] : j.items()) {
        auto scope = ctx.enter(field);
        if (field == "control") {
            if (value.is_string() && !value.get<std::string>().empty())
                out.control = value.get<std::string>();
            else
                ctx.error("expected the joystick's object name or path, got " + describeJson(value));
        } else if (field == "reach") {
            readFloat(value, 0.0f, 1.0f, out.reach, ctx);
        } else if (field == "deadZone") {
            readFloat(value, 0.0f, 1.0f, out.deadZone, ctx);
        } else if (field == "leftStick") {
            if (value.is_boolean())
                out.leftStick = value.get<bool>();
            else
                ctx.error("expected true or false, got " + describeJson(value));
        } else if (field == "keys") {
            readNamedEntries(value, kKeyNames, "key", ctx, [&](Key key, const nlohmann::json& v) {
                // A bad direction drops this key only; readDirection has already added the error.
                if (auto d = readDirection(v, ctx)) out.keys.push_back({key, *d});
            });
        } else if (field == "padButtons") {
            readNamedEntries(value, kPadButtonNames, "gamepad button", ctx,
                             [&](GamepadButton button, const nlohmann::json& v) {
                                 if (auto d = readDirection(v, ctx)) out.padButtons.push_back({button, *d});
                             });
        } else {
            ctx.error("unknown field \"" + field +
                      "\" (known: control, reach, deadZone, leftStick, keys, padButtons)");
        }
    }
    // Checked after the loop, since fields may come in any order. read() switches leftStick on
    // beforehand, so an object with only "reach" fails here too, while one with just "leftStick":
    // false passes. Clearing the lists also frees their keys: directionFor no longer finds them,
    // so the plain bindings may use them.
    if (out.control.empty() && (!out.keys.empty() || !out.padButtons.empty() || out.leftStick)) {
        ctx.error("the joystick's keys need its \"control\" (the joystick's object name or path)");
        out.keys.clear();
        out.padButtons.clear();
        out.leftStick = false;
    }
}

}  // namespace

std::optional<Key> keyByName(std::string_view name) {
    return byName(name, kKeyNames);
}
std::optional<GamepadButton> padButtonByName(std::string_view name) {
    return byName(name, kPadButtonNames);
}
std::string_view keyName(Key key) {
    return nameOf(key, kKeyNames);
}
std::string keyNameList() {
    return nameList(kKeyNames);
}
std::string_view padButtonName(GamepadButton button) {
    return nameOf(button, kPadButtonNames);
}

// Null means the key has no binding of its own; a key that steers the joystick is found through
// directionFor instead. The pointer refers into `keys`, so it must not be kept across a change to
// that vector.
const ControlBindings::Controls* ControlBindings::controlsFor(Key key) const {
    for (const KeyBinding& b : keys)
        if (b.key == key) return &b.controls;
    return nullptr;
}

const ControlBindings::Controls* ControlBindings::controlsFor(GamepadButton button) const {
    for (const PadBinding& b : padButtons)
        if (b.button == button) return &b.controls;
    return nullptr;
}

// Looks only at the joystick's own list. read() also calls it while still filling the bindings, to
// detect a key claimed twice.
std::optional<StickDirection> ControlBindings::directionFor(Key key) const {
    for (const JoystickKey& k : joystick.keys)
        if (k.key == key) return k.direction;
    return std::nullopt;
}

std::optional<StickDirection> ControlBindings::directionFor(GamepadButton button) const {
    for (const JoystickPadButton& b : joystick.padButtons)
        if (b.button == button) return b.direction;
    return std::nullopt;
}

ControlBindings ControlBindings::read(const nlohmann::json& doc, ReadContext& ctx) {
    ControlBindings out;
    out.joystick.leftStick = false;  // only with a joystick to steer
    if (!expectObject(doc, ctx, "an object with keys, padButtons, joystick and focusLost")) return out;
    // Read ahead of the loop so that directionFor knows the steering keys whatever order the
    // fields are visited in. The contains() test is required: operator[] on a const JSON object
    // must not be given a missing key.
    if (doc.contains("joystick")) {
        // The stick steers by default once a joystick section exists; "leftStick": false inside it
        // turns that off.
        out.joystick.leftStick = true;
        auto scope = ctx.enter("joystick");
        readJoystick(doc["joystick"], out.joystick, ctx);
    }
    for (const auto& [field, value] : doc.items()) {
        auto scope = ctx.enter(field);
        if (field == "keys") {
            readNamedEntries(value, kKeyNames, "key", ctx, [&](Key key, const nlohmann::json& v) {
                // The joystick wins a conflict. With "A" as "left" in joystick/keys and "A" bound
                // again here, the error is added and "A" only steers.
                if (out.directionFor(key)) {
                    ctx.error("the key \"" + std::string(keyName(key)) +
                              "\" already steers the joystick (joystick/keys)");
                    return;
                }
                KeyBinding b{key, {}};
                // The binding is added only when its controls were read completely, so a list with
                // one bad entry drops the whole key.
                if (readControls(v, b.controls, ctx)) out.keys.push_back(std::move(b));
            });
        } else if (field == "padButtons") {
            readNamedEntries(value, kPadButtonNames, "gamepad button", ctx,
                             [&](GamepadButton button, const nlohmann::json& v) {
                                 if (out.directionFor(button)) {
                                     ctx.error("the gamepad button \"" + std::string(padButtonName(button)) +
                                               "\" already steers the joystick (joystick/padButtons)");
                                     return;
                                 }
                                 PadBinding b{button, {}};
                                 if (readControls(v, b.controls, ctx)) out.padButtons.push_back(std::move(b));
                             });
        } else if (field == "focusLost") {
            // The result is not checked here, unlike for keys and buttons: names read before a bad
            // entry stay in the list.
            readControls(value, out.focusLost, ctx);
        } else if (field != "joystick") {
            // "joystick" is a known field that was handled before the loop, so it is passed over
            // without an error.
            ctx.error("unknown field \"" + field + "\" (known: keys, padButtons, joystick, focusLost)");
        }
    }
    return out;
}

ControlBindings ControlBindings::parse(const std::string& text, const std::string& file,
                                       std::vector<LoadError>& errors) {
    nlohmann::json doc;
    // Text that is not valid JSON yields default bindings; the reason is in `errors`.
    if (!parseJsonText(text, file, doc, errors)) return {};
    ReadContext ctx(file, ReadContext::Mode::Validate);
    ControlBindings out = read(doc, ctx);
    // Appended, so errors the caller gathered from other files are kept. The bindings are returned
    // even when there are errors, so success has to be judged from `errors`.
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    return out;
}

ControlBindings ControlBindings::load(const Resources& resources, std::vector<LoadError>& errors) {
    // A missing file is reported like any other load error and default bindings are returned, so
    // the caller can carry on without it.
    const auto text = resources.readText(kFile);
    if (!text) {
        errors.push_back({kFile, "",
                          "the controls file is missing; keys and gamepads only move the "
                          "interface's selection"});
        return {};
    }
    return parse(*text, kFile, errors);
}

}  // namespace sb

// Reading the controls file: what each entry binds, and a clear message naming the file and the
// entry for each bad one, the good entries kept.
#include "engine/host/control_bindings.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/host/interface_input.hpp"

#include "tests/support/run_program.hpp"

namespace sb {
namespace {

// Serves both as the label that parse puts into its errors and as the path under which the last
// test adds its source, so the logged prefix matches it.
constexpr const char* kFile = "settings/controls.json";

TEST(ControlBindings, ReadsKeysPadButtonsTheJoystickAndTheFocusControl) {
    std::vector<LoadError> errors;
    // A control may be written as a single string or as a list; both read back as a list, so
    // "Escape": "Pause" becomes a list of one.
    const ControlBindings b = ControlBindings::parse(R"({
        // comments are allowed
        "keys": {"J": ["Punch", "HUD/Sword"], "Escape": "Pause"},
        "padButtons": {"RightTrigger": "Magic"},
        "joystick": {"control": "Stick", "reach": 0.5, "deadZone": 0.1, "leftStick": false,
                     "keys": {"A": "left", "Up": "up"}, "padButtons": {"DpadDown": "down"}},
        "focusLost": ["Pause"]})",
                                                     kFile, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].text());
    // An ASSERT, because the next line dereferences the result and a null must stop the test
    // first.
    ASSERT_NE(b.controlsFor(Key::J), nullptr);
    EXPECT_EQ(*b.controlsFor(Key::J), (ControlBindings::Controls{"Punch", "HUD/Sword"}));
    EXPECT_EQ(*b.controlsFor(Key::Escape), ControlBindings::Controls{"Pause"});
    // A key without an entry gives null rather than an empty list.
    EXPECT_EQ(b.controlsFor(Key::K), nullptr);
    ASSERT_NE(b.controlsFor(GamepadButton::RightTrigger), nullptr);
    EXPECT_EQ(*b.controlsFor(GamepadButton::RightTrigger), ControlBindings::Controls{"Magic"});
    EXPECT_EQ(b.directionFor(Key::A), StickDirection::Left);
    EXPECT_EQ(b.directionFor(Key::Up), StickDirection::Up);
    // Only the keys listed under the joystick steer it: D is absent from the text, so no direction
    // is assumed for it.
    EXPECT_EQ(b.directionFor(Key::D), std::nullopt);
    EXPECT_EQ(b.directionFor(GamepadButton::DpadDown), StickDirection::Down);
    EXPECT_EQ(b.joystick.control, "Stick");
    EXPECT_FLOAT_EQ(b.joystick.reach, 0.5f);
    EXPECT_FLOAT_EQ(b.joystick.deadZone, 0.1f);
    EXPECT_FALSE(b.joystick.leftStick);
    EXPECT_EQ(b.focusLost, ControlBindings::Controls{"Pause"});
}

// Every text pairs a valid J entry with one fault, so each case can check both the report and that
// J still works.
TEST(ControlBindings, EachBadEntryIsReportedWithTheFileAndItsPathAndTheOthersAreKept) {
    struct Case {
        const char* what;
        const char* text;
        // Slash-separated steps from the top of the file to the bad entry. A list element adds its
        // index counted from 0, so the empty second name in K's list gives /keys/K/1.
        const char* path;
        const char* message;  // a fragment of the message
    };
    // Two rows show where a fault is placed when it spans entries: a key that both presses and
    // steers is reported on the /keys side, and joystick keys lacking a control are reported on
    // /joystick as a whole.
    const Case cases[] = {
        {"unknown key", R"({"keys": {"J": "Punch", "Q2": "Kick"}})", "/keys/Q2", "no key is named \"Q2\""},
        {"not a control", R"({"keys": {"J": "Punch", "K": 5}})", "/keys/K", "expected a control"},
        {"empty list", R"({"keys": {"J": "Punch", "K": []}})", "/keys/K", "an empty list"},
        {"empty name in a list", R"({"keys": {"J": "Punch", "K": ["Kick", ""]}})", "/keys/K/1",
         "expected a control"},
        {"unknown pad button", R"({"keys": {"J": "Punch"}, "padButtons": {"Select": "Pause"}})",
         "/padButtons/Select", "no gamepad button is named \"Select\""},
        {"unknown direction",
         R"({"keys": {"J": "Punch"}, "joystick": {"control": "S", "keys": {"A": "sideways"}}})",
         "/joystick/keys/A", "expected a joystick direction"},
        {"reach out of range", R"({"keys": {"J": "Punch"}, "joystick": {"control": "S", "reach": 1.5}})",
         "/joystick/reach", "at most 1"},
        {"a key on two things",
         R"({"keys": {"J": "Punch", "A": "Kick"}, "joystick": {"control": "S", "keys": {"A": "left"}}})",
         "/keys/A", "already steers the joystick"},
        {"joystick keys without a joystick",
         R"({"keys": {"J": "Punch"}, "joystick": {"keys": {"A": "left"}}})", "/joystick",
         "need its \"control\""},
        {"unknown field", R"({"keys": {"J": "Punch"}, "keyz": {}})", "/keyz", "unknown field \"keyz\""},
        {"keys not an object", R"({"keys": {"J": "Punch"}, "padButtons": ["South"]})", "/padButtons",
         "expected an object of gamepad button names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LoadError> errors;
        const ControlBindings b = ControlBindings::parse(c.text, kFile, errors);
        // Exactly one error is required, so a single fault must not set off follow-up reports; it
        // also guards the reads of errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, kFile);
        EXPECT_EQ(errors[0].path, c.path);
        // Matches a fragment, so the rest of the wording may change without breaking the test.
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        ASSERT_NE(b.controlsFor(Key::J), nullptr) << "the good entry stays";
        EXPECT_EQ(*b.controlsFor(Key::J), ControlBindings::Controls{"Punch"});
    }
}

TEST(ControlBindings, AFileThatIsNotJsonOrIsMissingIsReported) {
    std::vector<LoadError> errors;
    // The text breaks off after a complete J entry, yet nothing is kept: unlike a bad entry,
    // broken JSON gives no bindings at all.
    const ControlBindings broken = ControlBindings::parse(R"({"keys": {"J": "Punch",)", kFile, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, kFile);
    EXPECT_TRUE(broken.keys.empty());

    // The world's content directory is empty, so there is no controls file to find.
    test::TempDir empty;
    World world(WorldOptions{empty.path(), 1});
    // The capture has to exist before InterfaceInput is built, because its constructor reads the
    // file and logs the errors.
    LogCapture log;
    InterfaceInput input(world);
    EXPECT_TRUE(input.bindings().keys.empty());
    // A logged error reads as file, path, then message; the path is a bare slash when the fault
    // concerns the whole file.
    EXPECT_TRUE(log.containsFragment("settings/controls.json: /: the controls file is missing"));
}

TEST(ControlBindings, TheInterfaceInputLogsTheBadEntriesOfTheWorldsControlsFile) {
    test::TempDir empty;
    World world(WorldOptions{empty.path(), 1});
    // Added before InterfaceInput is constructed, since that is when the file is read; the
    // directory itself stays empty.
    world.resources().addSource(kFile, R"({"keys": {"J": "Punch", "Q2": "Kick"}})");
    LogCapture log;
    InterfaceInput input(world);
    EXPECT_TRUE(log.containsFragment("settings/controls.json: /keys/Q2: no key is named \"Q2\""));
    // The report does not cost the valid entry: J is still bound after Q2 was refused.
    EXPECT_NE(input.bindings().controlsFor(Key::J), nullptr);
}

}  // namespace
}  // namespace sb

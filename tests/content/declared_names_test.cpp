// The names code declares once (tags, named messages) agree with content and with the registered
// types, and scene data that misspells a declared name is refused when it loads.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/world.hpp"

#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/register_game_types.hpp"

namespace sb {
namespace {

// Checks the names that code declares once against what they must match. Each tag from
// Tags::declaredByCode is looked up with Tags::find once a World exists. Each message from
// Messages::declared is compared with the operations of the types in TypeRegistry, so
// registerGameTypes has to run first. Last, a small scene is loaded with one wrong name at a time,
// to see that the error gives the file and the path inside it.
TEST(DeclaredNames, EveryTagTheCodeNamesIsInTheContentsList) {
    World world;
    // An empty list would let the loop below pass without having checked anything.
    ASSERT_FALSE(Tags::declaredByCode().empty());
    for (const Tag& tag : Tags::declaredByCode())
        EXPECT_TRUE(Tags::find(tag.text())) << "\"" << tag.text() << "\" is not in settings/tags.json";
}

// Each declared message is declared once; every operation of that name takes its argument kind; one
// that must be answered has at least one receiver type.
TEST(DeclaredNames, EveryMessageHasReceiversThatTakeItsArgument) {
    registerGameTypes();
    ASSERT_FALSE(Messages::declared().empty());
    for (const MessageDeclaration& message : Messages::declared()) {
        const std::string& name = message.name.text();
        // The count includes the message itself, so 1 means its id is unique and 2 means that two
        // declarations share a name.
        EXPECT_EQ(
            std::count_if(Messages::declared().begin(), Messages::declared().end(),
                          [&](const MessageDeclaration& d) { return d.name.id() == message.name.id(); }),
            1)
            << "\"" << name << "\" is declared more than once";
        int receivers = 0;
        for (const TypeInfo* type : TypeRegistry::all()) {
            const OpInfo* op = type->op(message.name.id());
            if (!op) continue;
            ++receivers;
            // Types are matched by operation name alone, so a type that uses the same name for a
            // purpose of its own must still take the same argument kind.
            EXPECT_EQ(op->parameter, message.argument)
                << type->name() << "." << name << " takes " << valueKindName(op->parameter)
                << ", the message carries " << valueKindName(message.argument);
        }
        // A message sent in another mode may have no receiver at all.
        if (message.mode == SendMode::ReceiverRequired) {
            EXPECT_GT(receivers, 0) << "no registered type answers \"" << name << "\"";
        }
    }
}

// One HUD button, as the level scene writes it, with one name misspelt at a time.
TEST(DeclaredNames, AMisspeltActionTagOrMessageInSceneDataFailsTheLoadWithFileAndPath) {
    registerGameTypes();
    World world;
    struct Case {
        const char* kind;
        const char* action;
        const char* tag;
        const char* op;
        const char* expected;
    };
    // The first row is the control: with no name misspelt the scene must load, so each later
    // failure comes from its one changed word. Paths count from zero: UIButton is the fourth
    // component, hence components/3.
    const Case cases[] = {
        {"all names right", "Punch", "ingamegui", "OnPointerDown", ""},
        {"action", "Pnch", "ingamegui", "OnPointerDown",
         "scenes/names.json: /objects/0/children/0/components/3/actionDown: expected one of \"\", Punch, "
         "Kick"},
        {"tag", "Punch", "ingamegu", "OnPointerDown",
         "scenes/names.json: /objects/0/tag: unknown tag \"ingamegu\""},
        {"message", "Punch", "ingamegui", "OnPointerDwn",
         "scenes/names.json: /objects/0/children/0/components/2/entries/0/callback/0/op: UIButton has no "
         "operation \"OnPointerDwn\""},
    };
    for (const Case& c : cases) {
        // Each case puts new text under the same file name, and the load below must read that
        // text, not the scene the first case loaded.
        world.resources().addSource("scenes/names.json", std::string(R"({"objects": [
            {"name": "Canvas", "tag": ")") + c.tag + R"(", "components": [{"type": "Canvas"}], "children": [
                {"id": "Punch", "name": "Punch", "components": [
                    {"type": "RectTransform"}, {"type": "Image"},
                    {"type": "EventTrigger", "entries": [
                        {"event": "PointerDown", "callback": [{"object": "Punch", "component": "UIButton", "op": ")" +
                                                             c.op + R"("}]}]},
                    {"type": "UIButton", "actionDown": ")" + c.action +
                                                             R"("}]}]}]})");
        std::vector<LoadError> errors;
        const auto scene = world.resources().load<SceneDef>("names", errors);
        if (!*c.expected) {
            EXPECT_TRUE(scene) << (errors.empty() ? "" : errors.front().text());
            continue;
        }
        EXPECT_FALSE(scene) << c.kind;
        ASSERT_FALSE(errors.empty()) << c.kind;
        // Only the start is compared, so the message may go on after the expected part, as a
        // longer list of actions would.
        EXPECT_EQ(errors.front().text().substr(0, std::string(c.expected).size()), c.expected)
            << c.kind << ": " << errors.front().text();
    }
}

}  // namespace
}  // namespace sb

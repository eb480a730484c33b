/*
 * Feeds small tag lists as JSON text into the fixture world's resources, loads them through Tags
 * and checks the resulting names and log messages. The source must be in place before Tags::load
 * runs, since the load reads it from there. Tags is reached through static calls, so its list is
 * shared state and each test loads its own before it asserts.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/tag.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using TagList = WorldTest;

// The list replaces the running one: good entries count, bad ones are named with their path.
TEST_F(TagList, ReadsTheContentsListAndNamesBadEntries) {
    struct Case {
        const char* kind;
        const char* text;
        std::vector<std::string> listed;
        const char* logged;  // "" when nothing is wrong
    };
    const Case cases[] = {
        {"a list", R"({"tags": ["Player", "Enemy"]})", {"Untagged", "Player", "Enemy"}, ""},
        {"untagged and repeats once",
         R"({"tags": ["Untagged", "Enemy", "Enemy"]})",
         {"Untagged", "Enemy"},
         ""},
        {"a bad entry among good ones",
         R"({"tags": ["Player", 3, ""]})",
         {"Untagged", "Player"},
         "settings/tags.json: /tags/1: expected a tag name, got the number 3"},
        {"an empty name",
         R"({"tags": ["Player", ""]})",
         {"Untagged", "Player"},
         "settings/tags.json: /tags/1: expected a tag name, got the string \"\""},
        {"no list", R"({"names": []})", {"Untagged"}, "settings/tags.json: /: expected {\"tags\": [names]}"},
        {"not JSON", R"({"tags": [)", {"Untagged"}, "settings/tags.json: /tags/0: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Each round puts new text under the same path and loads again; the exact comparison fails
        // if a name from the previous round survives.
        world().resources().addSource("settings/tags.json", c.text);
        LogCapture log;
        Tags::load(world().resources());
        EXPECT_EQ(Tags::listed(), c.listed) << c.kind;
        // An empty expected message demands a silent load, so repeats and a listed "Untagged" must
        // not even draw a warning.
        if (*c.logged)
            EXPECT_TRUE(log.containsFragment(c.logged)) << c.kind;
        else
            EXPECT_TRUE(log.lines().empty()) << c.kind;
    }
}

TEST_F(TagList, ListedNamesAreTheTagsCodeDeclaresAndNoOthers) {
    world().resources().addSource("settings/tags.json", R"({"tags": ["Enemy"]})");
    Tags::load(world().resources());
    ASSERT_TRUE(Tags::find("Enemy"));
    EXPECT_EQ(*Tags::find("Enemy"), Tag::declare("Enemy"));
    EXPECT_NE(*Tags::find("Enemy"), Tag::untagged());
    EXPECT_EQ(*Tags::find("Untagged"), Tag::untagged());
    EXPECT_FALSE(Tags::find("enemy"));  // names are compared exactly
    EXPECT_FALSE(Tags::find("Player"));
}

}  // namespace
}  // namespace sb::test

// The share notice: a share that copied the text shows its label for its seconds, a second share
// keeps it up for the full time again, and a share the platform's sheet showed, or one only kept,
// says nothing.
#include "game/shell/share_notice.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"

#include "game/shell/register_shell_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

using shell::ShareNotice;

const char* kNoticeScene = R"({"objects": [
    {"name": "Notice", "components": [{"type": "ShareNotice", "label": "label", "seconds": 2}],
     "children": [{"id": "label", "name": "Label", "components": [{"type": "Text", "text": "Copied"}]}]}]})";

class ShareNoticeTest : public WorldTest {
  protected:
    ShareNoticeTest() {
        shell::registerShellTypes();
        world().resources().addSource("scenes/notice.json", kNoticeScene);
        EXPECT_TRUE(world().scenes().loadSceneNow("notice"));
        frames(1);
    }
    bool labelShown() { return world().find("Notice/Label") != nullptr; }
};

TEST_F(ShareNoticeTest, ACopiedShareShowsTheLabelForItsSeconds) {
    EXPECT_FALSE(labelShown()) << "off until a share";
    ShareNotice::tell(world(), ShareOutcome::Copied);
    EXPECT_TRUE(labelShown());
    runFor(1.5);
    ShareNotice::tell(world(), ShareOutcome::Copied);  // again: two more seconds from now
    runFor(1.9);
    EXPECT_TRUE(labelShown());
    runFor(0.2);
    EXPECT_FALSE(labelShown());
}

TEST_F(ShareNoticeTest, ASheetThePlatformShowedOrAKeptShareSaysNothing) {
    for (ShareOutcome outcome : {ShareOutcome::Shown, ShareOutcome::Kept}) {
        ShareNotice::tell(world(), outcome);
        frames(1);
        EXPECT_FALSE(labelShown());
    }
}

}  // namespace
}  // namespace sb::test

/*
 * Checks small decor components one at a time: each is put on an object in code, frames are run or
 * a method is called, and the result is read from the object, its clip player or a probe. Tests of
 * a delay run to just short of it, see the object still there, then step just past it. Where a
 * component destroys its object, the test holds a Ref and asks that, since the plain reference
 * would no longer be valid.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"

#include "game/decor/destroy_after.hpp"
#include "game/decor/diable_after.hpp"
#include "game/decor/disbale_parent.hpp"
#include "game/decor/fade.hpp"
#include "game/decor/hint_mover.hpp"
#include "game/decor/on_enable_anim.hpp"
#include "game/decor/texture_no.hpp"

#include "tests/decor/decor_test_support.hpp"

namespace sb::test {
namespace {

using decor::destroy_after;
using decor::diable_after;
using decor::disbale_parent;
using decor::fade;
using decor::hint_mover;
using decor::on_enable_anim;
using decor::texture_no;

// Answers "change_tex" and remembers the numbers.
class TextureProbe : public Component {
    REFLECT_TYPE(TextureProbe, Component)
  public:
    // Registers the method under the name by which texture_no's call reaches it; without this
    // entry the probe would receive nothing.
    static void describe(TypeBuilder<TextureProbe>& t) { t.op("change_tex", &TextureProbe::change_tex); }
    void change_tex(int no) { received.push_back(no); }
    std::vector<int> received;
};

class Utilities : public DecorTest {
  protected:
    void SetUp() override {
        DecorTest::SetUp();
        // The clips are half and a quarter of a second long; the switch-off test below counts on
        // the 0.5.
        world().resources().addSource("anim/open.clip.json", R"({"length": 0.5})");
        world().resources().addSource("anim/close.clip.json", R"({"length": 0.25})");
    }
    // Loads both clips by name, so it works only after SetUp has added their sources.
    ClipPlayer& player(SceneObject& o) {
        auto* p = o.addComponent<ClipPlayer>();
        for (const char* name : {"open", "close"})
            p->clips.emplace_back(name, world().resources().load<AnimClip>(name));
        return *p;
    }
};

TEST_F(Utilities, FadeCrossFadesToItsClipWhenAsked) {
    SceneObject& o = object("Panel");
    ClipPlayer& clips = player(o);
    auto* f = o.addComponent<fade>();
    f->anim_name = "close";
    frames(1);
    EXPECT_EQ(clips.currentClip(), nullptr);
    f->fade_in();
    ASSERT_NE(clips.currentClip(), nullptr);
    EXPECT_TRUE(clips.isPlaying("close"));
}

TEST_F(Utilities, FadeWithoutAClipPlayerIgnoresTheCall) {
    SceneObject& o = object("Panel");
    auto* f = o.addComponent<fade>();
    frames(1);
    f->fade_in();
    EXPECT_EQ(f->anim.get(), nullptr);
}

TEST_F(Utilities, OnEnableAnimPlaysOnEachActivationAndSwitchesOffAfterTheClipInScaledTime) {
    SceneObject& o = object("Toast");
    ClipPlayer& clips = player(o);
    auto* a = o.addComponent<on_enable_anim>();
    a->anim_name = "open";
    // Components made in code are created and activated before the name is set; activate again.
    o.setActive(false);
    o.setActive(true);
    // Switching on starts the clip at once, with no frame in between.
    EXPECT_TRUE(clips.isPlaying("open"));

    world().setTimeScale(0.0f);
    // Two seconds are four times the clip, so a wait in real time would have ended here.
    runFor(2.0);
    EXPECT_TRUE(o.activeSelf()) << "paused: the wait does not advance";

    world().setTimeScale(1.0f);
    runFor(0.45);
    EXPECT_TRUE(o.activeSelf());
    runFor(0.1);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(Utilities, DiableAfterSwitchesOffAfterItsDelayInScaledTimeOnEveryActivation) {
    SceneObject& o = object("Hint");
    auto* d = o.addComponent<diable_after>();
    EXPECT_FLOAT_EQ(d->disable_after, 1.5f);
    world().setTimeScale(0.0f);
    runFor(3.0);
    EXPECT_TRUE(o.activeSelf());
    world().setTimeScale(1.0f);
    runFor(1.45);
    EXPECT_TRUE(o.activeSelf());
    // 1.45 + 0.1 passes the default of 1.5; the 3 paused seconds before do not count.
    runFor(0.1);
    EXPECT_FALSE(o.activeSelf());

    d->disable_after = 0.5f;
    o.setActive(true);
    runFor(0.55);
    EXPECT_FALSE(o.activeSelf());

    // Hidden early and shown again, it waits the whole delay from the new showing.
    o.setActive(true);
    runFor(0.3);
    o.setActive(false);
    o.setActive(true);
    // 0.3 + 0.4 is more than the 0.5 delay, so a wait carried over from the first showing would
    // have ended by now; the new one ends between 0.4 and 0.55.
    runFor(0.4);
    EXPECT_TRUE(o.activeSelf());
    runFor(0.15);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(Utilities, DestroyAfterRemovesItsObjectOnceTheTimeIsUp) {
    SceneObject& o = object("Smoke");
    o.addComponent<destroy_after>()->destroy_time = 1;
    Ref<SceneObject> handle(&o);
    runFor(0.95);
    EXPECT_TRUE(handle);
    runFor(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(Utilities, DisbaleParentLiftsItsObjectToTheTopKeepingItsWorldPlace) {
    SceneObject& parent = object("Parent");
    parent.transform().setPosition({10.0f, 0.0f, 0.0f});
    SceneObject& child = object("Child", &parent);
    child.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    child.addComponent<disbale_parent>();
    frames(1);
    EXPECT_EQ(child.parent(), nullptr);
    // 10 + 1 along x: lifting the child turns its old local place into a world place.
    EXPECT_EQ(child.transform().position(), glm::vec3(11.0f, 2.0f, 3.0f));
}

TEST_F(Utilities, TextureNoPassesTheNumberOnAndToleratesMissingReceivers) {
    typeOf<TextureProbe>();
    SceneObject& screen = object("Screen");
    auto* probe = screen.addComponent<TextureProbe>();
    SceneObject& o = object("Picker");
    auto* t = o.addComponent<texture_no>();
    t->texture_is(3);  // no target yet: nothing happens
    t->obj = &screen;
    t->texture_is(7);
    EXPECT_EQ(probe->received, std::vector<int>{7});

    SceneObject& deaf = object("Deaf");
    t->obj = &deaf;
    LogCapture log;
    // The target has no change_tex operation; the call must be dropped without a message.
    t->texture_is(2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Utilities, HintMoverFliesAtItsSpeedSpinningAndGoesAwayOnArrival) {
    SceneObject& target = object("Enemy");
    target.transform().setPosition({10.0f, 0.0f, 0.0f});
    SceneObject& marker = object("Marker");
    auto* h = marker.addComponent<hint_mover>();
    h->get_enemy_obj(&target);
    h->speed = 6.0f;
    Ref<SceneObject> handle(&marker);
    // Half a second at speed 6 covers 3 units, and the marker turns by 50 degrees about x in the
    // same time.
    world().frame(0.5);
    EXPECT_NEAR(marker.transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(marker.transform().localEulerAngles().x, 50.0f, 1e-3f);
    world().frame(1.0);
    EXPECT_NEAR(marker.transform().position().x, 9.0f, 1e-4f);
    EXPECT_TRUE(handle);
    // From 9 a full step would lead to 15; the target at 10 is reached first and the marker is
    // destroyed.
    world().frame(1.0);  // never past the target
    EXPECT_FALSE(handle);
}

TEST_F(Utilities, HintMoverWithoutOrAfterLosingItsTargetGoesAway) {
    SceneObject& lone = object("Lone");
    lone.addComponent<hint_mover>();
    Ref<SceneObject> loneHandle(&lone);

    SceneObject& target = object("Enemy");
    target.transform().setPosition({100.0f, 0.0f, 0.0f});
    SceneObject& marker = object("Marker");
    marker.addComponent<hint_mover>()->get_enemy_obj(&target);
    Ref<SceneObject> handle(&marker);
    frames(2);
    EXPECT_FALSE(loneHandle);
    // The target is too far to be reached in two frames, so the marker's later end comes from
    // losing it.
    EXPECT_TRUE(handle);
    world().destroy(target);
    frames(2);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace sb::test

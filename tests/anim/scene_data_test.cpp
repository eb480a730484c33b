// Animation types in scene data: an animator names its controller, a component field holds a curve,
// and a bad name or curve fails the template with the file and JSON path.
#include "engine/core/scene_data.hpp"

#include <gtest/gtest.h>

#include "engine/anim/curve.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "tests/anim/anim_test_support.hpp"

namespace sb::test {
namespace {

// Its one described field is a Curve, which lets a template exercise curve reading as part of a
// component.
class Shaker : public Component {
    REFLECT_TYPE(Shaker, Component)

  public:
    static void describe(TypeBuilder<Shaker>& t) { t.field("camShakeY", &Shaker::camShakeY); }
    Curve camShakeY;
};

class AnimSceneDataTest : public AnimTest {
  protected:
    // The type has to be known before a template is read, because the JSON refers to it only by
    // the name "Shaker".
    AnimSceneDataTest() { typeOf<Shaker>(); }
};

TEST_F(AnimSceneDataTest, TemplatesNameControllersAndHoldCurves) {
    addFile("templates/AnimFighter.json", R"({
      "name": "Fighter",
      "components": [{"type": "Shaker", "camShakeY": [[0, 0], [0.5, 1], [1, 0]]}],
      "children": [{"name": "Model", "components": [
        {"type": "EventRecorder"},
        {"type": "Animator", "controller": "sample/fighter", "applyRootMotion": true}]}]
    })");
    SceneObject* fighter = world().instantiate("AnimFighter");
    ASSERT_TRUE(fighter);
    // 0.5 is exactly the middle key's time, so the result is that key's value whatever the
    // tangents are.
    EXPECT_NEAR(fighter->getComponent<Shaker>()->camShakeY.evaluate(0.5f), 1.0f, 1e-6);
    auto* animator = fighter->findChild("Model")->getComponent<Animator>();
    ASSERT_TRUE(animator && animator->controller);
    EXPECT_TRUE(animator->applyRootMotion);
    // Set before any time runs, so the controller can leave its starting state for Walk during the
    // run below.
    animator->setFloat("MovementSpeed", 1.0f);
    // Ends just after the footstep at 0.8 s, so three have fired; at the same spacing a fourth
    // would come only at 1.2 s.
    runFor(0.85);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    // Walk's root motion went into the model's local position; footsteps at 0, 0.4 and 0.8 s.
    EXPECT_GT(animator->transform().localPosition().z, 0.8f);
    EXPECT_EQ(fighter->findChild("Model")->getComponent<EventRecorder>()->count("FootStep"), 3u);
}

TEST_F(AnimSceneDataTest, BadNamesAndCurvesFailTheTemplateWithFileAndPath) {
    // Two faults in separate components: the curve's second key goes back from time 1 to 0, and
    // the controller name matches no resource. Both must be reported, so reading has to go on
    // after the first.
    addFile("templates/AnimBroken.json", R"({
      "name": "Broken",
      "components": [{"type": "Shaker", "camShakeY": [[1, 0], [0, 1]]},
                     {"type": "Animator", "controller": "sample/nothing"}]
    })");
    std::vector<LoadError> errors;
    EXPECT_FALSE(world().resources().load<TemplateDef>("AnimBroken", errors));
    // All messages are joined into one string, so the checks depend neither on the order of the
    // errors nor on how many there are.
    std::string all;
    for (const auto& e : errors) all += e.text() + "\n";
    EXPECT_NE(all.find("templates/AnimBroken.json: /components/0/camShakeY/1: key times must not decrease"),
              std::string::npos)
        << all;
    EXPECT_NE(
        all.find("templates/AnimBroken.json: /components/1/controller: resource \"sample/nothing\" did not "
                 "load"),
        std::string::npos)
        << all;
}

}  // namespace
}  // namespace sb::test

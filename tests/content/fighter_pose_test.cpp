// The fighters' bodies and their poses: every clip a fighter's controller plays poses the whole
// body through bones every fighter of that controller has; sampled poses keep the soles out of the
// ground and the limbs whole; a punch lands its fist (a kick its foot) forward at its hit event; the
// weapon bone stays on the right fist; knock-downs end lying on the ground; and each fighter's
// palette dresses every shape of its body in colours no other fighter wears.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim_clip.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/shape_palette.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/register_game_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Compared by address as well as by text: the blow test picks its model with c.controller ==
// kPlayerController, so its tables must use these constants rather than a second literal with the
// same spelling.
constexpr const char* kPlayerController = "player/fighter";
constexpr const char* kEnemyController = "enemy/thug";

// One controller with the templates that run it. The tests take clips from the controller and
// bodies from the templates, so a new fighter joins most of the checks by being added to this
// list.
struct FighterKind {
    const char* controller;
    std::vector<const char*> templates;
};

// Built once on the first call and shared by the tests. Order within a kind matters: the weapon
// bone test takes the last template of each, so appending one after Enemy_Brute changes which body
// it measures.
const std::vector<FighterKind>& fighterKinds() {
    static const std::vector<FighterKind> kinds = {
        {kPlayerController, {"Player1", "Player2", "Player3", "Player4"}},
        {kEnemyController, {"Enemy_Thug", "Enemy_Kicker", "Enemy_Boxer", "Enemy_Brute"}},
    };
    return kinds;
}

// Paths run from the Model object down through the parents, in the same form as the bone names in
// the clips' tracks, since both are handed to findChild on the model. Renaming or re-parenting a
// body part breaks both.
constexpr const char* kFistL = "Hips/Chest/UpperArmL/ForearmL/FistL";
constexpr const char* kFistR = "Hips/Chest/UpperArmR/ForearmR/FistR";
constexpr const char* kFootL = "Hips/ThighL/ShinL/FootL";
constexpr const char* kFootR = "Hips/ThighR/ShinR/FootR";
constexpr const char* kHead = "Hips/Chest/Neck/Head";

// Every state's clip of a controller.
std::vector<const AnimClip*> clipsOf(const AnimController& controller) {
    // Raw pointers into clips the controller owns, in the order states first use them. Two states
    // sharing a clip yield one entry, and a state without a clip is skipped. The controller must
    // outlive the result.
    std::vector<const AnimClip*> clips;
    for (const AnimState& s : controller.states)
        if (s.clip && std::find(clips.begin(), clips.end(), s.clip.get()) == clips.end())
            clips.push_back(s.clip.get());
    return clips;
}

// The object and everything under it, depth first.
void collectTree(SceneObject& o, std::vector<SceneObject*>& out) {
    // A parent always enters the list before its children, and the starting object comes first.
    out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collectTree(o.child(i), out);
}

// The body's shapes: the weapon slung across the back (CarriedWeapons) is not part of the body.
std::vector<ShapeRenderer*> shapesUnder(SceneObject& o) {
    std::vector<SceneObject*> tree;
    collectTree(o, tree);
    std::vector<ShapeRenderer*> shapes;
    for (SceneObject* t : tree) {
        bool carried = false;
        // Climbs from the object towards the root of the search and stops there, so the name of o
        // itself is never tested. A shape several levels below CarriedWeapons is still caught,
        // because every ancestor on the way up is looked at.
        for (SceneObject* up = t; up && up != &o && !carried; up = up->parent())
            carried = up->name() == "CarriedWeapons";
        if (carried) continue;
        for (ShapeRenderer* s : t->getComponents<ShapeRenderer>()) shapes.push_back(s);
    }
    return shapes;
}

bool finite(const glm::mat4& m) {
    // glm indexes by column first, then row. One NaN or infinity among the sixteen entries is
    // enough to fail the matrix.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

class FighterPoses : public WorldTest {
  protected:
    // Runs before each test body, so the game's component types are registered before any
    // controller or template is loaded.
    FighterPoses() { registerGameTypes(); }

    const AnimController& controller(const char* name) {
        std::vector<LoadError> errors;
        auto c = world().resources().load<AnimController>(name, errors);
        if (!c) ADD_FAILURE() << name << ": " << (errors.empty() ? "did not load" : errors.front().text());
        // Keeps the controller alive until the fixture goes, because the returned reference and
        // the raw clip pointers from clipsOf would otherwise dangle once c leaves scope.
        held_.push_back(c);
        return c ? *c : empty_;
    }
    // A fighter standing at the origin, looking along world z as a level places it; its model.
    SceneObject& model(const char* templateName) {
        SceneObject* root = world().instantiate(templateName);
        // Not ASSERT, which returns without a value and so can't be used in a function returning a
        // reference. That is why the lines below still have to cope with a null root.
        EXPECT_NE(root, nullptr) << templateName;
        SceneObject* m = root ? root->findChild("Model") : nullptr;
        if (!m) ADD_FAILURE() << templateName << " has no Model";
        return m ? *m : world().createObject("missing");
    }
    static void pose(SceneObject& model, const AnimClip& clip, float t) {
        // Starts from a fresh Pose on each call, yet the model keeps its transforms between calls.
        // Reusing one model for many clips therefore relies on each clip tracking the same bones,
        // which the first test checks.
        Pose p;
        clip.samplePose(t, p);
        applyPose(model, p);
    }
    static glm::vec3 at(SceneObject& model, const char* path) {
        SceneObject* o = model.findChild(path);
        EXPECT_NE(o, nullptr) << path;
        // Every ordered comparison with NaN is false, so a missing bone also fails the height
        // checks that use the result instead of slipping through as a zero.
        return o ? o->transform().position() : glm::vec3(NAN);
    }
    // Clip times 60 times a second, the end included.
    static std::vector<float> sampleTimes(const AnimClip& clip) {
        std::vector<float> times;
        // A clip of 0.04 s gives 0, 1/60 and 2/60, stops because 3/60 is 0.05, and then gets 0.04
        // itself. A clip of zero length still yields one sample, at 0.
        for (int i = 0; i / 60.0f < clip.length; ++i) times.push_back(static_cast<float>(i) / 60.0f);
        times.push_back(clip.length);
        return times;
    }

  private:
    std::vector<std::shared_ptr<const AnimController>> held_;
    AnimController empty_;
};

TEST_F(FighterPoses, EveryClipAFighterPlaysPosesTheSameWholeBody) {
    for (const FighterKind& kind : fighterKinds()) {
        const AnimController& c = controller(kind.controller);
        const auto clips = clipsOf(c);
        ASSERT_FALSE(clips.empty()) << kind.controller;
        std::set<std::string> firstBones;
        // The first clip is the yardstick: the others must name exactly its set of bones, no fewer
        // and no more. The size check below keeps a set of equally sparse clips from passing.
        for (const BoneTracks& b : clips.front()->bones) firstBones.insert(b.bone);
        EXPECT_GE(firstBones.size(), 16u) << clips.front()->file << " poses only part of the body";
        for (const AnimClip* clip : clips) {
            SCOPED_TRACE(clip->file);
            std::set<std::string> bones;
            bool hipsPlaced = false;
            for (const BoneTracks& b : clip->bones) {
                bones.insert(b.bone);
                EXPECT_FALSE(b.rotation.empty()) << b.bone;
                // Position keys are demanded of the hips alone; for the other bones a rotation
                // track is enough.
                hipsPlaced |= b.bone == "Hips" && !b.position.empty();
            }
            // A bone one clip leaves out would keep the last clip's pose.
            EXPECT_EQ(bones, firstBones);
            EXPECT_TRUE(hipsPlaced);
        }
    }
}

TEST_F(FighterPoses, EveryBoneATrackNamesIsInEveryFighterThatPlaysIt) {
    for (const FighterKind& kind : fighterKinds()) {
        const auto clips = clipsOf(controller(kind.controller));
        for (const char* tpl : kind.templates) {
            SceneObject& m = model(tpl);
            const Animator* animator = m.getComponent<Animator>();
            ASSERT_NE(animator, nullptr) << tpl;
            ASSERT_TRUE(animator->controller) << tpl;
            // Ties the template to the clips gathered above: if the fighter ran another
            // controller, checking these clips against its body would prove nothing.
            EXPECT_EQ(animator->controller.name(), kind.controller) << tpl;
            // Gathers the misses across all clips before judging. The message dereferences begin()
            // only when the expectation fails, which is exactly when the set has an entry.
            std::set<std::string> missing;
            for (const AnimClip* clip : clips)
                for (const BoneTracks& b : clip->bones)
                    if (!m.findChild(b.bone)) missing.insert(clip->file + ": " + b.bone);
            EXPECT_TRUE(missing.empty()) << tpl << " lacks " << *missing.begin();
        }
    }
}

TEST_F(FighterPoses, SampledPosesKeepTheSolesAboveTheGroundAndTheLimbsWhole) {
    for (const FighterKind& kind : fighterKinds()) {
        const auto clips = clipsOf(controller(kind.controller));
        for (const char* tpl : kind.templates) {
            SCOPED_TRACE(tpl);
            SceneObject& m = model(tpl);
            // Each bone's distance from its parent bone, at rest.
            std::vector<SceneObject*> tree;
            // Must happen before the first pose call, while the model still stands as
            // instantiated; measured later, the rest lengths would be those of some clip. The
            // model and its direct children are left out, since the hips are free to travel
            // relative to the model.
            collectTree(m, tree);
            std::vector<std::pair<SceneObject*, float>> limbs;
            for (SceneObject* o : tree)
                if (o != &m && o->parent() != &m)
                    limbs.emplace_back(
                        o, glm::distance(o->transform().position(), o->parent()->transform().position()));
            ASSERT_GT(limbs.size(), 16u);
            const auto shapes = shapesUnder(m);
            for (const AnimClip* clip : clips) {
                float lowestSole = 1e9f;
                float worstStretch = 0.0f;
                bool allFinite = true;
                for (float t : sampleTimes(*clip)) {
                    pose(m, *clip, t);
                    for (const char* foot : {kFootL, kFootR})
                        lowestSole = std::min(
                            lowestSole, m.findChild(foot)->getComponent<ShapeRenderer>()->bounds().min().y);
                    for (const auto& [bone, rest] : limbs) {
                        // Turning a joint leaves the distance to its parent alone, so this changes
                        // only if a clip moves or scales a bone. With a rest length of 0.300, a
                        // posed 0.3005 passes the limit below and 0.302 fails.
                        const float d = glm::distance(bone->transform().position(),
                                                      bone->parent()->transform().position());
                        worstStretch = std::max(worstStretch, std::abs(d - rest));
                    }
                    for (const ShapeRenderer* s : shapes) allFinite &= finite(s->shapeMatrix());
                }
                // The ground is y = 0, and a sole may dip one hundredth of a unit below it. Only
                // the lowest point of either foot over the whole clip is judged.
                EXPECT_GE(lowestSole, -0.01f) << clip->file << ": a sole goes into the ground";
                EXPECT_LT(worstStretch, 1e-3f) << clip->file << ": a limb changes its length";
                EXPECT_TRUE(allFinite) << clip->file;
            }
        }
    }
}

// Which way a blow travels in the model's axes: ahead (the model's front is its local -x), up (an
// uppercut) or down (at a fighter lying on the ground).
const glm::vec3 kAhead{-1, 0, 0}, kUp{0, 1, 0}, kDown{0, -1, 0};

// The direction defaults to ahead, so only uppercuts and blows at a downed fighter need to spell
// it out.
struct StrikeCase {
    const char* controller;
    const char* clip;
    std::vector<const char*> strikers;  // the fists or feet one of which lands the blow
    glm::vec3 way = kAhead;
};

TEST_F(FighterPoses, ABlowLandsAtItsHitEvent) {
    const std::vector<const char*> fists = {kFistL, kFistR};
    const std::vector<const char*> feet = {kFootL, kFootR};
    const StrikeCase cases[] = {
        {kPlayerController, "player/punch_1", fists},
        {kPlayerController, "player/punch_2", fists},
        {kPlayerController, "player/punch_3", fists},
        {kPlayerController, "player/punch_4", fists, kUp},
        {kPlayerController, "player/running_punch", fists},
        {kPlayerController, "player/kick_1", feet},
        {kPlayerController, "player/kick_2", feet},
        {kPlayerController, "player/kick_3", feet},
        {kPlayerController, "player/running_kick", feet},
        {kPlayerController, "player/magic_kick", feet},
        {kPlayerController, "player/ground_punch", fists, kDown},
        {kPlayerController, "player/ground_kick", feet, kDown},
        {kEnemyController, "enemy/punch_1", fists},
        {kEnemyController, "enemy/punch_2", fists},
        {kEnemyController, "enemy/uppercut", fists, kUp},
        {kEnemyController, "enemy/heavy_punch", fists},
        {kEnemyController, "enemy/kick_1", feet},
        {kEnemyController, "enemy/kick_2", feet},
    };
    SceneObject& player = model("Player1");
    SceneObject& enemy = model("Enemy_Thug");
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.clip);
        std::vector<LoadError> errors;
        auto clip = world().resources().load<AnimClip>(c.clip, errors);
        ASSERT_TRUE(clip);
        const AnimEvent* hit = nullptr;
        // Takes the first matching event; a clip with several hit checks is judged by its
        // earliest.
        for (const AnimEvent& e : clip->events)
            if (e.op.text() == "Check4Hit" && !hit) hit = &e;
        ASSERT_NE(hit, nullptr);
        SceneObject& m = c.controller == kPlayerController ? player : enemy;
        // The fighter stands unturned at the origin, so world and model axes agree.
        const auto along = [&](const char* bone, const glm::vec3& way) {
            // Progress is the position projected on the blow's direction. A fist at x = -0.5
            // scores 0.5 for kAhead, and one at y = 0.3 scores -0.3 for kDown, so larger always
            // means further along the blow.
            return glm::dot(m.findChild(bone)->transform().position(), way);
        };
        // Keyed by pointer, which works because every lookup uses the same pointers from
        // c.strikers.
        std::map<const char*, float> wound, ahead;  // the least progress up to the hit; ahead at the start
        pose(m, *clip, 0.0f);
        for (const char* b : c.strikers) {
            wound[b] = along(b, c.way);
            ahead[b] = along(b, kAhead);
        }
        float furthest = -1e9f, furthestAt = 0.0f;
        for (float t : sampleTimes(*clip)) {
            pose(m, *clip, t);
            for (const char* b : c.strikers) {
                // Stops at the hit so that pulling the limb back afterwards can't count as
                // wind-up. A fist starting at 0.1, drawn back to -0.05 and landing at 0.5 has a
                // swing of 0.55.
                if (t <= hit->time) wound[b] = std::min(wound[b], along(b, c.way));
                if (along(b, c.way) > furthest) {
                    furthest = along(b, c.way);
                    furthestAt = t;
                }
            }
        }
        // The hit may fall between two 60 Hz samples, and the loop has left the model in the
        // clip's last pose, so the exact moment is posed again.
        pose(m, *clip, hit->time);
        float swing = -1e9f, atHit = -1e9f, forward = -1e9f;
        for (const char* b : c.strikers) {
            // Each maximum is taken over the strikers, so one limb doing the work suffices and the
            // other may stay in guard.
            swing = std::max(swing, along(b, c.way) - wound[b]);
            atHit = std::max(atHit, along(b, c.way));
            forward = std::max(forward, along(b, kAhead) - ahead[b]);
        }
        EXPECT_GT(swing, 0.25f) << "no fist or foot swings into the hit at " << hit->time << " s";
        // Compares with the furthest reach of the whole clip, including after the hit. If the
        // furthest is 0.62, a reach of 0.55 at the event passes and 0.50 fails, which catches an
        // event timed too early or too late.
        EXPECT_GT(atHit, furthest - 0.1f) << "the blow goes furthest at " << furthestAt << " s";
        // Measured ahead even for uppercuts and ground blows: these too must carry the limb
        // forward from where it began.
        EXPECT_GT(forward, 0.1f) << "the blow lands no further forward than it started";
    }
}

TEST_F(FighterPoses, TheWeaponBoneStaysOnTheRightFist) {
    for (const FighterKind& kind : fighterKinds()) {
        const auto clips = clipsOf(controller(kind.controller));
        SceneObject& m = model(kind.templates.back());  // the Brute's scale included
        // The weapon bone and the knee point are looked up directly on the model, not through the
        // Hips chain that carries the fist and shin. The clips must keep each pair together.
        SceneObject* hand = m.findChild("HandR");
        SceneObject* knee = m.findChild("KneePoint");
        ASSERT_TRUE(hand && knee);
        for (const AnimClip* clip : clips) {
            float worstHand = 0.0f, worstKnee = 0.0f, worstTurn = 0.0f;
            for (float t : sampleTimes(*clip)) {
                pose(m, *clip, t);
                SceneObject& fist = *m.findChild(kFistR);
                worstHand = std::max(
                    worstHand, glm::distance(hand->transform().position(), fist.transform().position()));
                worstKnee = std::max(worstKnee,
                                     glm::distance(knee->transform().position(),
                                                   m.findChild("Hips/ThighL/ShinL")->transform().position()));
                // The dot product of two unit quaternions is the cosine of half the angle between
                // them. The absolute value is needed because q and -q are the same rotation, and
                // the min because rounding slightly above 1 would make acos return NaN. A result
                // of 0.99756 is a half angle of 4 degrees, so a turn of 8, right at the limit.
                const float cosHalf =
                    std::abs(glm::dot(hand->transform().rotation(), fist.transform().rotation()));
                worstTurn = std::max(worstTurn, glm::degrees(2.0f * std::acos(std::min(1.0f, cosHalf))));
            }
            EXPECT_LT(worstHand, 0.03f) << clip->file << ": a held weapon leaves the fist";
            EXPECT_LT(worstTurn, 8.0f) << clip->file << ": a held weapon turns away from the fist";
            EXPECT_LT(worstKnee, 0.15f) << clip->file << ": the knee point leaves the knee";
        }
    }
}

struct LieCase {
    const char* clip;
    bool lying;  // at the clip's end: on the ground, or back on the feet
};

TEST_F(FighterPoses, KnockDownsEndLyingAndStandUpsOnTheFeet) {
    const LieCase cases[] = {
        {"player/knockdown_end", true}, {"player/death", true},         {"player/standup", false},
        {"enemy/knockdown_end", true},  {"enemy/death", true},          {"enemy/ground_hit", true},
        {"enemy/standup", false},       {"player/knockdown_up", false},
    };
    // Player and enemy clips are both measured on this one body, so the height limits below depend
    // on its proportions.
    SceneObject& m = model("Enemy_Kicker");
    for (const LieCase& c : cases) {
        SCOPED_TRACE(c.clip);
        std::vector<LoadError> errors;
        auto clip = world().resources().load<AnimClip>(c.clip, errors);
        ASSERT_TRUE(clip);
        // Only the final pose counts; how the body gets there is not checked here.
        pose(m, *clip, clip->length);
        const float head = at(m, kHead).y;
        const float hips = at(m, "Hips").y;
        if (c.lying) {
            // Both limits are needed: a kneeling or folded fighter could have a low head or low
            // hips alone.
            EXPECT_LT(head, 0.4f);
            EXPECT_LT(hips, 0.35f);
        } else {
            EXPECT_GT(head, 0.9f);
        }
    }
}

TEST_F(FighterPoses, EachFighterDressesEveryShapeInColoursOfItsOwn) {
    std::map<std::string, std::vector<glm::vec4>> dress;  // fighter -> shirt, trousers, hair, skin, shoes
    for (const FighterKind& kind : fighterKinds()) {
        for (const char* tpl : kind.templates) {
            // Declared before the model is created so that anything logged while the template is
            // instantiated is caught, and scoped to one fighter so that messages don't carry over
            // to the next.
            LogCapture log;
            SceneObject& m = model(tpl);
            EXPECT_TRUE(log.lines().empty()) << tpl << ": " << log.lines().front().text;
            const ShapePalette* palette = m.getComponent<ShapePalette>();
            ASSERT_NE(palette, nullptr) << tpl;
            const auto shapes = shapesUnder(m);
            EXPECT_GT(shapes.size(), 16u) << tpl;
            for (const ShapeRenderer* s : shapes) {
                ASSERT_FALSE(s->paint.empty()) << tpl << ": " << s->object().path();
                const glm::vec4* c = palette->find(s->paint);
                ASSERT_NE(c, nullptr) << tpl << " has no \"" << s->paint << "\"";
                // Exact equality: after instantiation the shape must already carry the palette's
                // colour for its paint name, unblended.
                EXPECT_EQ(s->color, *c) << s->object().path();
            }
            // The fixed order gives each part the same index for every fighter, which the pairwise
            // comparison below relies on.
            for (const char* part : {"shirt", "trousers", "hair", "skin", "shoes"})
                dress[tpl].push_back(*palette->find(part));
        }
    }
    // Told apart at a glance: any two fighters differ in at least two of those parts.
    for (auto a = dress.begin(); a != dress.end(); ++a)
        for (auto b = std::next(a); b != dress.end(); ++b) {
            int differ = 0;
            // Each comparison adds 0 or 1. Raising red and green by 0.1 each gives a distance of
            // about 0.14 and doesn't count, while raising blue alone by 0.2 does.
            for (size_t i = 0; i < a->second.size(); ++i)
                differ += glm::distance(a->second[i], b->second[i]) > 0.15f;
            EXPECT_GE(differ, 2) << a->first << " and " << b->first << " look alike";
        }
}

}  // namespace
}  // namespace sb::test

// The street around the level's road (the template StreetSet, instanced by the level scene) and the
// level camera's view of it: the street is decoration the fighters never meet, nothing of it comes
// between the camera and the fight, the fighters stand a third of the view tall in its middle band
// with the houses behind them, and what the camera sees of it stays a small, culled share of the street.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/shape_renderer.hpp"

#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// A level other than the first starts without the scripted opening, so the level camera frames the
// fighter as every fight begins.
constexpr int kPlainLevel = 2;

class StreetSet : public WorldTest {
  protected:
    void SetUp() override {
        registerGameTypes();
        progression::game_data::Instance()->level_no = kPlainLevel;
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(3);  // the starter creates the fighter and the camera rig snaps to him
        street_ = root("StreetSet");
        ASSERT_NE(street_, nullptr) << "the level scene instances the street";
        camera_ = Camera::main(world());
        ASSERT_NE(camera_, nullptr);
        player_ = world().findWithTag(tags::Player);
        ASSERT_NE(player_, nullptr);
    }

    SceneObject* root(const std::string& name) {
        Scene& scene = world().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == name) return &scene.root(i);
        return nullptr;
    }
    SceneObject* find(const std::string& name) {
        SceneObject* found = nullptr;
        Scene& scene = world().activeScene();
        for (size_t i = 0; i < scene.rootCount() && !found; ++i)
            walk(scene.root(i), [&](SceneObject& o) {
                if (!found && o.name() == name) found = &o;
            });
        return found;
    }
    static void walk(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
        visit(o);
        for (size_t i = 0; i < o.childCount(); ++i) walk(o.child(i), visit);
    }
    struct Piece {
        const ShapeRenderer* shape;
        Bounds bounds;
    };
    std::vector<Piece> streetPieces() {
        std::vector<Piece> out;
        walk(*street_, [&](SceneObject& o) {
            for (const ShapeRenderer* r : o.getComponents<ShapeRenderer>()) out.push_back({r, r->bounds()});
        });
        return out;
    }

    // Where along a ray from `from` to `to` (0..1) it first enters the box, or a negative value when it
    // misses it.
    static float entry(const glm::vec3& from, const glm::vec3& to, const Bounds& box) {
        const glm::vec3 d = to - from;
        float enter = 0.0f, leave = 1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = box.min()[axis], hi = box.max()[axis];
            if (std::abs(d[axis]) < 1e-9f) {
                if (from[axis] < lo || from[axis] > hi) return -1.0f;
                continue;
            }
            float t0 = (lo - from[axis]) / d[axis], t1 = (hi - from[axis]) / d[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return -1.0f;
        }
        return enter;
    }

    // The world point the camera sees at a viewport position (0..1, y up) on its far plane.
    glm::vec3 farPoint(float u, float v) const {
        const glm::vec4 p = glm::inverse(camera_->viewProjection()) * glm::vec4(u * 2 - 1, v * 2 - 1, 1, 1);
        return glm::vec3(p) / p.w;
    }
    glm::vec3 eye() const { return camera_->transform().position(); }

    SceneObject* street_ = nullptr;
    Camera* camera_ = nullptr;
    SceneObject* player_ = nullptr;
};

TEST_F(StreetSet, IsDecorationTheFightersNeverMeet) {
    const int environment = Layers::index("Environment");
    int pieces = 0;
    walk(*street_, [&](SceneObject& o) {
        pieces += static_cast<int>(o.getComponents<ShapeRenderer>().size());
        if (o.layer() != environment) {
            EXPECT_TRUE(o.getComponents<Collider>().empty())
                << o.path() << " collides on a layer other than \"Environment\"";
        }
    });
    // Houses, lamps and cars make the street; a set of a few boxes would be the old bare strip.
    EXPECT_GT(pieces, 500);
    for (const char* piece : {"BuildingFront", "ShopFront", "HouseEntrance", "StreetLamp", "StreetTree",
                              "ParkedCar", "BackgroundBlock", "Crosswalk", "LaneDash"})
        EXPECT_NE(find(piece), nullptr) << "no " << piece << " in the street";
    // The objects the fighters stand on and are held by are the level's own, outside the set.
    for (const char* name : {"Environment", "BackWall", "FrontWall", "START COLLIDER"}) {
        SceneObject* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        for (SceneObject* p = o; p; p = p->parent()) EXPECT_NE(p, street_) << name;
    }
}

TEST_F(StreetSet, NothingComesBetweenTheCameraAndTheFight) {
    const SceneObject* back = find("BackWall");
    const SceneObject* front = find("FrontWall");
    ASSERT_TRUE(back && front);
    // The fighters stand between the walls along the street, on its whole length and at any height up
    // to a jump's; the camera keeps its depth and height wherever it follows the fighter along x.
    const float nearZ = front->transform().position().z - 0.5f, farZ = back->transform().position().z + 0.5f;
    const glm::vec3 camera = eye() - glm::vec3(player_->transform().position().x, 0, 0);
    const auto pieces = streetPieces();
    int checked = 0;
    for (float x = -800.0f; x <= 10.0f; x += 2.0f) {
        const glm::vec3 from = camera + glm::vec3(x, 0, 0);
        for (float z : {nearZ, 0.0f, farZ})
            for (float y : {0.15f, 1.0f, 1.9f})
                for (float dx : {-6.0f, 0.0f, 6.0f}) {
                    const glm::vec3 fighter{x + dx, y, z};
                    for (const Piece& p : pieces) {
                        const float at = entry(from, fighter, p.bounds);
                        // One piece in the way is enough to report.
                        ASSERT_LT(at, 0.0f) << p.shape->object().path() << " hides a fighter at ("
                                            << fighter.x << ", " << fighter.y << ", " << fighter.z << ")";
                    }
                    ++checked;
                }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(StreetSet, FightersStandInTheMiddleBandWithTheHousesBehindThem) {
    // The fighter's feet and head, where the camera shows them: between the HUD's buttons along the
    // bottom (up to a third of the height) and its bars along the top (the top quarter), a third of
    // the view tall.
    const glm::vec3 feet = player_->transform().position();
    const float feetY = camera_->worldToViewport(feet).y;
    const float headY = camera_->worldToViewport(feet + glm::vec3(0, 1.8f, 0)).y;
    EXPECT_GT(feetY, 0.33f) << "above the HUD's buttons";
    EXPECT_LT(headY, 0.72f) << "below the HUD's bars";
    EXPECT_NEAR(headY - feetY, 0.33f, 0.04f) << "a third of the view tall";
    EXPECT_NEAR(camera_->worldToViewport(feet).x, 0.5f, 0.05f) << "the camera follows him";

    // Down each of a row of columns of the view, the first street piece seen: above it is sky.
    std::vector<Bounds> inView;
    for (const Piece& p : streetPieces())
        if (p.shape->isVisibleTo(*camera_)) inView.push_back(p.bounds);
    constexpr int kColumns = 32;
    float sky = 0.0f;
    for (int c = 0; c < kColumns; ++c) {
        const float u = (static_cast<float>(c) + 0.5f) / kColumns;
        float v = 1.0f;
        for (; v > 0.0f; v -= 0.005f) {
            const glm::vec3 to = farPoint(u, v);
            const bool hit = std::any_of(inView.begin(), inView.end(),
                                         [&](const Bounds& b) { return entry(eye(), to, b) >= 0.0f; });
            if (hit) break;
        }
        sky += (1.0f - v) / kColumns;
    }
    RecordProperty("sky_share", std::to_string(sky));
    RecordProperty("feet_and_head", std::to_string(feetY) + " " + std::to_string(headY));
    EXPECT_LT(sky, 0.1f) << "the houses fill the view behind the fighters";
}

TEST_F(StreetSet, TheCameraSeesACulledShareOfTheStreetAllAlongIt) {
    RenderScene& scene = world().system<RenderScene>();
    const auto streetCount = static_cast<int>(streetPieces().size());
    SceneObject* rig = camera_->object().parent();
    ASSERT_NE(rig, nullptr);
    RenderQueue queue;
    size_t most = 0;
    // The rig is held where it stands here while it is moved by hand along the street.
    for (float x = 0.0f; x >= -800.0f; x -= 40.0f) {
        SCOPED_TRACE("camera at x = " + std::to_string(x));
        glm::vec3 at = rig->transform().position();
        at.x = x;
        rig->transform().setPosition(at);
        queue.build(scene, *camera_);
        // The shapes of every kind go out in one instanced draw call each, whatever the street holds:
        // what grows with the street is the instances, which culling keeps to the few houses in sight.
        EXPECT_GT(queue.countOf(DrawShape::Box), 20u) << "houses in sight";
        EXPECT_LT(queue.shapes().size(), 500u);
        EXPECT_GT(queue.culled(), streetCount * 8 / 10) << "most of the street is out of sight";
        most = std::max(most, queue.shapes().size());
    }
    RecordProperty("most_instances", static_cast<int>(most));
}

}  // namespace
}  // namespace sb::test

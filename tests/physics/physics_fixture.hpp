// A World with helpers that build physics scenes in a line or two, and a recorder component that
// writes every trigger and contact hook it receives into a list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

// Writes "<own object> enter <other object>" and the like into `log`.
class PhysicsRecorder : public Component {
    REFLECT_TYPE(PhysicsRecorder, Component)
  public:
    std::vector<std::string>* log = nullptr;
    std::vector<Contact> contacts;

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Contact& c) override {
        contacts.push_back(c);
        note("contact", *c.collider);
    }

  private:
    void note(const char* what, Collider& other) {
        if (log) log->push_back(object().name() + " " + what + " " + other.object().name());
    }
};

// Sets its body's velocity every physics step, as the fighters do.
class Walker : public Component {
    REFLECT_TYPE(Walker, Component)
  public:
    glm::vec3 walk{0.0f};
    bool keepVertical = true;  // leave the vertical velocity to gravity and contacts

    void onPhysicsStep() override {
        auto* body = getComponent<PhysicsBody>();
        if (!body) return;
        body->velocity = glm::vec3(walk.x, keepVertical ? body->velocity.y : walk.y, walk.z);
    }
};

class PhysicsTest : public WorldTest {
  protected:
    PhysicsWorld& physics() { return PhysicsWorld::of(world()); }

    SceneObject& object(const std::string& name, const glm::vec3& position, int layer = 0) {
        SceneObject& o = world().createObject(name);
        o.transform().setPosition(position);
        o.setLayer(layer);
        return o;
    }
    BoxCollider& staticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                           int layer = 0) {
        auto* box = object(name, position, layer).addComponent<BoxCollider>();
        box->size = size;
        box->refreshShape();
        return *box;
    }
    // A standing capsule body (radius 0.5, height 2: its feet 1 below its position).
    PhysicsBody& capsuleBody(const std::string& name, const glm::vec3& position, int layer = 0) {
        SceneObject& o = object(name, position, layer);
        o.addComponent<CapsuleCollider>();
        auto* body = o.addComponent<PhysicsBody>();
        body->freezeRotation = true;
        return *body;
    }
    PhysicsRecorder& recorder(SceneObject& o, std::vector<std::string>& log) {
        auto* r = o.addComponent<PhysicsRecorder>();
        r->log = &log;
        recorders_.emplace_back(r);
        return *r;
    }
    // The World outlives the test's own members: recorders stop writing before those go.
    void TearDown() override {
        for (auto& r : recorders_)
            if (r) r->log = nullptr;
    }
    // Runs whole physics steps (one per 0.02 s frame).
    void steps(int n) { frames(n, Clock::kPhysicsStep); }

  private:
    std::vector<Ref<PhysicsRecorder>> recorders_;
};

}  // namespace sb::test

// Test components that write what happens to them into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace sb::test {

std::vector<std::string>& journal();

// Records every lifecycle hook and named operation it receives.
class Probe : public Component {
    REFLECT_TYPE(Probe, Component)
  public:
    std::string label = "probe";
    int count = 0;
    float speed = 1.0f;
    glm::vec3 offset{0.0f};
    Ref<SceneObject> target;
    Ref<class Quiet> buddy;
    std::vector<int> numbers;

    static void describe(TypeBuilder<Probe>& t);

    void onCreate() override { note("create"); }
    void onActivate() override { note("activate"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override { note("step"); }
    void onAfterFrame() override { note("after"); }
    void onDeactivate() override { note("deactivate"); }
    void onDestroy() override { note("destroy"); }

    void Ping() { note("Ping"); }
    void Add(int n) {
        count += n;
        note("Add " + std::to_string(n));
    }
    void Say(const std::string& s) { note("Say " + s); }
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

// Hooks nothing per frame; answers one operation.
class Quiet : public Component {
    REFLECT_TYPE(Quiet, Component)
  public:
    int pings = 0;
    static void describe(TypeBuilder<Quiet>& t);
    void Ping() { ++pings; }
};

// A derived type inherits its base's fields and operations.
class LoudProbe : public Probe {
    REFLECT_TYPE(LoudProbe, Probe)
  public:
    bool loud = true;
    static void describe(TypeBuilder<LoudProbe>& t);
};

void registerProbeTypes();

}  // namespace sb::test

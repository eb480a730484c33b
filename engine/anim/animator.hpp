// The animation-controller component: runs a controller's state machine on its object, advancing by
// the frame's game time (or real time when unscaled), firing clip events as named messages to its own
// object at their times, calling state behaviours on entry and exit, and moving the object's local
// position by the clip's root motion when asked to. Every host runs it; poses are sampled on demand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace sb {

class RenderScene;

class Animator : public Component {
    REFLECT_TYPE(Animator, Component)

  public:
    static void describe(TypeBuilder<Animator>& t);

    // Scene data.
    Asset<AnimController> controller;
    bool applyRootMotion = false;  // clip root motion moves this object's local position
    bool unscaledTime = false;     // advance by real time, so it runs while the game is paused
    float speed = 1.0f;            // multiplies every state's speed
    // Clips move this object's and its children's transforms every frame in every host (cameras,
    // interface). Left off (fighters), the clips pose them only while a renderer draws the World
    // (RenderScene::drawn()), so headless runs never pay for poses.
    bool animateTransforms = false;

    // Parameters. Unknown names and wrong kinds are logged (once per name) and ignored.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;

    // Replaces the controller: parameters start from their initial values in its default state.
    void setController(Asset<AnimController> next);
    // Jumps to a state at its start (exit behaviours of the state left run).
    void play(std::string_view state);

    // The current state; "" without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    // Play time of the current state over its clip length: 0 on entry, 1 after one run (keeps growing).
    float normalizedTime() const;
    // Seconds of clip played in the current state.
    double stateTime() const { return stateTime_; }
    // The clip of the current state, or null.
    const AnimClip* currentClip() const;

    // Advances the state machine by `seconds` (scaled by `speed`); onFrame calls it with the frame time.
    void advance(float seconds);
    // Samples the current state's pose (renderers only).
    void evaluatePose(Pose& out) const;

    void writeState(nlohmann::json& out) const override;

  protected:
    void onFrame() override;

  private:
    struct Candidate {
        int transition = -1;
        double delay = 0.0;  // seconds of state playback until it is taken
    };

    void bind();
    void enterState(int state);
    void leaveState();
    bool conditionsHold(const AnimTransition& t) const;
    Candidate nextTransition() const;
    void consider(int transitionIndex, Candidate& best) const;
    void playFor(double clipSeconds);  // plays the current state's clip on
    void take(const AnimTransition& t);
    int paramFor(std::string_view name, AnimParamKind kind, const char* action) const;
    bool posesDrawn() const;
    void warnOnce(const std::string& key, const std::string& text) const;

    const AnimController* bound_ = nullptr;   // the controller the values below belong to
    std::vector<float> values_;               // per parameter
    std::vector<std::vector<char>> eventOk_;  // per state, per clip event
    int state_ = -1;
    double stateTime_ = 0.0;
    bool freshState_ = false;  // events at the state's first instant have not fired yet
    uint32_t epoch_ = 0;       // counts state entries, so a handler that changes state stops the events
    mutable std::vector<std::string> warned_;
    Pose pose_;
    mutable const RenderScene* renderScene_ = nullptr;  // the World's, once it has one
};

void registerAnimTypes();

}  // namespace sb

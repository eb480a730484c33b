/*
 * Runs an AnimController on one object. Each frame advance splits the elapsed time at the points
 * where transitions fall due, playing root motion and clip events for each piece, and onFrame then
 * samples and applies the pose. bound_ records which controller the parameter values and state
 * belong to, and a difference from `controller` triggers bind. Behaviour hooks and event handlers
 * may change state or swap the controller, so code that calls them compares epoch_, which grows on
 * each state entry, and the controller before going on.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <limits>

#include "engine/anim/clip_player.hpp"
#include "engine/anim/clip_timeline.hpp"
#include "engine/anim/event_binding.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

namespace sb {

namespace {

// Bounds the transitions taken in one step, so two states whose conditions both hold cannot loop
// forever within a frame.
constexpr int kMaxTransitionsPerStep = 8;
// currentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    // The cast on play selects the string_view overload, as the address of an overloaded member is
    // otherwise ambiguous.
    t.field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("unscaledTime", &Animator::unscaledTime)
        .field("speed", &Animator::speed)
        .field("animateTransforms", &Animator::animateTransforms)
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::resetTrigger)
        .op("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::play))
        .checkOnObject([](const Animator& a, const std::vector<const TypeInfo*>& types, ReadContext& ctx) {
            // Having no controller is valid. Otherwise the events of each state's clip are checked
            // against the component types on the object, so a bad operation name can be reported
            // before it is played.
            if (!a.controller) return;
            auto scope = ctx.enter("controller");
            for (const AnimState& state : a.controller->states)
                if (state.clip) checkClipEvents(*state.clip, types, ctx);
        });
}

void Animator::onFrame() {
    const float seconds = unscaledTime ? clock().realFrameTime : clock().frameTime;
    // Time moves before the pose is sampled, so the pose shows the state and time reached in this
    // frame.
    advance(seconds);
    // Tested after advance, because an event handler or hook may have just switched the object
    // off.
    if (!object().activeInHierarchy()) return;
    // Poses drawn by a renderer are applied every frame, paused or not, so a paused fighter keeps its
    // guard instead of its bind pose.
    if ((animateTransforms && seconds > 0.0f) || (!animateTransforms && posesDrawn())) {
        evaluatePose(pose_);
        applyPose(object(), pose_);
    }
}

bool Animator::posesDrawn() const {
    // The lookup is repeated on later calls until a render scene is found, then the pointer is
    // kept.
    if (!renderScene_) renderScene_ = world().findSystem<RenderScene>();
    return renderScene_ && renderScene_->drawn();
}

void Animator::writeState(nlohmann::json& out) const {
    out["animatorState"] = currentStateName();
    // Clip seconds since the state was entered, not wrapped for looping clips.
    out["animatorTime"] = stateTime_;
}

// Keeps the keys already reported by this animator, so a mistake repeated every frame is logged
// once. The list survives a change of controller.
void Animator::warnOnce(const std::string& key, const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::warning("ANIM", text);
}

// Starts the machine afresh for the current controller. The old state's exit hooks are not run.
void Animator::bind() {
    bound_ = controller.get();
    values_.clear();
    eventOk_.clear();
    state_ = -1;
    if (!bound_) return;
    // Filled before enterState, because the default state's enter hooks may already read or set
    // parameters.
    for (const AnimParam& p : bound_->params) values_.push_back(p.initial);
    enterState(bound_->defaultState);
}

void Animator::setController(Asset<AnimController> next) {
    controller = std::move(next);
    // Clearing this forces a restart even when the same controller is assigned again. On an
    // inactive object binding waits until a later call to advance, play or a parameter method.
    bound_ = nullptr;
    if (object().activeInHierarchy()) bind();
}

int Animator::paramFor(std::string_view name, AnimParamKind kind, const char* action) const {
    // Binding here lets parameters be used right after a controller is assigned, before the first
    // frame. It also means that a getter can start the machine and run enter hooks.
    if (bound_ != controller.get()) const_cast<Animator*>(this)->bind();
    if (!bound_) {
        warnOnce(std::string(name), "\"" + object().path() + "\": " + action + " \"" + std::string(name) +
                                        "\" on an animator without a controller");
        return -1;
    }
    const int i = bound_->paramIndex(name);
    if (i < 0) {
        // The parameter name alone is the key, so setting and reading the same wrong name gives
        // one warning in total.
        warnOnce(std::string(name), "\"" + object().path() + "\": " + action + " \"" + std::string(name) +
                                        "\": controller \"" + bound_->name + "\" has no such parameter");
        return -1;
    }
    const AnimParamKind actual = bound_->params[static_cast<size_t>(i)].kind;
    if (actual != kind) {
        warnOnce(std::string(name), "\"" + object().path() + "\": " + action + " \"" + std::string(name) +
                                        "\": it is a " + std::string(animParamKindName(actual)) +
                                        " in controller \"" + bound_->name + "\"");
        return -1;
    }
    return i;
}

// The trigger stays set until a transition consumes it or resetTrigger clears it, so one set too
// early is kept for later.
void Animator::setTrigger(std::string_view name) {
    if (int i = paramFor(name, AnimParamKind::Trigger, "set trigger"); i >= 0)
        values_[static_cast<size_t>(i)] = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = paramFor(name, AnimParamKind::Trigger, "reset trigger"); i >= 0)
        values_[static_cast<size_t>(i)] = 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
    if (int i = paramFor(name, AnimParamKind::Bool, "set bool"); i >= 0)
        values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
    if (int i = paramFor(name, AnimParamKind::Float, "set float"); i >= 0)
        values_[static_cast<size_t>(i)] = value;
}
// A wrong name or kind reads as false after the warning, and getFloat likewise gives 0.
bool Animator::getBool(std::string_view name) const {
    const int i = paramFor(name, AnimParamKind::Bool, "get bool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
float Animator::getFloat(std::string_view name) const {
    const int i = paramFor(name, AnimParamKind::Float, "get float");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}
bool Animator::isTriggerSet(std::string_view name) const {
    const int i = paramFor(name, AnimParamKind::Trigger, "read trigger");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}

const std::string& Animator::currentStateName() const {
    if (!bound_ || state_ < 0) return kNoState;
    return bound_->states[static_cast<size_t>(state_)].name;
}

const AnimClip* Animator::currentClip() const {
    if (!bound_ || state_ < 0) return nullptr;
    return bound_->states[static_cast<size_t>(state_)].clip.get();
}

float Animator::normalizedTime() const {
    const AnimClip* clip = currentClip();
    // Uses the same scale as a transition's exit time and goes past 1: 2.0 seconds into a 0.8
    // second clip is 2.5. The division relies on the reader's rule that lengths are above 0.
    return clip ? static_cast<float>(stateTime_ / clip->length) : 0.0f;
}

// Playing the state that is already current restarts it, running both its exit and enter hooks.
void Animator::play(std::string_view state) {
    if (bound_ != controller.get()) bind();
    if (!bound_) return;
    const int i = bound_->stateIndex(state);
    if (i < 0) {
        // The prefix keeps a state and a parameter of the same name from silencing each other's
        // warning.
        warnOnce("state:" + std::string(state), "\"" + object().path() + "\": play \"" + std::string(state) +
                                                    "\": controller \"" + bound_->name +
                                                    "\" has no such state");
        return;
    }
    leaveState();
    // If an exit hook swapped the controller, i is an index into the old one's states and must not
    // be used.
    if (bound_ == controller.get()) enterState(i);
}

void Animator::enterState(int state) {
    state_ = state;
    stateTime_ = 0.0;
    // Makes the first playFor include events at time 0.
    freshState_ = true;
    // Raised before the hooks run, so a nested entry from a hook is visible as a further change.
    ++epoch_;
    const uint32_t epoch = epoch_;
    for (const auto& b : bound_->states[static_cast<size_t>(state)].behaviours) {
        b->onStateEnter(*this);
        if (epoch != epoch_ || bound_ != controller.get()) return;  // a hook moved the machine on
    }
}

// Leaves state_ alone, so the hooks still see the old state as current. Returns early if a hook
// entered a state or swapped the controller.
void Animator::leaveState() {
    if (state_ < 0) return;
    const uint32_t epoch = epoch_;
    const AnimController* c = bound_;
    for (const auto& b : c->states[static_cast<size_t>(state_)].behaviours) {
        b->onStateExit(*this);
        if (epoch != epoch_ || c != controller.get()) return;
    }
}

// An empty list holds, which lets a transition with just an exit time pass.
bool Animator::conditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.param)];
        switch (c.test) {
            case AnimCondition::Test::TriggerSet:
                if (v == 0.0f) return false;
                break;
            case AnimCondition::Test::BoolIs:
                if ((v != 0.0f) != (c.value != 0.0f)) return false;
                break;
            case AnimCondition::Test::FloatGreater:
                // The comparison is strict, so a value equal to the threshold fails. Written as a
                // negation, it also fails for NaN.
                if (!(v > c.value)) return false;
                break;
            case AnimCondition::Test::FloatLess:
                if (!(v < c.value)) return false;
                break;
        }
    }
    return true;
}

void Animator::consider(int index, Candidate& best) const {
    const AnimTransition& t = bound_->transitions[static_cast<size_t>(index)];
    // Otherwise an any-state transition on a bool that stays true would restart its own target
    // again and again.
    if (t.from == AnimTransition::kAnyState && t.to == state_ && !t.toSelf) return;
    if (!conditionsHold(t)) return;
    double delay = 0.0;
    if (t.hasExitTime) {
        const AnimState& s = bound_->states[static_cast<size_t>(state_)];
        // Converts normalised exit time to clip seconds, then to animator seconds. With exit time
        // 0.75, a 2 second clip, state time 1.0 and speed 2: exitAt is 1.5, clipDelay 0.5 and
        // delay 0.25. At speed 0 an exit point still ahead is unreachable, hence infinity.
        const double exitAt = static_cast<double>(t.exitTime) * s.clip->length;
        const double clipDelay = std::max(0.0, exitAt - stateTime_);
        if (clipDelay > 0.0)
            delay = s.speed > 0.0f ? clipDelay / s.speed : std::numeric_limits<double>::infinity();
    }
    // Strictly less, so the first candidate considered wins a tie.
    if (best.transition < 0 || delay < best.delay) best = {index, delay};
}

Animator::Candidate Animator::nextTransition() const {
    Candidate best;
    // Going first gives any-state transitions priority when delays are equal.
    for (int i : bound_->anyStateTransitions) consider(i, best);
    for (int i : bound_->states[static_cast<size_t>(state_)].transitions) consider(i, best);
    return best;
}

// Takes clip seconds: the caller has already multiplied by the state's speed.
void Animator::playFor(double clipSeconds) {
    const AnimState& s = bound_->states[static_cast<size_t>(state_)];
    const AnimClip& clip = *s.clip;
    const double from = stateTime_, to = stateTime_ + std::max(0.0, clipSeconds);
    // Stored before handlers run, so they see the new time, and a state entered by a handler keeps
    // its own reset time.
    stateTime_ = to;
    // An event exactly at `from` belonged to the previous step's end, so it is included just once,
    // on the first step after entering.
    const bool includeFrom = freshState_;
    freshState_ = false;
    if (applyRootMotion) {
        const glm::vec3 delta = timeline::rootMotion(clip, from, to);
        if (delta != glm::vec3(0.0f)) {
            Transform& t = transform();
            // The clip's displacement is relative to the object's facing, so it is turned by the
            // local rotation before being added.
            t.setLocalPosition(t.localPosition() + t.localRotation() * delta);
        }
    }
    const uint32_t epoch = epoch_;
    // A reference into eventOk_, which bind clears, so the handler's checks must come before ok[i]
    // is read.
    const std::vector<char>& ok = eventOk_[static_cast<size_t>(state_)];
    const AnimController* c = bound_;
    timeline::forEachEvent(clip, from, to, includeFrom, [&](size_t i) {
        // A handler may change state, swap the controller or switch the object off.
        if (epoch != epoch_ || c != controller.get() || !object().activeInHierarchy()) return;
        if (ok[i]) deliverClipEvent(object(), clip.events[i]);
    });
}

void Animator::take(const AnimTransition& t) {
    // Cleared before the hooks run, so a trigger that a hook sets is not lost.
    if (t.consumeTriggers) {
        for (const AnimCondition& c : t.conditions)
            if (c.test == AnimCondition::Test::TriggerSet) values_[static_cast<size_t>(c.param)] = 0.0f;
    }
    const AnimController* c = bound_;
    const uint32_t epoch = epoch_;
    leaveState();
    // If an exit hook has already entered another state, that choice stands.
    if (c == controller.get() && epoch == epoch_) enterState(t.to);
}

void Animator::advance(float seconds) {
    if (bound_ != controller.get()) bind();
    if (!bound_ || state_ < 0) return;
    const AnimController* c = bound_;
    if (eventOk_.empty()) {
        // Checked on the first step rather than when bound, so components added after the animator
        // in the same frame count.
        for (const AnimState& s : bound_->states)
            eventOk_.push_back(s.clip ? bindClipEvents(object(), *s.clip) : std::vector<char>{});
    }
    // Negative time or speed counts as 0.
    double remaining = static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, speed);
    // With no time passing no transition is taken, so triggers set during a pause wait until time
    // moves again.
    if (remaining <= 0.0) return;
    // The bound is inclusive: after eight transitions a ninth pass gets an empty candidate and
    // plays out the remaining time.
    for (int taken = 0; taken <= kMaxTransitionsPerStep; ++taken) {
        const float stateSpeed = bound_->states[static_cast<size_t>(state_)].speed;
        const Candidate next = taken < kMaxTransitionsPerStep ? nextTransition() : Candidate{};
        if (next.transition < 0 || next.delay > remaining) {
            playFor(remaining * stateSpeed);
            return;
        }
        // For a 0.1 second step and a transition due in 0.04, the old state plays 0.04 and the new
        // one gets the other 0.06.
        if (next.delay > 0.0) playFor(next.delay * stateSpeed);
        remaining -= next.delay;
        // Event handlers in playFor may have swapped the controller, which would make the
        // transition index meaningless.
        if (c != controller.get() || !object().activeInHierarchy()) return;
        take(bound_->transitions[static_cast<size_t>(next.transition)]);
        if (c != controller.get() || !object().activeInHierarchy()) return;
    }
}

void Animator::evaluatePose(Pose& out) const {
    const AnimClip* clip = currentClip();
    if (!clip) {
        out.bones.clear();
        return;
    }
    // State time keeps growing past the clip's length, so it is mapped to a time within the clip
    // first.
    clip->samplePose(timeline::clipTime(*clip, stateTime_), out);
}

void registerAnimTypes() {
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // kinds again. Both kinds share a folder and are told apart by suffix.
    static const bool kinds = [] {
        Resources::registerKind<AnimClip>(
            "anim", ".clip.json",
            [](Resources& store, const std::string& name, const std::string& file,
               std::vector<LoadError>& errors) -> std::shared_ptr<const void> {
                auto text = store.readText(file);
                if (!text) {
                    errors.push_back({file, "", "no such file (no clip named \"" + name + "\")"});
                    return nullptr;
                }
                return readAnimClip(name, file, *text, errors);
            });
        Resources::registerKind<AnimController>(
            "anim", ".controller.json",
            [](Resources& store, const std::string& name, const std::string& file,
               std::vector<LoadError>& errors) -> std::shared_ptr<const void> {
                auto text = store.readText(file);
                if (!text) {
                    errors.push_back({file, "", "no such file (no controller named \"" + name + "\")"});
                    return nullptr;
                }
                // The store is passed on because a controller loads the clips its states name.
                return readAnimController(store, name, file, *text, errors);
            });
        return true;
    }();
    (void)kinds;
    typeOf<Animator>();
    typeOf<ClipPlayer>();
}

}  // namespace sb

// Animation controllers (content/anim/NAME.controller.json): named parameters (trigger, bool, float),
// states that play a clip at a speed with behaviours, and transitions from a state or from any state,
// with conditions on the parameters and an optional exit time. This is the checked, shared definition;
// Animator runs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "engine/core/read_context.hpp"

namespace sb {

class Resources;

enum class AnimParamKind { Trigger, Bool, Float };

struct AnimParam {
    std::string name;
    AnimParamKind kind = AnimParamKind::Trigger;
    float initial = 0.0f;  // bools and triggers: 0 or 1
};

struct AnimCondition {
    enum class Test { TriggerSet, BoolIs, FloatGreater, FloatLess };
    int param = 0;
    Test test = Test::TriggerSet;
    float value = 0.0f;  // BoolIs: 0 or 1; float tests: the threshold
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;        // normalised time of the source state since it was entered
    bool consumeTriggers = true;  // the triggers of the conditions are cleared when it is taken
    bool toSelf = false;          // any-state transitions: may re-enter the state it leads to
    std::string path;             // JSON path, for diagnostics
};

struct AnimState {
    std::string name;
    std::shared_ptr<const AnimClip> clip;
    float speed = 1.0f;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    std::vector<int> transitions;  // indices into AnimController::transitions, in file order
};

struct AnimController {
    std::string name;
    std::string file;
    std::vector<AnimParam> params;
    std::vector<AnimState> states;
    int defaultState = 0;
    std::vector<AnimTransition> transitions;
    std::vector<int> anyStateTransitions;  // checked before the current state's own

    int paramIndex(std::string_view param) const;  // -1 when absent
    int stateIndex(std::string_view state) const;  // -1 when absent
};

// Reads a controller from its JSON text, loading its clips from the store; errors name the file and
// the JSON path (a clip's own errors name the clip's file).
std::shared_ptr<AnimController> readAnimController(Resources& store, const std::string& name,
                                                   const std::string& file, const std::string& text,
                                                   std::vector<LoadError>& errors);

std::string_view animParamKindName(AnimParamKind kind);

}  // namespace sb

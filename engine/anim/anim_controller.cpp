/*
 * Turns controller JSON into an AnimController whose names have been resolved to indices.
 * Parameters are read first, then states, the default and the transitions, because conditions look
 * up parameters and transitions look up states. Readers carry on after an error to report more,
 * which can leave invalid indices in the half-built object, so readAnimController returns it only
 * if nothing was reported. Animator depends on that: it indexes parameters, states and transitions
 * without checking them again.
 */
#include "engine/anim/anim_controller.hpp"

#include <cmath>

#include "engine/anim/asset_reader.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

namespace sb {

using namespace anim_reader;

// These words serve both the file format and the messages: parseKind compares against them, so
// changing one changes what files may contain.
std::string_view animParamKindName(AnimParamKind kind) {
    switch (kind) {
        case AnimParamKind::Trigger:
            return "trigger";
        case AnimParamKind::Bool:
            return "bool";
        case AnimParamKind::Float:
            return "float";
    }
    return "?";
}

// A linear scan. The index also addresses Animator's values, which are stored in the same order as
// the parameters.
int AnimController::paramIndex(std::string_view param) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == param) return static_cast<int>(i);
    return -1;
}

// Also called while the list is still being built, which is how readStates notices a repeated
// name.
int AnimController::stateIndex(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

namespace {

// Reserved as a transition's source, which is why a state may not take this name.
constexpr std::string_view kAny = "any";

// A new kind has to be added to this list as well as to animParamKindName, or files cannot use it.
// `out` is left alone when nothing matches.
bool parseKind(const std::string& text, AnimParamKind& out) {
    for (auto k : {AnimParamKind::Trigger, AnimParamKind::Bool, AnimParamKind::Float}) {
        if (text == animParamKindName(k)) {
            out = k;
            return true;
        }
    }
    return false;
}

// A parameter is written either as a bare type, such as "bool", or as an object like {"type":
// "float", "initial": 1.5}. The bare form starts at 0.
void readParams(const json& j, AnimController& c, ReadContext& ctx) {
    if (!j.is_object())
        return ctx.error("expected an object of parameter name -> \"trigger\", \"bool\" or \"float\", got " +
                         describeJson(j));
    for (const auto& [name, definition] : j.items()) {
        auto scope = ctx.enter(name);
        AnimParam p;
        p.name = name;
        std::string kind;
        if (definition.is_string()) {
            kind = definition.get<std::string>();
        } else if (definition.is_object()) {
            checkKeys(definition, {"type", "initial"}, "a parameter", ctx);
            readRequired(definition, "type", kind, "a parameter", ctx);
        } else {
            ctx.error("expected \"trigger\", \"bool\", \"float\" or {\"type\", \"initial\"}, got " +
                      describeJson(definition));
            continue;
        }
        if (!parseKind(kind, p.kind)) {
            ctx.error("unknown parameter type \"" + kind + "\" (expected trigger, bool or float)");
            continue;
        }
        if (definition.is_object() && definition.contains("initial")) {
            if (p.kind == AnimParamKind::Float) {
                readOptional(definition, "initial", p.initial, ctx);
            } else {
                // Triggers share this branch with bools: the file gives true or false and it is
                // stored as 1 or 0. A trigger with a true initial value starts out set.
                bool b = false;
                if (readOptional(definition, "initial", b, ctx)) p.initial = b ? 1.0f : 0.0f;
            }
        }
        c.params.push_back(std::move(p));
    }
}

// The "type" entry picks a factory from the registry, and the remaining entries are handed to that
// factory as the behaviour's fields.
void readBehaviours(const json& j, AnimState& state, ReadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected an array of behaviours, got " + describeJson(j));
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        const json& b = j[i];
        if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
            ctx.error("expected a behaviour {\"type\": \"Name\", field: value, ...}, got " + describeJson(b));
            continue;
        }
        const std::string type = b["type"].get<std::string>();
        const auto* factory = StateBehaviours::find(type);
        if (!factory) {
            auto typeScope = ctx.enter("type");
            ctx.error("unknown state behaviour \"" + type + "\" (known: " + StateBehaviours::knownNames() +
                      ")");
            continue;
        }
        // Works on a copy without "type", so the factory sees just the fields that belong to the
        // behaviour.
        json fields = b;
        fields.erase("type");
        // A null result is not stored, so Animator can call the hooks without testing the
        // pointers.
        if (auto made = (*factory)(fields, ctx)) state.behaviours.push_back(std::move(made));
    }
}

// A state with a mistake in it is still added, so that later duplicate checks and transitions can
// find its name and do not report it as missing.
void readStates(Resources& store, const json& j, AnimController& c, ReadContext& ctx) {
    if (!j.is_array() || j.empty())
        return ctx.error("expected a non-empty array of states, got " + describeJson(j));
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        const json& s = j[i];
        if (!s.is_object()) {
            ctx.error("expected a state {\"name\", \"clip\", \"speed\", \"behaviours\"}, got " +
                      describeJson(s));
            continue;
        }
        checkKeys(s, {"name", "clip", "speed", "behaviours"}, "a state", ctx);
        AnimState state;
        readRequired(s, "name", state.name, "a state", ctx);
        if (state.name.empty() || state.name == kAny) {
            auto nameScope = ctx.enter("name");
            ctx.error("a state needs a name other than \"\" and \"any\"");
        } else if (c.stateIndex(state.name) >= 0) {
            auto nameScope = ctx.enter("name");
            ctx.error("a second state named \"" + state.name + "\"");
        }
        std::string clipName;
        if (readRequired(s, "clip", clipName, "a state", ctx)) {
            // Collected separately so that the clip's own errors can be listed beneath this
            // state's path, each with its own file in the text.
            std::vector<LoadError> clipErrors;
            state.clip = store.load<AnimClip>(clipName, clipErrors);
            // A missing clip fails the load, because Animator dereferences the clip of the current
            // state without a null test when it plays or works out an exit time.
            if (!state.clip) {
                auto clipScope = ctx.enter("clip");
                ctx.error("clip \"" + clipName + "\" did not load");
                for (const auto& e : clipErrors) ctx.error("  " + e.text());
            }
        }
        // Speed 0 is allowed and freezes the state on its first instant. Negative speeds are
        // refused because state time only runs forwards.
        if (readOptional(s, "speed", state.speed, ctx) &&
            (!std::isfinite(state.speed) || state.speed < 0.0f)) {
            auto speedScope = ctx.enter("speed");
            ctx.error("a state's speed must be 0 or more");
        }
        if (auto it = s.find("behaviours"); it != s.end()) {
            auto bScope = ctx.enter("behaviours");
            readBehaviours(*it, state, ctx);
        }
        c.states.push_back(std::move(state));
    }
}

// The form is chosen by the key present, looking for "trigger", then "bool", then "float". For
// example, {"float": "speed", "greater": 0.1} becomes FloatGreater with value 0.1.
void readCondition(const json& j, const AnimController& c, AnimCondition& out, ReadContext& ctx) {
    if (!j.is_object()) return ctx.error("expected a condition object, got " + describeJson(j));
    // Stores the index in out.param and checks the kind. Its result can be ignored: a failure may
    // leave -1 there, but the reported error stops the controller from being used.
    auto findParam = [&](const char* key, AnimParamKind kind) -> bool {
        auto scope = ctx.enter(key);
        if (!j[key].is_string()) {
            ctx.error("expected a parameter name, got " + describeJson(j[key]));
            return false;
        }
        const std::string name = j[key].get<std::string>();
        out.param = c.paramIndex(name);
        if (out.param < 0) {
            ctx.error("no parameter named \"" + name + "\"");
            return false;
        }
        // Values of the three kinds are all kept as floats, so a mismatch would go unnoticed at
        // run time and the test would simply read the number wrongly.
        if (c.params[static_cast<size_t>(out.param)].kind != kind) {
            ctx.error("\"" + name + "\" is a " +
                      std::string(animParamKindName(c.params[static_cast<size_t>(out.param)].kind)) +
                      ", not a " + std::string(animParamKindName(kind)));
            return false;
        }
        return true;
    };
    if (j.contains("trigger")) {
        checkKeys(j, {"trigger"}, "a trigger condition", ctx);
        out.test = AnimCondition::Test::TriggerSet;
        findParam("trigger", AnimParamKind::Trigger);
    } else if (j.contains("bool")) {
        checkKeys(j, {"bool", "is"}, "a bool condition", ctx);
        out.test = AnimCondition::Test::BoolIs;
        findParam("bool", AnimParamKind::Bool);
        bool is = true;
        readRequired(j, "is", is, "a bool condition", ctx);
        out.value = is ? 1.0f : 0.0f;
    } else if (j.contains("float")) {
        checkKeys(j, {"float", "greater", "less"}, "a float condition", ctx);
        findParam("float", AnimParamKind::Float);
        const bool greater = j.contains("greater"), less = j.contains("less");
        // The two flags are equal when both keys are present or both are absent.
        if (greater == less)
            return ctx.error("a float condition needs exactly one of \"greater\" and \"less\"");
        out.test = greater ? AnimCondition::Test::FloatGreater : AnimCondition::Test::FloatLess;
        readOptional(j, greater ? "greater" : "less", out.value, ctx);
    } else {
        ctx.error(
            "expected {\"trigger\": name}, {\"bool\": name, \"is\": b} or {\"float\": name, "
            "\"greater\"|\"less\": x}, got " +
            describeJson(j));
    }
}

void readTransitions(const json& j, AnimController& c, ReadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected an array of transitions, got " + describeJson(j));
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        const json& t = j[i];
        if (!t.is_object()) {
            ctx.error("expected a transition {\"from\", \"to\", \"when\", \"exitTime\"}, got " +
                      describeJson(t));
            continue;
        }
        checkKeys(t, {"from", "to", "when", "exitTime", "consumeTriggers", "toSelf"}, "a transition", ctx);
        AnimTransition tr;
        tr.path = ctx.path();
        std::string from, to;
        bool ok = readRequired(t, "from", from, "a transition", ctx);
        // The read stands to the left of && so that "to" is examined even when "from" has failed.
        ok = readRequired(t, "to", to, "a transition", ctx) && ok;
        // "any" leaves tr.from at kAnyState, which is -1, the same number stateIndex returns for
        // an unknown name. The check below therefore has to catch a misspelt source, or it would
        // be filed as an any-state transition.
        if (ok && from != kAny) {
            tr.from = c.stateIndex(from);
            if (tr.from < 0) {
                auto s = ctx.enter("from");
                ctx.error("no state named \"" + from + "\" (or \"any\")");
                ok = false;
            }
        }
        if (ok) {
            tr.to = c.stateIndex(to);
            if (tr.to < 0) {
                auto s = ctx.enter("to");
                ctx.error("no state named \"" + to + "\"");
                ok = false;
            }
        }
        if (auto it = t.find("when"); it != t.end()) {
            auto s = ctx.enter("when");
            if (!it->is_array()) {
                ctx.error("expected an array of conditions, got " + describeJson(*it));
            } else {
                for (size_t k = 0; k < it->size(); ++k) {
                    auto cs = ctx.enter(k);
                    AnimCondition cond;
                    readCondition((*it)[k], c, cond, ctx);
                    // Added even if it did not read properly, so the check for a transition with
                    // neither conditions nor exit time does not add a misleading second error.
                    tr.conditions.push_back(cond);
                }
            }
        }
        // A separate flag is kept because 0 is a valid exit time. Values above 1 are valid too:
        // 2.0 means after two clip lengths.
        if (readOptional(t, "exitTime", tr.exitTime, ctx)) {
            tr.hasExitTime = true;
            if (!std::isfinite(tr.exitTime) || tr.exitTime < 0.0f) {
                auto s = ctx.enter("exitTime");
                ctx.error("the exit time must be 0 or more (normalised time of the state)");
            }
        }
        readOptional(t, "consumeTriggers", tr.consumeTriggers, ctx);
        readOptional(t, "toSelf", tr.toSelf, ctx);
        // With neither, the transition would be due in every step its source state is active.
        if (!tr.hasExitTime && tr.conditions.empty())
            ctx.error("a transition needs conditions, an exit time or both");
        // Without valid ends, tr.from could not be used as an index below.
        if (!ok) continue;
        // The position this transition is about to take; the third accepted one gets 2. Skipped
        // entries do not count, so it can differ from the index in the file.
        const int index = static_cast<int>(c.transitions.size());
        // Each list keeps file order, which Animator uses to settle ties between transitions due
        // at the same moment.
        if (tr.from == AnimTransition::kAnyState)
            c.anyStateTransitions.push_back(index);
        else
            c.states[static_cast<size_t>(tr.from)].transitions.push_back(index);
        c.transitions.push_back(std::move(tr));
    }
}

}  // namespace

std::shared_ptr<AnimController> readAnimController(Resources& store, const std::string& name,
                                                   const std::string& file, const std::string& text,
                                                   std::vector<LoadError>& errors) {
    json doc;
    if (!parseJsonText(text, file, doc, errors)) return nullptr;
    ReadContext ctx(file, ReadContext::Mode::Validate);
    auto c = std::make_shared<AnimController>();
    c->name = name;
    c->file = file;
    if (!doc.is_object()) {
        ctx.error("expected a controller object {\"parameters\", \"states\", \"transitions\"}, got " +
                  describeJson(doc));
    } else {
        checkKeys(doc, {"parameters", "states", "default", "transitions"}, "a controller", ctx);
        if (auto it = doc.find("parameters"); it != doc.end()) {
            auto s = ctx.enter("parameters");
            readParams(*it, *c, ctx);
        }
        if (!doc.contains("states")) {
            ctx.error("a controller needs \"states\"");
        } else {
            auto s = ctx.enter("states");
            readStates(store, doc["states"], *c, ctx);
        }
        std::string def;
        if (readOptional(doc, "default", def, ctx)) {
            // Without a "default" entry the first state is used.
            c->defaultState = c->stateIndex(def);
            if (c->defaultState < 0) {
                auto s = ctx.enter("default");
                ctx.error("no state named \"" + def + "\"");
                // Back to a valid index after the failed lookup returned -1.
                c->defaultState = 0;
            }
        }
        // With no states, each transition would only add an unknown-name error on top of the real
        // one.
        if (auto it = doc.find("transitions"); it != doc.end() && !c->states.empty()) {
            auto s = ctx.enter("transitions");
            readTransitions(*it, *c, ctx);
        }
    }
    // Clip errors found while reading the states count here too, so a controller with one broken
    // clip is refused as a whole.
    if (!ctx.ok()) {
        errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
        return nullptr;
    }
    return c;
}

}  // namespace sb

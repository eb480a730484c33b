/*
 * Reads a JSON list of steps into checked InputStep values and plays them against a running world.
 * Reading fails on the first error, so in a parsed script the steps that act on a control have
 * one, and begin and progress rely on that. Playing is a small state machine: begin starts the
 * step at next_, and progress is asked on that frame and the following ones until the step is
 * over. Touches leave through hands_.deliver at the end of afterFrame, while keys wait in keys_
 * until takeKeys collects them.
 */
#include "app/script/input_script.hpp"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/read_context.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/host/control_bindings.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

#include "app/script/screen_view.hpp"

namespace sb::app {
namespace {

struct StepShape {
    InputStep::Kind kind;
    const char* key;      // the key naming the step's kind
    const char* extra;    // its second key, or null
    const char* extraIs;  // what the second key holds, for messages
};

// Ties a key in the file to a step kind. A new kind needs a row here, its form in kStepKinds, and
// handling in readStep, begin and progress.
constexpr StepShape kShapes[] = {
    {InputStep::Kind::Tap, "tap", nullptr, nullptr},
    {InputStep::Kind::Hold, "hold", "seconds", "seconds"},
    {InputStep::Kind::Drag, "drag", "by", "[DX, DY]"},
    {InputStep::Kind::Key, "key", nullptr, nullptr},
    {InputStep::Kind::Wait, "wait", nullptr, nullptr},
    {InputStep::Kind::Until, "until", "timeout", "seconds"},
};

constexpr const char* kStepKinds =
    "{\"tap\": SEL}, {\"hold\": SEL, \"seconds\": S}, {\"drag\": SEL, \"by\": [DX, DY]}, {\"key\": NAME}, "
    "{\"wait\": S} or {\"until\": SEL, \"timeout\": S}";

// Seconds: a number of zero or more (above zero for a timeout).
bool readSeconds(const nlohmann::json& j, bool aboveZero, double& out, ReadContext& ctx) {
    if (!j.is_number() || j.get<double>() < 0.0 || (aboveZero && j.get<double>() <= 0.0)) {
        ctx.error(std::string("expected a number of seconds ") + (aboveZero ? "above 0" : "of 0 or more") +
                  ", got " + describeJson(j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool readSelector(const nlohmann::json& j, std::optional<ControlSelector>& out, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a control (a name, a path or @Type.operation), got " + describeJson(j));
        return false;
    }
    std::string error;
    out = ControlSelector::parse(j.get<std::string>(), error);
    if (!out) ctx.error(error);
    return out.has_value();
}

void readStep(const nlohmann::json& j, InputStep& step, ReadContext& ctx) {
    if (!j.is_object())
        return ctx.error("expected a step (" + std::string(kStepKinds) + "), got " + describeJson(j));
    const StepShape* shape = nullptr;
    // The loop goes on after the first hit, so {"tap": "Play", "wait": 1} is refused instead of
    // silently losing one half.
    for (const StepShape& s : kShapes)
        if (j.contains(s.key)) {
            if (shape)
                return ctx.error("a step does one thing; it has both \"" + std::string(shape->key) +
                                 "\" and \"" + s.key + "\"");
            shape = &s;
        }
    if (!shape) return ctx.error("expected a step (" + std::string(kStepKinds) + ")");
    // Stray keys are looked for before a missing second key, so {"hold": "Play", "second": 2} is
    // reported as an unknown "second", which points at the slip more directly than a missing
    // "seconds" would.
    for (const auto& [key, value] : j.items()) {
        if (key == shape->key || (shape->extra && key == shape->extra)) continue;
        auto scope = ctx.enter(key);
        ctx.error("unknown field \"" + key + "\" in a \"" + shape->key + "\" step" +
                  (shape->extra ? std::string(" (it has \"") + shape->key + "\" and \"" + shape->extra + "\")"
                                : ""));
        return;
    }
    if (shape->extra && !j.contains(shape->extra))
        return ctx.error("a \"" + std::string(shape->key) + "\" step needs \"" + shape->extra + "\" (" +
                         shape->extraIs + ")");
    step.kind = shape->kind;
    step.written = j.dump();
    const nlohmann::json& main = j[shape->key];
    auto scope = ctx.enter(shape->key);
    switch (step.kind) {
        case InputStep::Kind::Tap:
            readSelector(main, step.control, ctx);
            break;
        case InputStep::Kind::Hold: {
            if (!readSelector(main, step.control, ctx)) return;
            auto s = ctx.enter("seconds");
            readSeconds(j["seconds"], false, step.seconds, ctx);
            break;
        }
        case InputStep::Kind::Drag: {
            if (!readSelector(main, step.control, ctx)) return;
            const nlohmann::json& by = j["by"];
            auto s = ctx.enter("by");
            if (!by.is_array() || by.size() != 2 || !by[0].is_number() || !by[1].is_number())
                return ctx.error("expected [DX, DY] in canvas units, got " + describeJson(by));
            step.by = {by[0].get<float>(), by[1].get<float>()};
            break;
        }
        case InputStep::Kind::Key: {
            if (!main.is_string()) return ctx.error("expected a key name, got " + describeJson(main));
            const std::optional<Key> key = keyByName(main.get<std::string>());
            if (!key)
                return ctx.error("no key is named \"" + main.get<std::string>() +
                                 "\" (known: " + keyNameList() + ")");
            step.key = *key;
            break;
        }
        case InputStep::Kind::Wait:
            readSeconds(main, false, step.seconds, ctx);
            break;
        case InputStep::Kind::Until: {
            if (!readSelector(main, step.control, ctx)) return;
            auto s = ctx.enter("timeout");
            readSeconds(j["timeout"], true, step.seconds, ctx);
            break;
        }
    }
}

// Screen pixels per canvas unit of the canvas the element is laid out on.
float pixelsPerUnit(SceneObject& element) {
    // Climbs past nested canvases to the root canvas, whose factor is the one used. With a factor
    // of 2, a drag by [0, 100] moves the finger 200 screen pixels. With no root canvas above,
    // units count as pixels.
    for (SceneObject* at = &element; at; at = at->parent())
        if (auto* canvas = at->getComponent<Canvas>(); canvas && canvas->isRootCanvas())
            return canvas->scaleFactor();
    return 1.0f;
}

}  // namespace

std::optional<InputScriptFile> parseInputScript(const std::string& text, const std::string& file,
                                                std::string& error) {
    std::vector<LoadError> errors;
    nlohmann::json doc;
    if (!parseJsonText(text, file, doc, errors)) {
        error = errors.empty() ? file + ": not JSON" : errors.front().text();
        return std::nullopt;
    }
    ReadContext ctx(file, ReadContext::Mode::Validate);
    InputScriptFile script{file, {}};
    if (!doc.is_array()) {
        ctx.error("expected a list of steps, got " + describeJson(doc));
    } else {
        script.steps.resize(doc.size());
        // ctx.ok() ends the loop after the first bad step. The steps behind it keep their
        // defaults, but they don't get out, because the result is then null.
        for (size_t i = 0; i < doc.size() && ctx.ok(); ++i) {
            auto scope = ctx.enter(i);
            readStep(doc[i], script.steps[i], ctx);
        }
    }
    if (!ctx.ok()) {
        error = ctx.errors().front().text();
        return std::nullopt;
    }
    // An empty list is a valid script: it has no steps, and done() is true from the start.
    return script;
}

std::optional<InputScriptFile> readInputScript(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str(), file, error);
}

InputScript::InputScript(World& world, InputScriptFile script)
    : world_(world), script_(std::move(script)), hands_(world) {}

double InputScript::gameTime() const {
    return world_.clock().gameTime;
}

double InputScript::realTime() const {
    return world_.clock().realTime;
}

void InputScript::takeKeys(InputEvents& into) {
    // Appending keeps keys that are already in the frame's input, and clearing makes a press or
    // release reach one frame only.
    into.keys.insert(into.keys.end(), keys_.begin(), keys_.end());
    keys_.clear();
}

void InputScript::fail(const InputStep& step, const std::string& what) {
    // The index is worked out from the address, so step must be an element of script_.steps, not a
    // copy. Counting starts at 0.
    const size_t index = static_cast<size_t>(&step - script_.steps.data());
    failure_ = script_.file + ": step " + std::to_string(index) + " " + step.written + ": " + what +
               "; the controls on the screen: " + listPressable(world_);
}

bool InputScript::begin(const InputStep& step) {
    // Both clocks are noted because wait is measured in game time, hold and until in real time.
    // lifted_ has to be cleared as well, or a hold that follows another hold would end at once.
    startGame_ = gameTime();
    startReal_ = realTime();
    framesInStep_ = 0;
    lifted_ = false;
    if (step.kind == InputStep::Kind::Key) {
        keys_.push_back({step.key, true, false});
        return true;
    }
    if (step.kind == InputStep::Kind::Wait || step.kind == InputStep::Kind::Until) return true;
    const ControlMatch match = findControl(world_, *step.control);
    if (!match.control) {
        const std::string name = nlohmann::json(step.control->text).dump();
        fail(step,
             match.seen ? "the control " + name + " is " + match.problem : "there is no control " + name);
        return false;
    }
    switch (step.kind) {
        case InputStep::Kind::Tap:
            hands_.tap(*match.control, kFinger);
            break;
        case InputStep::Kind::Hold:
            hands_.hold(*match.control, kFinger);
            break;
        case InputStep::Kind::Drag:
            hands_.hold(*match.control, kFinger);
            // A pressable match has a RectTransform, since checkPress turns away objects without
            // one. Start and offset are fixed here in screen pixels, so the finger keeps its
            // course even if the control moves during the drag.
            dragFrom_ = match.control->getComponent<RectTransform>()->screenRect().centre();
            dragBy_ = step.by * pixelsPerUnit(*match.control);
            break;
        default:
            break;
    }
    return true;
}

bool InputScript::progress(const InputStep& step) {
    switch (step.kind) {
        case InputStep::Kind::Tap:
            // Down, then up (the hands lift a tap in the next delivery), then one frame for the click.
            return framesInStep_ >= 2;
        case InputStep::Kind::Key:
            // begin queued the press; the release follows one frame later. Testing for exactly 1
            // queues it once.
            if (framesInStep_ == 1) keys_.push_back({step.key, false, false});
            return framesInStep_ >= 2;
        case InputStep::Kind::Hold:
            if (lifted_) return true;
            // The 1e-9 allows for rounding in the clock. The step is not over on the frame of the
            // lift, since that still has to be delivered; it ends one frame later.
            if (realTime() - startReal_ >= step.seconds - 1e-9) {
                hands_.lift(kFinger);
                lifted_ = true;
            }
            return false;
        case InputStep::Kind::Drag:
            if (lifted_) return true;
            // With kDragFrames at 10, frames 1 to 10 put the finger at 10% to 100% of the way,
            // frame 11 lifts it and frame 12 ends the step. The lift has a frame of its own so
            // that the last slide is delivered before it.
            if (framesInStep_ >= 1 && framesInStep_ <= kDragFrames) {
                const float share = static_cast<float>(framesInStep_) / static_cast<float>(kDragFrames);
                hands_.slide(kFinger, dragFrom_ + dragBy_ * share);
            } else if (framesInStep_ > kDragFrames) {
                hands_.lift(kFinger);
                lifted_ = true;
            }
            return false;
        case InputStep::Kind::Wait:
            return gameTime() - startGame_ >= step.seconds - 1e-9;
        case InputStep::Kind::Until:
            // Visibility is tested before the timeout, so an element that shows on the very frame
            // the time runs out still passes.
            if (selectorVisible(world_, *step.control)) return true;
            if (realTime() - startReal_ >= step.seconds - 1e-9) {
                std::ostringstream seconds;
                seconds << step.seconds;
                fail(step, nlohmann::json(step.control->text).dump() + " did not show within " +
                               seconds.str() + " s");
            }
            return false;
    }
    return false;
}

void InputScript::afterFrame() {
    // One call can finish several steps: a wait of 0 or an until that is already met goes straight
    // on to the next. A tap takes three calls: it begins in the first, counts 1 in the second and
    // 2 in the third, where it ends and the following step begins.
    while (!failed() && !done()) {
        const InputStep& step = script_.steps[next_];
        if (!begun_) {
            // A failed begin leaves next_ in place, so done() stays false and failed() keeps later
            // calls out of the loop.
            if (!begin(step)) break;
            begun_ = true;
        } else {
            ++framesInStep_;
        }
        if (!progress(step)) break;
        // Over: the next step begins at once, on what this frame left on the screen.
        ++next_;
        begun_ = false;
    }
    // Comes after the loop, so touches queued by a step that has just begun or moved on go out in
    // the same call.
    hands_.deliver();
}

}  // namespace sb::app

/*
 * Animates position, alpha or scale by repeated blending. Each frame advance() moves the present
 * value part of the remaining way to its goal, so the curve yields a blend factor per frame, not a
 * place along the path. The shared progress is incrementStep: setUp() puts it back to 0 when
 * QuickSlideOnEnable is on, and the per-frame methods stop blending at 1. The base class calls
 * setUp() from onFirstFrame() once and from onActivate() afterwards, and the once flags keep
 * follow-up objects and effects from firing again within a run.
 */
#include "game/decor/curve_transitions.hpp"

#include <algorithm>

#include "engine/audio/sound_source.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

namespace sb::decor {

namespace {

// At or below these time scales the transitions also advance by a fixed step each frame.
constexpr float kLowTimeLimit = 0.1f;
// Much higher than the other limit, so the image fade also gets its fixed step in moderately
// slowed time: at a time scale of 0.5 a frame adds 0.03 plus the timed step.
constexpr float kImageFadeLowTimeLimit = 0.9f;
// Progress per frame. By this step alone a slide needs about 40 frames to get from 0 to 1.
constexpr float kSlideFixedStep = 0.025f;
// By this step alone a fade or pop-up needs 34 frames, as 33 of them give only 0.99.
constexpr float kFadeAndPopupFixedStep = 0.03f;
constexpr float kSlideFollowUpAt = 0.4f;
constexpr float kPopupDisableFollowUpAt = 0.5f;
// A point of progress, not seconds: with a clip of 2 s in sound-driven mode it is reached after
// about 0.6 s.
constexpr float kSoundEndAt = 0.3f;
// Compared with a squared distance, so it stands for 0.00001 units.
constexpr float kReachedSquared = 1e-10f;

float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a - b, a - b);
}
// A later run of the raw-image fade aims at 255 on the 0..1 scale, as its scene data expects.
constexpr float kLaterRunAlphaGoal = 255.0f;

// The clamp keeps a curve value below 0 or above 1 from pushing the result outside the span
// between from and to.
template <class V>
V lerpClamped(const V& from, const V& to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// One frame of a transition towards `goal`: the fixed step while time is (nearly) stopped, then the
// curve's blend, then the timed step.
template <class V>
void advance(V& value, const V& goal, float& progress, const Curve& curve, const Clock& clock,
             float lowTimeLimit, float fixedStep, float timedStep) {
    // In low time the value is blended twice in one frame, first by the raw progress and then by
    // the curve. Starting at progress 0 with a step of 0.025, a value 200 units from its goal is
    // 195 away before the curve acts.
    if (clock.timeScale <= lowTimeLimit) {
        progress += fixedStep;
        value = lerpClamped(value, goal, progress);
    }
    // The value is its own starting point, so blends compound: a factor of 0.5 on two frames
    // leaves a quarter of the distance. The curve is read before the timed step is added, so a run
    // at normal speed samples it at 0 first. Nothing sets the value to the goal at the end; it
    // lands there when a factor reaches 1.
    value = lerpClamped(value, goal, curve.evaluate(progress));
    progress += timedStep;
}

void setAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& o : objects)
        if (o) o->setActive(active);
}

// Moves by a distance measured along the object's own axes.
void slideBy(Transform& t, const glm::vec3& ownAxesOffset) {
    // Rotating the offset turns it out of the object's own axes: with a quarter turn about z,
    // (-200, 0, 0) becomes (0, -200, 0).
    t.translate(t.rotation() * ownAxesOffset);
}

// An empty template name means that no effect is wanted.
void spawnEffect(World& world, const std::string& templateName, const glm::vec3& at) {
    if (!templateName.empty()) world.instantiate(templateName, at);
}

}  // namespace

// ---- what every transition shares -------------------------------------------------------------------

void CurveTransition::describe(TypeBuilder<CurveTransition>& t) {
    // These strings are the names scene data uses, so renaming one cuts existing data off from its
    // field. The transform pointer is left out because it is filled in at run time.
    t.field("curve", &CurveTransition::curve)
        .field("speed", &CurveTransition::speed)
        .field("targetToReach", &CurveTransition::targetToReach)
        .field("currentPosition", &CurveTransition::currentPosition)
        .field("incrementStep", &CurveTransition::incrementStep)
        .field("QuickSlideOnEnable", &CurveTransition::QuickSlideOnEnable)
        .field("quickSlideDistance", &CurveTransition::quickSlideDistance)
        .field("first_time", &CurveTransition::first_time);
}

// While first_time holds, the set-up is left to onFirstFrame(), which fills in thisTransform and
// passes firstRun as true.
void CurveTransition::onActivate() {
    if (!first_time) setUp(false);
}

void CurveTransition::onFirstFrame() {
    // Without a curve the blend factor is always 0: the transition would move only while time is stopped.
    if (curve.empty())
        Log::warning("DECOR", type().name() + " of \"" + object().path() +
                                  "\": no curve; it moves only while the game is paused");
    // Must come before setUp(), whose overrides move or scale through this pointer.
    thisTransform = &transform();
    setUp(true);
    first_time = false;
}

void PopupTransition::describe(TypeBuilder<PopupTransition>& t) {
    t.field("next_obj", &PopupTransition::next_obj)
        .field("once", &PopupTransition::once)
        .field("start_scale", &PopupTransition::start_scale)
        .field("final_scale", &PopupTransition::final_scale)
        .field("initial_scale_factor", &PopupTransition::initial_scale_factor)
        .field("final_scale_factor", &PopupTransition::final_scale_factor)
        .field("is_sound_depended", &PopupTransition::is_sound_depended)
        .field("hit_sound", &PopupTransition::hit_sound)
        .field("sound_time", &PopupTransition::sound_time)
        .field("sound_end_effect", &PopupTransition::sound_end_effect);
}

// With QuickSlideOnEnable off only the follow-up state is reset. Scale and progress stay as they
// are, so a pop-up that had already finished shows its follow-up objects again on its next frame.
void PopupTransition::setUpPopup() {
    once = false;
    setAllActive(next_obj, false);
    if (!QuickSlideOnEnable) return;
    thisTransform->setLocalScale(glm::vec3(initial_scale_factor));
    incrementStep = 0.0f;
    // popup_scaling clears this flag during a sound-driven run, so its later activations stop here
    // and play no starting sound.
    if (!is_sound_depended) return;
    sound_player = object().getComponent<SoundSource>();
    if (sound_player) sound_player->playOneShot(hit_sound, 1.0f);
    // A missing clip gives 0, which timedStep() takes as the sign to use speed, and so never
    // divides by it.
    sound_time = hit_sound ? hit_sound->length() : 0.0f;
    if (sound_time <= 0.0f) {
        Log::warning("DECOR", type().name() + " of \"" + object().path() +
                                  "\": hit_sound is missing or empty; the pop-up is timed by speed");
    }
}

// With a frame of 0.02 s, a clip of 2 s adds 0.01 to the progress, while a speed of 1 without
// sound adds 0.02.
float PopupTransition::timedStep() const {
    const float dt = clock().frameTime;
    if (is_sound_depended && sound_time > 0.0f) return dt / sound_time;
    return speed * dt;
}

// ---- curveMove -------------------------------------------------------------------------------------

void curveMove::describe(TypeBuilder<curveMove>& t) {
    t.field("next_obj", &curveMove::next_obj).field("once", &curveMove::once);
}

// The resting place is read once, before any slide has moved the object, so each later activation
// heads for the same spot. It replaces whatever targetToReach held in scene data.
void curveMove::onCreate() {
    thisTransform = &transform();
    targetToReach = thisTransform->position();
}

void curveMove::setUp(bool) {
    once = false;
    setAllActive(next_obj, false);
    if (QuickSlideOnEnable) {
        slideBy(*thisTransform, quickSlideDistance);
        incrementStep = 0.0f;
    }
}

void curveMove::onFrame() {
    // Tested before the return below, so a long frame that takes progress from 0.3 past 1 still
    // shows the follow-up objects on the next frame.
    if (incrementStep >= kSlideFollowUpAt && !once) {
        once = true;
        setAllActive(next_obj, true);
    }
    if (incrementStep >= 1.0f) return;
    glm::vec3 position = thisTransform->position();
    advance(position, targetToReach, incrementStep, curve, clock(), kLowTimeLimit, kSlideFixedStep,
            speed * clock().frameTime);
    thisTransform->setPosition(position);
}

// ---- curve_move_disable ----------------------------------------------------------------------------

void curve_move_disable::describe(TypeBuilder<curve_move_disable>&) {}

// The target must be read before slideBy() moves the object, or the slide would end at its own
// starting offset. With QuickSlideOnEnable off the object already stands on the target, so the
// next frame switches it off.
void curve_move_disable::setUp(bool) {
    targetToReach = thisTransform->position();
    if (QuickSlideOnEnable) {
        slideBy(*thisTransform, quickSlideDistance);
        incrementStep = 0.0f;
    }
}

void curve_move_disable::onFrame() {
    glm::vec3 position = thisTransform->position();
    // Either condition ends the run: progress may run out, or a curve factor of 1 may bring the
    // object to its target earlier.
    if (incrementStep >= 1.0f || squaredDistance(position, targetToReach) < kReachedSquared) {
        object().setActive(false);
        return;
    }
    advance(position, targetToReach, incrementStep, curve, clock(), kLowTimeLimit, kSlideFixedStep,
            speed * clock().frameTime);
    thisTransform->setPosition(position);
}

// ---- curve_fadeout ---------------------------------------------------------------------------------

void curve_fadeout::describe(TypeBuilder<curve_fadeout>& t) {
    t.field("initial_color", &curve_fadeout::initial_color)
        .field("target_color", &curve_fadeout::target_color);
}

void curve_fadeout::setUp(bool firstRun) {
    this_image = object().getComponent<RawImage>();
    if (!this_image) return;
    const glm::vec4 c = this_image->color;
    initial_color = c;
    // Red, green and blue are copied from the image, so only alpha changes. On a later run alpha
    // starts at 0 and a curve factor of 0.01 already gives 2.55, well past opaque.
    target_color = glm::vec4(glm::vec3(c), firstRun ? 1.0f : kLaterRunAlphaGoal);
    if (QuickSlideOnEnable) {
        this_image->color = glm::vec4(glm::vec3(c), firstRun ? 0.5f : 0.0f);
        incrementStep = 0.0f;
    }
}

void curve_fadeout::onFrame() {
    if (!this_image || incrementStep >= 1.0f) return;
    advance(this_image->color, target_color, incrementStep, curve, clock(), kLowTimeLimit,
            kFadeAndPopupFixedStep, speed * clock().frameTime);
}

// ---- curve_fadeout_image ---------------------------------------------------------------------------

void curve_fadeout_image::describe(TypeBuilder<curve_fadeout_image>& t) {
    t.field("initial_color", &curve_fadeout_image::initial_color)
        .field("target_color", &curve_fadeout_image::target_color)
        .field("initial_offset", &curve_fadeout_image::initial_offset)
        .field("final_offset", &curve_fadeout_image::final_offset)
        .field("should_disable", &curve_fadeout_image::should_disable)
        .field("next_obj", &curve_fadeout_image::next_obj)
        .field("once", &curve_fadeout_image::once);
}

// The first run leaves the follow-up objects and the once flag as scene data set them; later runs
// hide the objects and clear the flag.
void curve_fadeout_image::setUp(bool firstRun) {
    if (!firstRun) {
        once = false;
        setAllActive(next_obj, false);
    }
    this_image = object().getComponent<Image>();
    if (!this_image) return;
    const glm::vec4 c = this_image->color;
    initial_color = c;
    // Despite their names, final_offset and initial_offset are alpha values here, not distances.
    target_color = glm::vec4(glm::vec3(c), final_offset);
    if (QuickSlideOnEnable) {
        this_image->color = glm::vec4(glm::vec3(c), initial_offset);
        incrementStep = 0.0f;
    }
}

void curve_fadeout_image::onFrame() {
    if (!this_image) return;
    // The object is switched off first, but the method carries on, so the follow-up objects still
    // appear in the same call. If the object stays on, this branch is entered every frame and once
    // keeps it from activating them again.
    if (incrementStep >= 1.0f) {
        if (should_disable) object().setActive(false);
        if (!once) {
            once = true;
            setAllActive(next_obj, true);
        }
        return;
    }
    advance(this_image->color, target_color, incrementStep, curve, clock(), kImageFadeLowTimeLimit,
            kFadeAndPopupFixedStep, speed * clock().frameTime);
}

// ---- popup_scaling ---------------------------------------------------------------------------------

void popup_scaling::describe(TypeBuilder<popup_scaling>& t) {
    t.field("instantiate_z_pos", &popup_scaling::instantiate_z_pos);
}

void popup_scaling::setUp(bool) {
    setUpPopup();
}

void popup_scaling::onFrame() {
    if (incrementStep >= 1.0f) {
        if (!once) {
            once = true;
            setAllActive(next_obj, true);
        }
        return;
    }
    glm::vec3 scale = thisTransform->localScale();
    advance(scale, glm::vec3(final_scale_factor), incrementStep, curve, clock(), kLowTimeLimit,
            kFadeAndPopupFixedStep, timedStep());
    thisTransform->setLocalScale(scale);
    // Tested after advance(), so it sees this frame's new progress. The once flag stays false here
    // because the follow-up objects still have to appear at the end.
    if (is_sound_depended && incrementStep >= kSoundEndAt && !once) {
        if (sound_player) sound_player->playOneShot(hit_sound, 1.0f);
        const glm::vec3 at = thisTransform->position();
        // The effect takes x and y from the object but a depth of its own.
        spawnEffect(world(), sound_end_effect, glm::vec3(at.x, at.y, instantiate_z_pos));
        // Besides preventing a repeat, this makes timedStep() use speed for the rest of the run.
        // With a clip of 2 s and a speed of 1, the first 0.3 takes about 0.6 s and the remaining
        // 0.7 about 0.7 s.
        is_sound_depended = false;
    }
}

// ---- popup_scaling_disable -------------------------------------------------------------------------

void popup_scaling_disable::describe(TypeBuilder<popup_scaling_disable>& t) {
    t.field("instantiate_x_pos", &popup_scaling_disable::instantiate_x_pos)
        .field("instantiate_y_pos", &popup_scaling_disable::instantiate_y_pos)
        .field("instantiate_z_pos", &popup_scaling_disable::instantiate_z_pos);
}

void popup_scaling_disable::setUp(bool) {
    setUpPopup();
}

void popup_scaling_disable::onFrame() {
    // Comes before the return, so a step from below 0.5 to past 1 does not lose the follow-up
    // objects.
    if (incrementStep >= kPopupDisableFollowUpAt && !once) {
        once = true;
        setAllActive(next_obj, true);
    }
    if (incrementStep >= 1.0f) return;
    glm::vec3 scale = thisTransform->localScale();
    advance(scale, glm::vec3(final_scale_factor), incrementStep, curve, clock(), kLowTimeLimit,
            kFadeAndPopupFixedStep, timedStep());
    thisTransform->setLocalScale(scale);
    // Both events share the once flag: setting it at 0.3 closes the half-way check above for this
    // run. The sound flag stays set, so the next activation can play the sound and spawn the
    // effect again.
    if (is_sound_depended && incrementStep >= kSoundEndAt && !once) {
        once = true;
        spawnEffect(world(), sound_end_effect,
                    glm::vec3(instantiate_x_pos, instantiate_y_pos, instantiate_z_pos));
    }
}

}  // namespace sb::decor

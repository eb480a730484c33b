/*
 * Plays one clip at a time, with at most one more fading out beneath it, and writes the resulting
 * pose to the object's transforms. Starting a clip poses it at once at time 0; from then on
 * advance moves the play times, poses, and then delivers the events passed on the way. Every start
 * or stop raises epoch_, which lets the event loop notice that a handler has replaced the clip it
 * is walking.
 */
#include "engine/anim/clip_player.hpp"

#include <algorithm>

#include "engine/anim/clip_timeline.hpp"
#include "engine/anim/event_binding.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {

namespace {

// Accepts the full resource name or just the part after its last slash: "anims/hero/walk" answers
// to "walk" but not to "hero/walk".
bool nameMatches(const std::string& resourceName, std::string_view wanted) {
    if (resourceName == wanted) return true;
    const auto slash = resourceName.rfind('/');
    return slash != std::string::npos && std::string_view(resourceName).substr(slash + 1) == wanted;
}

}  // namespace

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& t) {
    t.field("clips", &ClipPlayer::clips)
        .field("clip", &ClipPlayer::clip)
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .field("unscaledTime", &ClipPlayer::unscaledTime)
        .op("Play", &ClipPlayer::playByName)
        .op("CrossFade", &ClipPlayer::crossFadeByName)
        .op("Stop", &ClipPlayer::stop)
        .checkOnObject([](const ClipPlayer& p, const std::vector<const TypeInfo*>& types, ReadContext& ctx) {
            if (p.clip) checkClipEvents(*p.clip, types, ctx);
            for (const auto& c : p.clips)
                if (c) checkClipEvents(*c, types, ctx);
        });
}

const AnimClip* ClipPlayer::find(std::string_view name) const {
    // When several clips share a last path part, the default clip wins, then the earliest in the
    // list.
    if (clip && nameMatches(clip.name(), name)) return clip.get();
    for (const auto& c : clips)
        if (c && nameMatches(c.name(), name)) return c.get();
    return nullptr;
}

const std::vector<char>& ClipPlayer::eventsOf(const AnimClip& c) {
    for (const auto& [bound, flags] : bound_)
        if (bound == &c) return flags;
    bound_.emplace_back(&c, bindClipEvents(object(), c));
    return bound_.back().second;
}

void ClipPlayer::onActivate() {
    if (playAutomatically && clip) start(*clip);
}

void ClipPlayer::onFrame() {
    advance(unscaledTime ? clock().realFrameTime : clock().frameTime);
}

void ClipPlayer::start(const AnimClip& c) {
    // The set fresh flag makes the first advance include events at time 0, which its half-open
    // interval would otherwise skip.
    current_ = {&c, 0.0, true};
    ++epoch_;
    poseTransforms();
}

bool ClipPlayer::play(std::string_view name) {
    const AnimClip* c = find(name);
    if (!c) {
        Log::warning(
            "ANIM", "\"" + object().path() + "\": the clip player has no clip \"" + std::string(name) + "\"");
        return false;
    }
    fading_ = {};
    fadeDuration_ = fadeElapsed_ = 0.0f;
    start(*c);
    return true;
}

bool ClipPlayer::play() {
    if (!clip) return false;
    fading_ = {};
    fadeDuration_ = fadeElapsed_ = 0.0f;
    start(*clip);
    return true;
}

bool ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    const AnimClip* c = find(name);
    if (!c) {
        Log::warning(
            "ANIM", "\"" + object().path() + "\": the clip player has no clip \"" + std::string(name) + "\"");
        return false;
    }
    fadeDuration_ = std::max(0.0f, fadeSeconds);
    fadeElapsed_ = 0.0f;
    // Only the current clip fades out; one still fading from an earlier call is dropped. With
    // nothing current or a zero fade there is no outgoing layer, and the new clip starts at full
    // weight.
    fading_ = fadeDuration_ > 0.0f ? current_ : Layer{};
    if (fading_.clip) {
        current_ = {c, 0.0, true};
        ++epoch_;
        poseTransforms();
    } else {
        start(*c);
    }
    return true;
}

void ClipPlayer::stop() {
    current_ = {};
    fading_ = {};
    ++epoch_;
}

bool ClipPlayer::isPlaying() const {
    // A finished non-looping clip stays current and holds its last frame, so having a clip is not
    // enough.
    return current_.clip && (current_.clip->loop || current_.time < current_.clip->length);
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    return isPlaying() && nameMatches(current_.clip->name, name);
}

float ClipPlayer::clipLength(std::string_view name) const {
    if (const AnimClip* c = find(name)) return c->length;
    Log::warning("ANIM",
                 "\"" + object().path() + "\": the clip player has no clip \"" + std::string(name) + "\"");
    return 0.0f;
}

void ClipPlayer::advance(float seconds) {
    // A zero step returns before fresh is cleared, so events at time 0 wait for the first step
    // that moves time.
    if (!current_.clip || seconds <= 0.0f) return;
    if (fading_.clip) {
        fading_.time += seconds;
        fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) fading_ = {};
    }
    const AnimClip& c = *current_.clip;
    const double from = current_.time;
    current_.time += seconds;
    const bool includeFrom = current_.fresh;
    // Cleared before any handler runs, since a handler may start a clip and set the flag again for
    // that one.
    current_.fresh = false;
    poseTransforms();
    const uint32_t epoch = epoch_;
    const std::vector<char>& ok = eventsOf(c);
    timeline::forEachEvent(c, from, current_.time, includeFrom, [&](size_t i) {
        if (epoch != epoch_ || !object().activeInHierarchy()) return;  // a handler started another clip
        if (ok[i]) deliverClipEvent(object(), c.events[i]);
    });
}

void ClipPlayer::poseTransforms() {
    if (!current_.clip || current_.clip->bones.empty()) return;
    current_.clip->samplePose(timeline::clipTime(*current_.clip, current_.time), pose_);
    if (fading_.clip && fadeDuration_ > 0.0f) {
        fading_.clip->samplePose(timeline::clipTime(*fading_.clip, fading_.time), fadingPose_);
        // Elapsed over duration is the new clip's share: 0.1 s into a 0.3 s fade gives one third.
        // It stays below 1 because advance drops the old layer at that point. The swap then puts
        // the blend into pose_, the buffer that is applied.
        fadingPose_.blendTowards(pose_, fadeElapsed_ / fadeDuration_);
        std::swap(pose_, fadingPose_);
    }
    sb::applyPose(object(), pose_);
}

}  // namespace sb

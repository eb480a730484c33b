/*
 * Parses clip JSON into an AnimClip and turns a loaded clip into poses and root displacement.
 * readAnimClip reads the length first, because key and event times are checked against it, and
 * gathers problems in one ReadContext so that a single error discards the clip. At run time
 * samplePose fills a Pose, blendTowards can mix in a second one, and applyPose writes the result
 * to the scene objects. Sampling relies on keys being in time order, which readTrack enforces
 * while loading.
 */
#include "engine/anim/anim_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/asset_reader.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {

namespace {

template <class V>
V interpolate(const V& a, const V& b, float s) {
    return glm::mix(a, b, s);
}
// Rotations need slerp: it keeps the quaternion at unit length and takes the shorter way round,
// which a component-wise mix does not.
template <>
glm::quat interpolate(const glm::quat& a, const glm::quat& b, float s) {
    return glm::slerp(a, b, s);
}

}  // namespace

// Holds the first or last value outside the keyed range instead of extrapolating. An empty track
// gives V{}, so the callers here test empty() first and leave such a channel alone.
template <class V>
V Track<V>::sample(float time) const {
    if (keys.empty()) return V{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`; the one before it starts the segment. With keys at 0,
    // 0.5 and 1.0 and time 0.6, a is the 0.5 key, b the 1.0 key and the factor is 0.1 / 0.5 = 0.2.
    // Two keys at the same time make a jump: at exactly that time the later of them is already a.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const TrackKey<V>& k) { return t < k.time; });
    const auto& a = *(next - 1);
    const auto& b = *next;
    const float span = b.time - a.time;
    return span > 0.0f ? interpolate(a.value, b.value, (time - a.time) / span) : b.value;
}

// The body of sample lives in this source file, so a track of another value type needs its own
// instantiation here or it will not link.
template struct Track<glm::vec3>;
template struct Track<glm::quat>;

// Bones are matched by a linear name search. Bones found only in this pose stay as they are, and
// new ones go to the end, so the existing order is kept.
void Pose::blendTowards(const Pose& other, float w) {
    w = std::clamp(w, 0.0f, 1.0f);
    for (const BonePose& o : other.bones) {
        auto it =
            std::find_if(bones.begin(), bones.end(), [&](const BonePose& b) { return b.bone == o.bone; });
        if (it == bones.end()) {
            // Taken whole whatever the weight, since there is nothing here to mix it with. The
            // push may invalidate `it`, hence the continue.
            bones.push_back(o);  // a bone only the incoming clip moves
            continue;
        }
        // Channels blend only when both poses have them; otherwise the incoming value is copied.
        // Mixing with the default would drag the bone towards the origin. With both present, y = 2
        // and y = 4 at w = 0.25 give 2.5.
        if (o.hasPosition) {
            it->position = it->hasPosition ? glm::mix(it->position, o.position, w) : o.position;
            it->hasPosition = true;
        }
        if (o.hasRotation) {
            it->rotation = it->hasRotation ? glm::slerp(it->rotation, o.rotation, w) : o.rotation;
            it->hasRotation = true;
        }
        if (o.hasScale) {
            it->scale = it->hasScale ? glm::mix(it->scale, o.scale, w) : o.scale;
            it->hasScale = true;
        }
    }
}

void applyPose(SceneObject& root, const Pose& pose) {
    for (const BonePose& b : pose.bones) {
        SceneObject* target = b.bone.empty() ? &root : root.findChild(b.bone);
        if (!target) continue;
        Transform& t = target->transform();
        // Unflagged channels keep the transform's current local value, so a clip may rotate a bone
        // without fixing its position.
        if (b.hasPosition) t.setLocalPosition(b.position);
        if (b.hasRotation) t.setLocalRotation(b.rotation);
        if (b.hasScale) t.setLocalScale(b.scale);
    }
}

// Subtracting two samples cancels any offset in the first key: x going from 5 to 7 over one second
// gives 1 between 0.25 and 0.75. It does not wrap, so a span across the loop point has to be split
// by the caller.
glm::vec3 AnimClip::rootMotionBetween(float ta, float tb) const {
    if (rootMotion.empty()) return glm::vec3(0.0f);
    return rootMotion.sample(tb) - rootMotion.sample(ta);
}

void AnimClip::samplePose(float time, Pose& out) const {
    // Resizing keeps the vector's storage, so passing the same Pose each frame avoids repeated
    // allocation.
    out.bones.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneTracks& b = bones[i];
        BonePose& p = out.bones[i];
        p.bone = b.bone;
        // The flags are rewritten for each entry because `out` may hold another clip's pose. A
        // value whose flag is false can be left over from that pose and must not be read.
        p.hasPosition = !b.position.empty();
        p.hasRotation = !b.rotation.empty();
        p.hasScale = !b.scale.empty();
        if (p.hasPosition) p.position = b.position.sample(time);
        if (p.hasRotation) p.rotation = b.rotation.sample(time);
        if (p.hasScale) p.scale = b.scale.sample(time);
    }
}

namespace {

using namespace anim_reader;

// A track is [[time, [x, y, z]], ...] with times inside the clip, not decreasing.
template <class V>
void readTrack(const json& j, Track<V>& out, float length, ReadContext& ctx) {
    // A bad key is reported and skipped and reading goes on, so one load can list several
    // mistakes.
    if (!j.is_array())
        return ctx.error("expected an array of [time, [x, y, z]] keys, got " + describeJson(j));
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        const json& k = j[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.error("expected a key [time, [x, y, z]], got " + describeJson(k));
            continue;
        }
        TrackKey<V> key;
        key.time = k[0].get<float>();
        {
            // The inner block closes the value's scope, so the time errors below carry the path of
            // the key rather than of its value.
            auto valueScope = ctx.enter(1);
            Codec<V>::read(k[1], key.value, ctx);
        }
        // The finite test is needed because NaN would pass both comparisons. A key exactly at the
        // clip's length is accepted.
        if (!std::isfinite(key.time) || key.time < 0.0f || key.time > length) {
            ctx.error("key time " + std::to_string(key.time) + " is outside the clip (0 to " +
                      std::to_string(length) + " s)");
            continue;
        }
        // Compared with the last accepted key. Equal times are allowed and produce a jump; a
        // decrease would break the binary search in sample.
        if (!out.keys.empty() && key.time < out.keys.back().time) {
            ctx.error("key times must not decrease");
            continue;
        }
        out.keys.push_back(key);
    }
}

void readEvents(const json& j, AnimClip& clip, ReadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected an array of events, got " + describeJson(j));
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.enter(i);
        const json& e = j[i];
        if (!e.is_object()) {
            ctx.error("expected an event {\"time\", \"op\", \"arg\"}, got " + describeJson(e));
            continue;
        }
        checkKeys(e, {"time", "op", "arg"}, "an event", ctx);
        AnimEvent ev;
        std::string op;
        // Both fields are read before either result is tested, so an event lacking both gets both
        // errors.
        const bool timeOk = readRequired(e, "time", ev.time, "an event", ctx);
        const bool opOk = readRequired(e, "op", op, "an event", ctx);
        readOptional(e, "arg", ev.arg, ctx);
        if (opOk && op.empty()) ctx.error("an event needs a non-empty operation name");
        if (timeOk && (!std::isfinite(ev.time) || ev.time < 0.0f || ev.time > clip.length)) {
            auto timeScope = ctx.enter("time");
            ctx.error("event time " + std::to_string(ev.time) + " is outside the clip (0 to " +
                      std::to_string(clip.length) + " s)");
        }
        // An event with an out-of-range time still gets through here; the recorded error makes
        // readAnimClip drop the whole clip.
        if (!timeOk || !opOk || op.empty()) continue;
        ev.op = Name(op);
        // Must be taken while this event's scope is open, otherwise the path would not include its
        // index.
        ev.path = ctx.path();
        clip.events.push_back(std::move(ev));
    }
    // Unlike track keys, events may be listed in any order in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

void readBones(const json& j, AnimClip& clip, ReadContext& ctx) {
    if (!j.is_object()) return ctx.error("expected an object of bone name -> tracks, got " + describeJson(j));
    for (const auto& [bone, tracks] : j.items()) {
        auto scope = ctx.enter(bone);
        if (!tracks.is_object()) {
            ctx.error("expected {\"position\", \"rotation\", \"scale\"} tracks, got " + describeJson(tracks));
            continue;
        }
        checkKeys(tracks, {"position", "rotation", "scale"}, "a bone", ctx);
        // A track that is absent or an empty array leaves its channel unflagged in samplePose.
        // Bone names are not checked here, since the object to be animated is not known yet.
        BoneTracks b;
        b.bone = bone;
        if (auto it = tracks.find("position"); it != tracks.end()) {
            auto s = ctx.enter("position");
            readTrack(*it, b.position, clip.length, ctx);
        }
        if (auto it = tracks.find("rotation"); it != tracks.end()) {
            auto s = ctx.enter("rotation");
            readTrack(*it, b.rotation, clip.length, ctx);
        }
        if (auto it = tracks.find("scale"); it != tracks.end()) {
            auto s = ctx.enter("scale");
            readTrack(*it, b.scale, clip.length, ctx);
        }
        clip.bones.push_back(std::move(b));
    }
}

}  // namespace

std::shared_ptr<AnimClip> readAnimClip(const std::string& name, const std::string& file,
                                       const std::string& text, std::vector<LoadError>& errors) {
    json doc;
    if (!parseJsonText(text, file, doc, errors)) return nullptr;
    ReadContext ctx(file, ReadContext::Mode::Validate);
    auto clip = std::make_shared<AnimClip>();
    clip->name = name;
    clip->file = file;
    if (!doc.is_object()) {
        ctx.error("expected a clip object {\"length\", \"loop\", \"events\", ...}, got " + describeJson(doc));
    } else {
        checkKeys(doc, {"length", "loop", "events", "rootMotion", "bones"}, "a clip", ctx);
        if (readRequired(doc, "length", clip->length, "a clip", ctx) &&
            (!std::isfinite(clip->length) || clip->length <= 0.0f)) {
            auto s = ctx.enter("length");
            ctx.error("the length must be above 0 seconds");
            clip->length = 1.0f;
        }
        readOptional(doc, "loop", clip->loop, ctx);
        if (auto it = doc.find("events"); it != doc.end()) {
            auto s = ctx.enter("events");
            readEvents(*it, *clip, ctx);
        }
        if (auto it = doc.find("rootMotion"); it != doc.end()) {
            auto s = ctx.enter("rootMotion");
            readTrack(*it, clip->rootMotion, clip->length, ctx);
        }
        if (auto it = doc.find("bones"); it != doc.end()) {
            auto s = ctx.enter("bones");
            readBones(*it, *clip, ctx);
        }
    }
    // All or nothing: callers get a clip without recorded errors, or null with the errors appended
    // to their list.
    if (!ctx.ok()) {
        errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
        return nullptr;
    }
    return clip;
}

}  // namespace sb

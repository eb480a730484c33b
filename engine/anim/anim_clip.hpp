// Animation clips (content/anim/NAME.clip.json): a length, a loop flag, events that call an
// operation by name at a time, an optional root-motion track and pose tracks per bone. Events and
// root motion run in every host; poses are sampled only where something draws.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/names.hpp"
#include "engine/core/read_context.hpp"
#include "engine/core/value.hpp"

namespace sb {

class Resources;

struct AnimEvent {
    float time = 0.0f;  // seconds from the clip's start, within 0..length
    Name op{"-"};       // the operation called on the animated object
    Value arg;          // none, bool, int, float or string
    std::string path;   // JSON path of the event in its file, for diagnostics
};

template <class V>
struct TrackKey {
    float time = 0.0f;
    V value{};
};

// A track of 3-vectors (positions) or rotations, interpolated linearly (rotations spherically).
template <class V>
struct Track {
    std::vector<TrackKey<V>> keys;
    bool empty() const { return keys.empty(); }
    V sample(float time) const;
};

struct BoneTracks {
    std::string bone;  // "" is the animated object itself; otherwise a child path
    Track<glm::vec3> position;
    Track<glm::quat> rotation;
    Track<glm::vec3> scale;
};

struct BonePose {
    std::string bone;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// One sampled pose: an entry per bone track of the clip, in the clip's bone order.
struct Pose {
    std::vector<BonePose> bones;
    // Blends `other` in with weight w (0: this pose, 1: other), bone by bone by name.
    void blendTowards(const Pose& other, float w);
};

struct AnimClip {
    std::string name;  // resource name
    std::string file;  // content file, for diagnostics
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimEvent> events;  // sorted by time; events at equal times keep their file order
    Track<glm::vec3> rootMotion;    // position of the root relative to the clip's start
    std::vector<BoneTracks> bones;

    // Root displacement between two clip times (0..length), ta <= tb.
    glm::vec3 rootMotionBetween(float ta, float tb) const;
    // Root displacement over one whole run of the clip.
    glm::vec3 rootMotionPerLoop() const { return rootMotionBetween(0.0f, length); }
    // Samples every bone track at a clip time (0..length) into `out` (resized as needed).
    void samplePose(float time, Pose& out) const;
};

class SceneObject;

// Moves the transforms a pose names: bone "" is `root` itself, any other a child path under it
// (missing children are skipped).
void applyPose(SceneObject& root, const Pose& pose);

// Reads a clip from its JSON text; errors name the file and the JSON path.
std::shared_ptr<AnimClip> readAnimClip(const std::string& name, const std::string& file,
                                       const std::string& text, std::vector<LoadError>& errors);

}  // namespace sb

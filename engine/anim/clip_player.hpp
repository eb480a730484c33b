// The simple clip player: plays one clip of its list by name, cross-fades to another, tells a clip's
// length. Its clips move the transforms of its object ("" bone) and of named children, and fire their
// events as named messages to its object. It advances by game time unless unscaled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace sb {

class ClipPlayer : public Component {
    REFLECT_TYPE(ClipPlayer, Component)

  public:
    static void describe(TypeBuilder<ClipPlayer>& t);

    // Scene data.
    std::vector<Asset<AnimClip>> clips;  // the clips it can play, by resource name or last path part
    Asset<AnimClip> clip;                // the default clip, played on activation when playAutomatically
    bool playAutomatically = false;
    bool unscaledTime = false;

    // Starts a clip from its beginning at full weight. False (and a warning) for an unknown name.
    bool play(std::string_view name);
    bool play();  // the default clip
    // Blends from what plays now to the named clip over `fadeSeconds`, starting it from its beginning.
    bool crossFade(std::string_view name, float fadeSeconds = kDefaultFade);
    static constexpr float kDefaultFade = 0.3f;
    void stop();
    // A clip is playing until a non-looping clip has reached its end.
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // Seconds; 0 (and a warning) for an unknown name.
    float clipLength(std::string_view name) const;
    const AnimClip* currentClip() const { return current_.clip; }
    double playTime() const { return current_.time; }

    void advance(float seconds);

  protected:
    void onActivate() override;
    void onFrame() override;

  private:
    struct Layer {
        const AnimClip* clip = nullptr;
        double time = 0.0;
        bool fresh = false;
    };

    void crossFadeByName(std::string_view name) { crossFade(name); }
    void playByName(std::string_view name) { play(name); }
    const AnimClip* find(std::string_view name) const;
    void start(const AnimClip& clip);
    const std::vector<char>& eventsOf(const AnimClip& clip);
    void poseTransforms();

    Layer current_;
    Layer fading_;  // the clip being faded out
    float fadeDuration_ = 0.0f, fadeElapsed_ = 0.0f;
    uint32_t epoch_ = 0;
    std::vector<std::pair<const AnimClip*, std::vector<char>>> bound_;  // event flags per clip
    Pose pose_, fadingPose_;
};

}  // namespace sb

// What there is to draw in a World: the live cameras, shapes and particle emitters (kept up to date
// as they activate and deactivate), the full-screen fade, this frame's screen-space drawing and the
// font atlas. It exists in every host; only hosts with a GPU turn it into pixels.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/screen_draw_list.hpp"

namespace sb {

class Camera;
class FontAtlas;
class ParticleEmitter;
class ShapeRenderer;

class RenderScene : public WorldSystem {
  public:
    static constexpr glm::ivec2 kDefaultScreen{1280, 720};

    explicit RenderScene(World& world);
    ~RenderScene() override;

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<ShapeRenderer*>& shapes() const { return shapes_; }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }
    void add(Camera& c) { cameras_.push_back(&c); }
    void add(ShapeRenderer& s);
    void add(ParticleEmitter& e) { emitters_.push_back(&e); }
    void remove(Camera& c) { eraseOne(cameras_, &c); }
    // In constant time (the last shape takes the free place): a flickering or dying crowd switches
    // many shapes every frame. The order of shapes means nothing to drawing.
    void remove(ShapeRenderer& s);
    void remove(ParticleEmitter& e) { eraseOne(emitters_, &e); }

    // A colour laid over the whole 3D view (under the interface); alpha 0 shows the view unchanged.
    void setFade(const glm::vec4& color) { fade_ = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f)); }
    const glm::vec4& fade() const { return fade_; }

    // The direction light comes from (towards the light), world space.
    void setLightDirection(const glm::vec3& towardsLight);
    const glm::vec3& lightDirection() const { return light_; }

    // Screen-space drawing of the current frame; emptied when the next frame begins.
    ScreenDrawList& screen() { return screen_; }
    // The font atlas for screen text, with the Noto faces loaded on first use.
    FontAtlas& fonts();

    // Whether a renderer turns this into pixels (false in the headless host, where interface code may
    // skip building text it would never show).
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }
    // What drawing a frame at `size` pixels does to the World, with pixels or without: the scene
    // counts as drawn from then on (the fighters are posed), and the screen size and the main
    // camera's aspect follow the window's. The renderer calls it as it draws; a headless replay of a
    // play in a window calls it where the window drew, so the play goes as it went there.
    void drawnAt(glm::ivec2 size);
    // The window's size in pixels (the reference size without a window).
    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size);

    void processInput() override { screen_.clear(); }

  private:
    template <class T>
    static void eraseOne(std::vector<T*>& v, T* item) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i] == item) {
                v.erase(v.begin() +
                        static_cast<std::ptrdiff_t>(i));  // keeps the order: the first camera wins ties
                return;
            }
        }
    }

    World& world_;
    std::vector<Camera*> cameras_;
    std::vector<ShapeRenderer*> shapes_;
    std::vector<ParticleEmitter*> emitters_;
    glm::vec4 fade_{0.0f};
    glm::vec3 light_;
    ScreenDrawList screen_;
    std::unique_ptr<FontAtlas> fonts_;
    bool drawn_ = false;
    glm::ivec2 screenSize_ = kDefaultScreen;
};

}  // namespace sb

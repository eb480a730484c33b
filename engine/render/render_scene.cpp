/*
 * Holds the registry of what a World has to draw, plus the light, fonts and screen size drawing
 * needs. Shapes store their own index in the list, which add and remove must keep in step with
 * shapes_. drawnAt carries a frame's size into the World: the drawn flag, the screen size, then
 * the main camera's aspect.
 */
#include "engine/render/render_scene.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/shape_renderer.hpp"

namespace sb {

RenderScene::RenderScene(World& world)
    : world_(world), light_(glm::normalize(glm::vec3(0.35f, 0.85f, 0.4f))) {}

// Defined here because unique_ptr needs the complete FontAtlas to delete it, and the header only
// declares that class.
RenderScene::~RenderScene() = default;

void RenderScene::add(ShapeRenderer& s) {
    s.sceneSlot_ = static_cast<int32_t>(shapes_.size());
    shapes_.push_back(&s);
}

void RenderScene::remove(ShapeRenderer& s) {
    const int32_t slot = s.sceneSlot_;
    // A shape that is not in the list, or was already removed, is left alone.
    if (slot < 0 || static_cast<size_t>(slot) >= shapes_.size() || shapes_[static_cast<size_t>(slot)] != &s)
        return;
    ShapeRenderer* last = shapes_.back();
    shapes_[static_cast<size_t>(slot)] = last;
    last->sceneSlot_ = slot;
    shapes_.pop_back();
    // Comes last: when s is itself the last shape, the line that moves last has just written its
    // old slot back.
    s.sceneSlot_ = -1;
}

void RenderScene::setLightDirection(const glm::vec3& towardsLight) {
    // A vector near zero length has no direction to normalize, so the previous light stays.
    if (glm::length(towardsLight) > 1e-6f) light_ = glm::normalize(towardsLight);
}

FontAtlas& RenderScene::fonts() {
    if (!fonts_) {
        fonts_ = std::make_unique<FontAtlas>();
        fonts_->addFaces(FontAtlas::gameFaces());
    }
    return *fonts_;
}

void RenderScene::drawnAt(glm::ivec2 size) {
    // A minimised window draws nothing and leaves the camera's aspect (which the game's visibility
    // checks read) as it was.
    if (size.x <= 0 || size.y <= 0) return;
    drawn_ = true;
    setScreenSize(size);
    if (Camera* camera = Camera::main(world_))
        camera->setAspect(static_cast<float>(size.x) / static_cast<float>(size.y));
}

void RenderScene::setScreenSize(glm::ivec2 size) {
    if (size.x > 0 && size.y > 0) screenSize_ = size;
}

}  // namespace sb

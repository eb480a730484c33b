#include "engine/render/render_scene.hpp"

#include "engine/render/font_atlas.hpp"

namespace sb {

RenderScene::RenderScene(World&) : light_(glm::normalize(glm::vec3(0.35f, 0.85f, 0.4f))) {}

RenderScene::~RenderScene() = default;

void RenderScene::setLightDirection(const glm::vec3& towardsLight) {
    if (glm::length(towardsLight) > 1e-6f) light_ = glm::normalize(towardsLight);
}

FontAtlas& RenderScene::fonts() {
    if (!fonts_) {
        fonts_ = std::make_unique<FontAtlas>();
        fonts_->addFaces(FontAtlas::notoFaces());
    }
    return *fonts_;
}

void RenderScene::setScreenSize(glm::ivec2 size) {
    if (size.x > 0 && size.y > 0) screenSize_ = size;
}

}  // namespace sb

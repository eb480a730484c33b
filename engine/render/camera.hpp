// A camera on a scene object: it looks along the object's forward axis (+z), with a perspective
// projection, a sky (gradient or plain colour) behind the scene and distance fog. The renderer draws
// the main camera's view; the game logic asks it what is visible, in every host.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/render/visibility.hpp"

namespace sb {

enum class CameraClear { SkyGradient, SolidColor };

template <>
struct EnumNames<CameraClear> {
    static constexpr std::pair<std::string_view, CameraClear> values[] = {
        {"SkyGradient", CameraClear::SkyGradient}, {"SolidColor", CameraClear::SolidColor}};
};

class Camera : public Component {
    REFLECT_TYPE(Camera, Component)
  public:
    static constexpr float kDefaultAspect = 16.0f / 9.0f;  // the landscape phone the game is made for

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClear clear = CameraClear::SkyGradient;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // the solid clear colour
    glm::vec4 skyTopColor{0.33f, 0.56f, 0.86f, 1.0f};
    glm::vec4 skyHorizonColor{0.85f, 0.89f, 0.93f, 1.0f};
    bool fog = true;
    glm::vec4 fogColor{0.85f, 0.89f, 0.93f, 1.0f};
    float fogStart = 25.0f;  // view distance where fog begins, world units
    float fogEnd = 90.0f;    // view distance where fog hides everything
    int depth = 0;           // the live camera with the highest depth is the main one

    static void describe(TypeBuilder<Camera>& t);

    // The camera the renderer draws: the live camera with the highest depth (the first one found on
    // a tie), or null when there is none.
    static Camera* main(World& world);

    // Width over height of the view; the renderer keeps it equal to the window's, headless hosts
    // keep the default.
    float aspect() const { return aspect_; }
    void setAspect(float aspect);

    // An offset applied to the view only, never to the object: the game's shake writes it.
    void setShakeOffset(const glm::vec3& localOffset) { shakeOffset_ = localOffset; }
    const glm::vec3& shakeOffset() const { return shakeOffset_; }
    // A short built-in shake: a random offset of up to `amplitude` that dies down over `seconds` of
    // real time. A new shake replaces a running one.
    void shake(float amplitude, float seconds);
    // The built-in shake's offset now plus the written one, in the camera's local axes.
    glm::vec3 viewOffset() const;

    // World to view space (looking down -z in view space, as OpenGL's projection expects).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
    Frustum frustum() const { return Frustum::fromViewProjection(viewProjection()); }
    // Window coordinates in 0..1 (x right, y up) and view depth of a world point.
    glm::vec3 worldToViewport(const glm::vec3& world) const;

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    float aspect_ = kDefaultAspect;
    glm::vec3 shakeOffset_{0.0f};
    float shakeAmplitude_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    double shakeStart_ = 0.0;
};

// True when any part of the bounds may be seen by the camera (frustum test, no occlusion).
bool isVisibleTo(const Camera& camera, const Bounds& bounds);

}  // namespace sb

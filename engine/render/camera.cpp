/*
 * Turns a camera's transform, lens fields and shake into the matrices used for drawing and
 * visibility tests. While active, a camera is registered with the world's RenderScene, and main
 * picks from that list. Both matrices are computed afresh on each call, so nothing needs
 * invalidating after a field changes. The view matrix includes viewOffset, so a shake moves
 * projected points and visibility results along with the picture.
 */
#include "engine/render/camera.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

namespace sb {

// Only the public settings are registered; the aspect and the shake state are runtime values and
// stay out.
void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clear", &Camera::clear)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("skyTopColor", &Camera::skyTopColor)
        .field("skyHorizonColor", &Camera::skyHorizonColor)
        .field("fog", &Camera::fog)
        .field("fogColor", &Camera::fogColor)
        .field("fogStart", &Camera::fogStart)
        .field("fogEnd", &Camera::fogEnd)
        .field("depth", &Camera::depth);
}

Camera* Camera::main(World& world) {
    RenderScene* scene = world.findSystem<RenderScene>();
    if (!scene) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : scene->cameras())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

void Camera::onActivate() {
    world().system<RenderScene>().add(*this);
}

void Camera::onDeactivate() {
    if (auto* scene = world().findSystem<RenderScene>()) scene->remove(*this);
}

void Camera::setAspect(float aspect) {
    // A width divided by a zero height is infinite or NaN; such values are ignored and the last
    // good aspect stays.
    if (std::isfinite(aspect) && aspect > 0.0f) aspect_ = aspect;
}

void Camera::shake(float amplitude, float seconds) {
    // Negative arguments become 0, and a duration of 0 also ends a shake that is still running.
    shakeAmplitude_ = std::max(0.0f, amplitude);
    shakeSeconds_ = std::max(0.0f, seconds);
    shakeStart_ = clock().realTime;
}

glm::vec3 Camera::viewOffset() const {
    glm::vec3 offset = shakeOffset_;
    if (shakeSeconds_ > 0.0f) {
        // Subtracted as doubles and only then narrowed, so the difference stays fine-grained
        // however long the clock has run.
        const float t = static_cast<float>(clock().realTime - shakeStart_);
        if (t >= 0.0f && t < shakeSeconds_) {
            // Three detuned sines give a jitter that is smooth enough to read and the same in every run.
            const float fade = 1.0f - t / shakeSeconds_;
            // The squared fade drops quickly at first and eases out to zero: amplitude 0.2 over 1
            // second leaves 0.2 * 0.25 = 0.05 at half time. Each axis stays within plus or minus
            // this value.
            const float a = shakeAmplitude_ * fade * fade;
            offset +=
                a * glm::vec3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), std::sin(t * 37.0f + 2.1f));
        }
    }
    return offset;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& tf = transform();
    const glm::quat rotation = tf.rotation();
    const glm::vec3 eye = tf.position() + rotation * viewOffset();
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // View space: x along the camera's right, y along its up, and -z along its forward axis.
    glm::mat4 view(1.0f);
    // glm indexes columns first, so this writes the axes as rows, which inverts the rotation.
    // Negating forward makes the matrix a reflection, so triangle winding reverses between world
    // and view space.
    for (int i = 0; i < 3; ++i) {
        view[i][0] = right[i];
        view[i][1] = up[i];
        view[i][2] = -forward[i];
    }
    // Moves the eye to the origin. An unrotated camera at (0, 0, -10) gets z = -10 here, so the
    // world origin lies 10 units ahead.
    view[3][0] = -glm::dot(right, eye);
    view[3][1] = -glm::dot(up, eye);
    view[3][2] = glm::dot(forward, eye);
    return view;
}

glm::mat4 Camera::projectionMatrix() const {
    // The clamps keep the perspective division defined and leave the fields untouched: a near of
    // 0.3 with a far of 0.1 is drawn with a far of 0.3003.
    const float nearPlane = std::max(nearClip, 1e-4f);
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspective(fov, aspect_, nearPlane, farPlane);
}

glm::vec3 Camera::worldToViewport(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // For this projection w equals the view depth, so it is zero in the camera's own plane, where
    // the centre is returned instead of dividing. Behind the camera w is negative and x and y come
    // out mirrored, so callers must check that the returned depth is positive.
    if (clip.w == 0.0f) return {0.5f, 0.5f, -view.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

// Rebuilds the frustum on each call; to test many bounds in one frame, take camera.frustum() once.
bool isVisibleTo(const Camera& camera, const Bounds& bounds) {
    return camera.frustum().intersects(bounds);
}

}  // namespace sb

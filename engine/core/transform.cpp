/*
 * Stores only local values and derives world values on request by recursing through the parents.
 * Nothing is cached, so a change to a parent shows at once in its descendants, at a cost that
 * grows with depth. The world setters go the other way, converting into the parent's space before
 * storing.
 */
#include "engine/core/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.hpp"

namespace sb {

glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::mat4 Transform::localToWorld() const {
    // Scale applies first, then rotation, then translation: with position (1,0,0), scale 2 and no
    // rotation, the point (1,0,0) maps to (3,0,0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    if (SceneObject* p = owner_.parent()) return p->transform().localToWorld() * m;
    return m;
}

glm::mat4 Transform::worldToLocal() const {
    // Needs nonzero scale on all axes up the parent chain; a zero leaves no inverse.
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
    if (SceneObject* p = owner_.parent()) return p->transform().transformPoint(localPosition_);
    return localPosition_;
}

glm::quat Transform::rotation() const {
    if (SceneObject* p = owner_.parent()) return p->transform().rotation() * localRotation_;
    return localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    // Multiplied axis by axis without regard to rotation, so it is inexact under rotated parents
    // with uneven scale.
    if (SceneObject* p = owner_.parent()) return p->transform().lossyScale() * localScale_;
    return localScale_;
}

void Transform::setPosition(const glm::vec3& world) {
    if (SceneObject* p = owner_.parent())
        localPosition_ = p->transform().inverseTransformPoint(world);
    else
        localPosition_ = world;
}

void Transform::setRotation(const glm::quat& world) {
    // Removes the parent's turn: a parent at 90 degrees about y and a wanted 120 stores 30.
    if (SceneObject* p = owner_.parent())
        localRotation_ = glm::normalize(glm::inverse(p->transform().rotation()) * world);
    else
        localRotation_ = glm::normalize(world);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

void Transform::lookAlong(const glm::vec3& worldDirection) {
    const float len = glm::length(worldDirection);
    // A near-zero direction, such as looking at one's own position, keeps the current rotation.
    if (len < 1e-6f) return;
    const glm::vec3 f = worldDirection / len;
    glm::vec3 up(0, 1, 0);
    // An up vector nearly parallel to the direction cannot define a sideways axis, so another is
    // used.
    if (std::abs(glm::dot(f, up)) > 0.999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH points +z along the direction, matching forward() = rotation * (0, 0, 1).
    setRotation(glm::quatLookAtLH(f, up));
}

}  // namespace sb

// Draws a primitive shape (box, sphere, capsule, cylinder or plane) of one colour at its object's
// transform, optionally with a soft blob shadow on the ground below it. Fighters, the street and its
// props are built from these.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/visibility.hpp"

namespace sb {

class Camera;

// Unit shapes before the object's scale: a 1×1×1 box, a sphere of diameter 1, a capsule and a
// cylinder of diameter 1 and height 2 along y, a 1×1 plane facing +y.
enum class DrawShape { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr int kShapeCount = 5;

template <>
struct EnumNames<DrawShape> {
    static constexpr std::pair<std::string_view, DrawShape> values[] = {{"Box", DrawShape::Box},
                                                                        {"Sphere", DrawShape::Sphere},
                                                                        {"Capsule", DrawShape::Capsule},
                                                                        {"Cylinder", DrawShape::Cylinder},
                                                                        {"Plane", DrawShape::Plane}};
};

class ShapeRenderer : public Component {
    REFLECT_TYPE(ShapeRenderer, Component)
  public:
    DrawShape shape = DrawShape::Box;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};  // drawn opaque: alpha is not used
    glm::vec3 size{1.0f};    // multiplies the object's scale, so one object can carry an odd-sized part
    glm::vec3 offset{0.0f};  // from the object's origin, in its local axes (before its scale)
    bool castShadow = false;
    float shadowGround = 0.0f;  // world height of the ground the blob shadow falls on
    float shadowSize = 0.0f;    // blob diameter; 0: the shape's width
    // A colour name looked up on creation in the nearest ShapePalette on this object or above it; it
    // replaces `color`. Empty: `color` as set.
    std::string paint;
    // A colour laid over `color` by its alpha (0: none, 1: all of it), set while the game wants the
    // shape to stand out for a moment (a struck fighter's flash); runtime state, not scene data.
    glm::vec4 overlay{1.0f, 1.0f, 1.0f, 0.0f};

    static void describe(TypeBuilder<ShapeRenderer>& t);

    // The colour the shape is drawn in: `color` with the overlay mixed in.
    glm::vec4 drawColor() const;
    // Where the shape is drawn: the object's transform with the offset and size applied.
    glm::mat4 shapeMatrix() const;
    // The world-space box around the shape.
    Bounds bounds() const;
    bool isVisibleTo(const Camera& camera) const;
    // True when the main camera of the World may see it.
    bool isVisible() const;

  protected:
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

  private:
    friend class RenderScene;
    int32_t sceneSlot_ = -1;  // its place in the RenderScene's list while live
};

}  // namespace sb

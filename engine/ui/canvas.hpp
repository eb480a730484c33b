// The root of an interface: a canvas lays out its subtree for the screen size the host reports,
// scaling a layout made for the reference resolution (1280x720, a landscape phone) to the screen.
// On a screen canvas world coordinates are screen pixels (origin bottom-left, y up), so an element's
// transform position is where it shows. Also here: canvas groups (fade and switch off interaction
// for a subtree) and rect masks (clip what a subtree shows and can be touched at).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace sb {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::pair<std::string_view, CanvasRenderMode> values[] = {
        {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
        {"WorldSpace", CanvasRenderMode::WorldSpace}};
};
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::pair<std::string_view, CanvasScaleMode> values[] = {
        {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
};

class Canvas : public Component {
    REFLECT_TYPE(Canvas, Component)
  public:
    static void describe(TypeBuilder<Canvas>& t);

    // Overlay canvases draw over everything; camera canvases are drawn by a camera but cover the
    // screen the same way, so they are laid out and touched alike; world canvases are placed in the
    // scene by their own transform and rect.
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Higher orders draw later, on top; overlay canvases are above camera canvases.
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 scales by width, 1 by height, in between a blend of the two (logarithmic, so 0.5 treats a
    // screen twice as wide and half as high like the reference).
    float matchWidthOrHeight = 0.5f;
    // The scale used in constant pixel size mode.
    float constantScale = 1.0f;
    Ref<SceneObject> worldCamera;  // the camera drawing a camera canvas
    float planeDistance = 100.0f;

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

    bool isScreenSpace() const { return renderMode != CanvasRenderMode::WorldSpace; }
    // A canvas under another canvas is laid out as part of that one.
    bool isRootCanvas() const;
    // The drawing order of root canvases: camera canvases under overlay ones, then by sorting order,
    // then in the order they came alive. What is drawn later lies on top and takes touches first.
    static bool drawsBefore(const Canvas& a, const Canvas& b);
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in its own local space (centred on its origin), in canvas units.
    UiRect rect() const;
    // Switches the render mode (menus switch to camera space for a showroom behind them).
    void setRenderMode(CanvasRenderMode mode) { renderMode = mode; }

    // Places the canvas over the screen and lays out every element below it.
    void layOut();
    // Places only the canvas itself.
    void place();

    // Set by the event system: the order in which canvases registered, for equal sorting orders.
    uint64_t registrationOrder = 0;
};

// Fades a subtree and switches off its interaction or its touch targets.
class CanvasGroup : public Component {
    REFLECT_TYPE(CanvasGroup, Component)
  public:
    static void describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above this one from counting.
    bool ignoreParentGroups = false;

    // Whether the controls on or under an object may be used (every group above allows it).
    static bool allowsInteraction(const SceneObject& object);
    // Whether the touch targets on or under an object can be hit.
    static bool allowsRaycasts(const SceneObject& object);
    // The product of the alphas of the groups above an object.
    static float alphaOf(const SceneObject& object);
};

// Clips its descendants to its rectangle: they can be touched (and are drawn) only inside it.
class RectMask : public Component {
    REFLECT_TYPE(RectMask, Component)
  public:
    static void describe(TypeBuilder<RectMask>& t);
};

}  // namespace sb

// Turns the live screen canvases into one frame's interface drawing: images (plain, sprite, sliced,
// filled horizontally, vertically or radially), raw images, texts laid out with the font atlas
// (wrapped, aligned, right-to-left texts shaped by the host's text shaper), canvas group alpha, button tints,
// the pressed look of held controls (darker and a little smaller) and rect mask clipping. The result is a
// list of triangles in screen pixels (origin bottom-left, y up, as the canvases lay out) cut into batches
// that share a texture and a clip rectangle, so the GL renderer draws a whole interface in a few calls. It
// runs without a GPU, so tests read it.
//
// Sprite rectangles are in pixels of their picture with y counted from the picture's top row;
// borders are left, bottom, right, top insets.
//
// Pictures of the content folder are decoded by the host's ImageDecoder and texts shaped by its
// TextShaper (engine/host/host_services.hpp); without a decoder the pictures are missing (logged),
// without a shaper right-to-left texts are drawn in logical order.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/screen_draw_list.hpp"
#include "engine/ui/rect_transform.hpp"

namespace sb {

class Canvas;
class FontAtlas;
class Graphic;
class Image;
class RawImage;
class SceneObject;
class Sprite;
class Text;
class TextShaper;
class ImageDecoder;

// A picture the interface draws from: a content file or a run-time texture (a downloaded image).
struct UiTexture {
    std::string name;
    std::shared_ptr<const ImageData> image;  // null when it could not be read
    uint64_t version = 0;                    // changes when the pixels change
    // A texel inside an opaque white block, when the picture has one: plain rectangles drawn next to
    // its sprites use it and stay in their batch.
    bool hasWhite = false;
    glm::vec2 whiteUv{0.0f};
};

// Triangles sharing one texture and one clip rectangle.
struct UiBatch {
    static constexpr int kFontAtlas = -1;
    int texture = kFontAtlas;  // index into UiDrawer::textures(), or the font atlas (coverage)
    bool clipped = false;
    UiRect clip;  // screen pixels, bottom-left origin (as a scissor box), when clipped
    size_t firstVertex = 0;
    size_t vertexCount = 0;
};

// What one element added, for tests and tools that ask where something went.
struct UiDrawnElement {
    const Graphic* graphic = nullptr;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
};

struct UiDrawList {
    std::vector<ScreenVertex> vertices;  // three per triangle; positions y up
    std::vector<UiBatch> batches;
    std::vector<UiDrawnElement> elements;  // in draw order

    void clear() {
        vertices.clear();
        batches.clear();
        elements.clear();
    }
    // The element a graphic drew, or null when it drew nothing this frame.
    const UiDrawnElement* find(const Graphic& graphic) const;
};

class UiDrawer : public WorldSystem {
  public:
    // Tints of a control's own graphics while it is held down, and while it cannot be used.
    static constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // A held control and everything on it (icon, badge, label) shrink to this size around its centre,
    // so a thumb sees the press even on a white icon, which no tint darkens much.
    static constexpr float kPressedScale = 0.92f;
    // The control the keys or a pad have selected grows to this size around its centre, so the
    // player sees where Enter will press.
    static constexpr float kSelectedScale = 1.1f;

    explicit UiDrawer(World& world);
    ~UiDrawer() override;

    // Lays out and draws every live screen canvas for a screen of this size in pixels, lowest
    // sorting order first; within a canvas, parents before children and earlier siblings first.
    const UiDrawList& build(glm::ivec2 screenSize);
    const UiDrawList& list() const { return list_; }

    // Puts a picture made at run time under a name that raw images and sprites use as their texture.
    void setTexture(const std::string& name, std::shared_ptr<const ImageData> image);
    const std::vector<UiTexture>& textures() const { return textures_; }

    // How a text lays out in its element as the last build placed it: its lines in display order
    // (shaped where right-to-left), the widest line and the height of the block against the
    // element's rectangle, in screen pixels, and whether a character has no glyph in any face.
    struct TextFit {
        std::vector<std::string> lines;
        float width = 0.0f, height = 0.0f;
        glm::vec2 box{0.0f};
        bool missingGlyph = false;
        bool fits() const { return width <= box.x + 0.5f && height <= box.y + 0.5f; }
    };
    TextFit fitOf(const Text& text);

  private:
    struct Frame;  // the state handed down the tree: alpha, clip
    // Text layout cache: wrapping and shaping the same string again every frame is wasted work.
    struct LaidOutText {
        std::vector<std::string> lines;  // in display order, ready for the atlas
        std::vector<float> widths;
    };

    void drawTree(SceneObject& object, Frame frame);
    // Whether a pointer is down on the object: a pressed control, or an element whose event trigger
    // took a pointer's press (the game's action buttons).
    bool isHeld(SceneObject& object) const;
    void collectHeld();
    void drawImage(Image& image, SceneObject& object, const Frame& frame, const glm::vec4& color);
    void drawRawImage(RawImage& raw, SceneObject& object, const Frame& frame, const glm::vec4& color);
    void drawText(Text& text, SceneObject& object, const Frame& frame, const glm::vec4& color);
    int textureIndex(const std::string& name);
    const LaidOutText& layOutText(const Text& text, int pixelSize, float width);

    // Geometry, in fractions of an element's rectangle mapped through its four corners.
    struct Mapping;
    void beginBatch(int texture, const Frame& frame);
    void addTriangle(const Mapping& m, glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color);
    void addQuad(const Mapping& m, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void addQuadWithUv(const Mapping& m, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                       const glm::vec4& color);

    World& world_;
    UiDrawList list_;
    std::vector<Canvas*> roots_;                   // this frame's root canvases in draw order
    std::vector<const SceneObject*> held_;         // this frame's objects pressed by a pointer
    const SceneObject* shownSelection_ = nullptr;  // the keys' selection, drawn larger
    std::vector<UiTexture> textures_;
    std::unordered_map<std::string, int> textureByName_;
    std::unordered_map<std::string, LaidOutText> textCache_;
    std::shared_ptr<const TextShaper> shaper_;
    std::shared_ptr<const ImageDecoder> decoder_;
    glm::vec2 screen_{0.0f};
};

}  // namespace sb

/*
 * Binds the fields and operations of the graphic components and of sprite records to the names
 * scene data uses, and holds the Image methods that need more than an assignment. A fill amount
 * can arrive through the bound field or through setFillAmount(), and both paths end in the same
 * clamp to 0..1. Sprite records pass through checkSprite() when read, and setNativeSize() later
 * uses their size as it stands.
 */
#include "engine/ui/graphic.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/record_kind.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace sb {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget)
        .op("setAlpha", &Graphic::setAlpha)
        .op("setRaycastTarget", &Graphic::setRaycastTarget);
}

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .op("setFillAmount", &Image::setFillAmount)
        .op("setNativeSize", &Image::setNativeSize);
}

// The bound field writes fillAmount_ directly, past the clamp in setFillAmount(), so a value of
// 1.5 from scene data is brought to 1 here.
void Image::onCreate() {
    fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    if (!sprite) return;
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    // The anchors stay put and sizeDelta absorbs the difference: with anchors spanning half of a
    // 400-pixel parent, a 64-pixel sprite gives 64 - 200 = -136.
    rt->setSizeWithCurrentAnchors(0, sprite->size.x);
    rt->setSizeWithCurrentAnchors(1, sprite->size.y);
}

void RawImage::describe(TypeBuilder<RawImage>& t) {
    t.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("rightToLeft", &Text::rightToLeft)
        .field("lineSpacing", &Text::lineSpacing)
        .op("setText", &Text::setText);
}

void Sprite::describe(TypeBuilder<Sprite>& t) {
    t.field("texture", &Sprite::texture)
        .field("size", &Sprite::size)
        .field("rect", &Sprite::rect)
        .field("border", &Sprite::border)
        .field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

namespace {

void checkSprite(const nlohmann::json& /*doc*/, const Sprite& sprite, ReadContext& ctx) {
    if (sprite.size.x <= 0.0f || sprite.size.y <= 0.0f) {
        auto s = ctx.enter("size");
        ctx.error("expected a size of two positive numbers of pixels");
    }
    // Tested only while no error stands, so a bad size is reported on its own.
    if (ctx.ok() && sprite.pixelsPerUnit <= 0.0f) {
        auto s = ctx.enter("pixelsPerUnit");
        ctx.error("expected a positive number");
    }
}

}  // namespace

void registerSpriteKind() {
    registerRecordKind<Sprite>("sprites", ".json", "sprite", checkSprite);
}

}  // namespace sb

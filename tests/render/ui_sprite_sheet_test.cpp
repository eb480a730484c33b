// The sprite sheet in content/ is what the painter paints today, and every record points into it.
#include <span>

#include <gtest/gtest.h>

#include "engine/core/resources.hpp"
#include "engine/net/image_decoder.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_types.hpp"

#include "tests/support/world_fixture.hpp"
#include "tools/ui_sprites/sprite_sheet.hpp"

namespace sb::test {
namespace {

class SpriteSheetContent : public WorldTest {
  protected:
    void SetUp() override { registerUiTypes(); }
};

TEST_F(SpriteSheetContent, TheCommittedSheetMatchesThePainterAndEveryRecord) {
    const tools::SpriteSheet painted = tools::paintSpriteSheet();
    const auto bytes = world().resources().readText(tools::kSheetTexture);
    ASSERT_TRUE(bytes) << tools::kSheetTexture << " is missing: run the ui_sprites_content target";
    const ImageDecodeResult decoded = makeNativeImageDecoder()->decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(decoded.image) << decoded.error;
    ASSERT_EQ(decoded.image->width, painted.width);
    ASSERT_EQ(decoded.image->height, painted.height);
    EXPECT_TRUE(decoded.image->rgba == painted.rgba)
        << "the sheet is stale: run the ui_sprites_content target";

    for (const tools::SheetSprite& s : painted.sprites) {
        SCOPED_TRACE(s.name);
        const auto sprite = world().resources().load<Sprite>(s.name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture, tools::kSheetTexture);
        EXPECT_EQ(glm::ivec4(sprite->rect), s.rect);
        EXPECT_EQ(glm::ivec4(sprite->border), s.border);
        // Each sprite has ink in its middle row and clear pixels at its corner.
        int ink = 0;
        const int row = s.rect.y + s.rect.w / 2;
        for (int x = s.rect.x; x < s.rect.x + s.rect.z; ++x)
            ink += painted.rgba[(static_cast<size_t>(row) * static_cast<size_t>(painted.width) +
                                 static_cast<size_t>(x)) *
                                    4 +
                                3] > 128;
        EXPECT_GT(ink, s.rect.z / 8);
        EXPECT_EQ(painted.rgba[(static_cast<size_t>(s.rect.y) * static_cast<size_t>(painted.width) +
                                static_cast<size_t>(s.rect.x)) *
                                   4 +
                               3],
                  0);
    }
}

}  // namespace
}  // namespace sb::test

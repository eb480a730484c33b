// The sprite sheet in content/ is what the painter paints today, every record points into it, and
// every sprite the scenes and templates name is one the painter paints.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <span>

#include <gtest/gtest.h>

#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/net/native_image_decoder.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_types.hpp"

#include "tests/support/world_fixture.hpp"
#include "tools/ui_sprites/sprite_sheet.hpp"

namespace sb::test {
namespace {

namespace fs = std::filesystem;

// The sprite names a content document gives: image sprites, portrait lists and fighters' portraits.
void collectSpriteNames(const nlohmann::json& node, const std::string& where,
                        std::vector<std::pair<std::string, std::string>>& out) {
    // Walks the document to any depth and appends to `out`, so one vector can gather several
    // files. Repeated names are kept, each with the file it came from.
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            const bool names = key == "sprite" || key == "HUDPortrait" || key == "Players_Images";
            if (names && value.is_string()) out.emplace_back(value.get<std::string>(), where);
            // Lists may hold null for an empty slot; anything that is not a string is passed over.
            if (names && value.is_array())
                for (const auto& v : value)
                    if (v.is_string()) out.emplace_back(v.get<std::string>(), where);
            // Also descends into the value of a matching key, so an object stored there is still
            // searched. A bare string ends the walk without being added twice.
            collectSpriteNames(value, where, out);
        }
    } else if (node.is_array()) {
        for (const auto& v : node) collectSpriteNames(v, where, out);
    }
}

// Sprite names of the documents that no painted sprite answers, as "name (file)".
std::vector<std::string> unpaintedSprites(const std::vector<std::pair<std::string, std::string>>& named,
                                          const tools::SpriteSheet& sheet) {
    std::set<std::string> painted;
    for (const auto& s : sheet.sprites) painted.insert(s.name);
    std::vector<std::string> missing;
    // A name used in several files gives one line for each use, so the failure lists every file to
    // correct.
    for (const auto& [name, file] : named)
        if (!painted.count(name)) missing.push_back(name + " (" + file + ")");
    return missing;
}

class SpriteSheetContent : public WorldTest {
  protected:
    // Sprite records are loaded through the resources, which need the type registered first.
    void SetUp() override { registerUiTypes(); }

    std::vector<tools::PortraitLook> looks() {
        const auto text = world().resources().readText(tools::kPortraitsFile);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has
        // one. A missing file goes on as empty text.
        EXPECT_TRUE(text) << tools::kPortraitsFile << " is missing";
        std::string error;
        auto out = tools::readPortraitLooks(text ? *text : "", tools::kPortraitsFile, error);
        EXPECT_EQ(error, "");
        return out;
    }
};

// Paints the sheet afresh and compares decoded pixels rather than file bytes, so a different
// compression of the same picture still passes. A change to the painter or to the portrait
// settings needs the sheet regenerated.
TEST_F(SpriteSheetContent, TheCommittedSheetMatchesThePainterAndEveryRecord) {
    const tools::SpriteSheet painted = tools::paintSpriteSheet(looks());
    const auto bytes = world().resources().readText(tools::kSheetTexture);
    ASSERT_TRUE(bytes) << tools::kSheetTexture << " is missing: run the ui_sprites_content target";
    // The text reader returns the raw bytes in a string, and the decoder wants them as unsigned
    // bytes, so the same memory is viewed through a cast.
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
        // The record keeps its rectangle and border as floats; the painter works in whole pixels.
        EXPECT_EQ(glm::ivec4(sprite->rect), s.rect);
        EXPECT_EQ(glm::ivec4(sprite->border), s.border);
        // Each sprite has ink in its middle row and clear pixels at its corner.
        int ink = 0;
        // In the rect, z is the width and w the height, so this is the row halfway down the
        // sprite.
        const int row = s.rect.y + s.rect.w / 2;
        for (int x = s.rect.x; x < s.rect.x + s.rect.z; ++x)
            ink += painted.rgba[(static_cast<size_t>(row) * static_cast<size_t>(painted.width) +
                                 static_cast<size_t>(x)) *
                                    4 +
                                3] > 128;
        // Counts pixels with alpha above 128. A sprite 64 wide needs more than 8 of them, which
        // rules out an empty or almost empty cell.
        EXPECT_GT(ink, s.rect.z / 8);
        // The corner must be fully transparent, or a drawn icon would show part of a square around
        // it.
        EXPECT_EQ(painted.rgba[(static_cast<size_t>(s.rect.y) * static_cast<size_t>(painted.width) +
                                static_cast<size_t>(s.rect.x)) *
                                   4 +
                               3],
                  0);
    }
}

TEST_F(SpriteSheetContent, PortraitsWearTheirFightersColours) {
    const std::vector<tools::PortraitLook> all = looks();
    // Without a single look the loop below would pass without checking anything.
    ASSERT_FALSE(all.empty());
    const tools::SpriteSheet sheet = tools::paintSpriteSheet(all);
    // Takes x and y from the sprite's top-left corner, with y counted downwards, and returns the
    // colour in 0..1 without alpha.
    auto pixel = [&](const tools::SheetSprite& s, int x, int y) {
        const size_t i = (static_cast<size_t>(s.rect.y + y) * static_cast<size_t>(sheet.width) +
                          static_cast<size_t>(s.rect.x + x)) *
                         4;
        return glm::vec3(sheet.rgba[i], sheet.rgba[i + 1], sheet.rgba[i + 2]) / 255.0f;
    };
    for (const tools::PortraitLook& look : all) {
        SCOPED_TRACE(look.name);
        const auto it = std::find_if(sheet.sprites.begin(), sheet.sprites.end(),
                                     [&](const tools::SheetSprite& s) { return s.name == look.name; });
        // Must stop here when the name is not found, since the iterator is dereferenced below.
        ASSERT_NE(it, sheet.sprites.end());
        // The shirt across the bottom of the bust, the skin on the cheek, the backdrop beside the head.
        EXPECT_LT(glm::length(pixel(*it, 64, 112) - look.shirt), 0.02f);
        // Rounding to 8 bits moves a channel by about 0.002 at most, so 0.02, roughly five steps
        // of 255, allows for that but not for a different colour.
        EXPECT_LT(glm::length(pixel(*it, 48, 66) - look.skin), 0.02f);
        EXPECT_LT(glm::length(pixel(*it, 20, 50) - look.backdrop), 0.02f);
    }
}

TEST_F(SpriteSheetContent, EverySpriteTheContentNamesIsPainted) {
    const tools::SpriteSheet sheet = tools::paintSpriteSheet(looks());
    std::vector<std::pair<std::string, std::string>> named;
    const fs::path root = world().resources().contentRoot();
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // Relative to the content root and with forward slashes on each platform, which is the
            // form the resources are asked for.
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::vector<LoadError> errors;
            nlohmann::json doc;
            ASSERT_TRUE(parseJsonText(*world().resources().readText(rel), rel, doc, errors)) << rel;
            collectSpriteNames(doc, rel, named);
        }
    }
    // Guards against a collector that finds nothing: no names would also mean no missing names.
    EXPECT_GT(named.size(), 10u);
    const std::vector<std::string> missing = unpaintedSprites(named, sheet);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "sprites no design paints:" << list;

    // The check itself names what it cannot find.
    std::vector<std::pair<std::string, std::string>> probe;
    // The sheet has "circle" and "portrait_1", and the null is skipped, so "portrait_9" is the one
    // name left to report. This also exercises both the single string and the list form.
    collectSpriteNames(nlohmann::json::parse(R"({"components": [{"type": "Image", "sprite": "circle"},
        {"type": "Ingame_Player_Image_Name", "Players_Images": [null, "portrait_1", "portrait_9"]}]})"),
                       "probe.json", probe);
    EXPECT_EQ(unpaintedSprites(probe, sheet), std::vector<std::string>{"portrait_9 (probe.json)"});
}

struct BadLooks {
    const char* what;
    const char* text;
    const char* message;  // a part of the error
};

class PortraitLooksFile : public ::testing::TestWithParam<BadLooks> {};

// One bad entry rejects the whole file: in the out of range case the first portrait is valid, yet
// the result is still empty.
TEST_P(PortraitLooksFile, BadEntriesAreReportedByFileAndEntry) {
    std::string error;
    const auto looks = tools::readPortraitLooks(GetParam().text, "settings/portraits.json", error);
    EXPECT_TRUE(looks.empty());
    EXPECT_NE(error.find("settings/portraits.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Entries are counted from zero, so the bad skin in the second portrait is reported as
// portraits[1], with its name once that is known. Its value 2 lies outside 0..1, and the last case
// gives the number 1 where a true or false is expected.
INSTANTIATE_TEST_SUITE_P(
    Portraits, PortraitLooksFile,
    ::testing::Values(
        BadLooks{"not json", "{", "settings/portraits.json"},
        BadLooks{"no list", R"({"faces": []})", "\"portraits\" array"},
        BadLooks{"no name", R"({"portraits": [{"shirt": [1, 0, 0]}]})", "portraits[0]"},
        BadLooks{"colour out of range", R"({"portraits": [{"name": "a"}, {"name": "b", "skin": [1, 2, 0]}]})",
                 "portraits[1] (\"b\"): \"skin\""},
        BadLooks{"unknown hair", R"({"portraits": [{"name": "a", "hair_style": "afro"}]})", "hair_style"},
        BadLooks{"scowl not a flag", R"({"portraits": [{"name": "a", "scowl": 1}]})", "scowl"}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "not
        // json" becomes "not_json". The descriptions must also stay distinct after this change.
        std::string n = param.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

}  // namespace
}  // namespace sb::test

// Every file under content/ loads: each asset of each registered kind validates, and every other JSON
// file at least parses.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/world.hpp"

#include "game/register_game_types.hpp"

namespace sb {
namespace {

namespace fs = std::filesystem;

// The size test comes first because the unsigned subtraction would wrap around for a string
// shorter than the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(Content, EveryFileLoads) {
    registerGameTypes();
    World world;
    const fs::path root = world.resources().contentRoot();
    // Paths relative to the content root, filled by the first pass so that the second parses only
    // the JSON files no asset kind has claimed.
    std::set<std::string> covered;
    size_t assets = 0;
    for (const auto& [type, kind] : Resources::allKinds()) {
        const fs::path folder = root / kind.folder;
        // A registered kind may have no folder in the content.
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string rel = fs::relative(entry.path(), folder).generic_string();
            if (!entry.is_regular_file() || !endsWith(rel, kind.extension)) continue;
            // The path below the kind's folder without its extension, subfolders included:
            // "ui/click.wav" becomes "ui/click".
            const std::string name = rel.substr(0, rel.size() - kind.extension.size());
            std::vector<LoadError> errors;
            auto asset = world.resources().loadAny(type, name, &errors);
            std::string why;
            for (const auto& e : errors) why += e.text() + "\n";
            // A failed expectation does not stop the loop, so one run reports every broken asset
            // with all its errors.
            EXPECT_TRUE(asset) << why;
            covered.insert(fs::relative(entry.path(), root).generic_string());
            ++assets;
        }
    }
    // Guards against a first pass that matched nothing and so checked nothing.
    EXPECT_GT(assets, 0u);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (!entry.is_regular_file() || !endsWith(rel, ".json") || covered.count(rel)) continue;
        std::vector<LoadError> errors;
        nlohmann::json doc;
        EXPECT_TRUE(parseJsonText(*world.resources().readText(rel), rel, doc, errors))
            << (errors.empty() ? rel : errors.front().text());
    }
}

TEST(Content, EverySceneStartsAndRunsAFewFrames) {
    registerGameTypes();
    // One world runs the scenes one after another, so a scene also has to load after those before
    // it.
    World world;
    const fs::path folder = world.resources().contentRoot() / "scenes";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(world.scenes().loadSceneNow(name)) << name;
        // Ten steps of 1/60 s, about 0.17 s of game time, let the scene's objects start and
        // update.
        for (int i = 0; i < 10; ++i) world.frame(1.0 / 60.0);
    }
}

}  // namespace
}  // namespace sb

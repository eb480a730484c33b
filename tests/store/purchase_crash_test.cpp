// A purchase is one change of the store: a child process buys a pack of the real shop every frame
// and is killed with SIGKILL at random moments, between a purchase and the end of its frame or in
// the save itself; after every kill the file must hold the balance and the count of the same
// moment (every coin spent is a pack owned) and no fewer purchases than the child reported done.
#include <random>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_file.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"
#include "game/store/store_selection.hpp"

#include "tests/support/kill_at_random.hpp"
#include "tests/support/run_program.hpp"

namespace sb {
namespace {

namespace keys = progression::keys;

constexpr int kStartCoins = 1000000;
constexpr int kPackSize = 3;
constexpr int kPackPrice = 50;

// The shop with one offer: three medic kits for 50 coins.
constexpr const char* kShopScene = R"({"objects": [
  {"id": "shop", "name": "Shop", "components": [{"type": "store_selection"}],
   "children": [{"id": "buy", "name": "Buy", "components": [{"type": "purchase_meta", "number_of_items": 3, "price": 50}]}]}
]})";

// The child: buys one pack a frame, ends the frame (which saves) and only then reports how many
// purchases the store holds. Never returns.
[[noreturn]] void buyUntilKilled(const std::string& file, int reportFd) {
    PrefStore::useFile(file);
    World world(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
    registerGameTypes();
    PrefStore& store = world.system<PrefStore>();
    if (!store.hasKey(keys::total_coins)) store.setInt(keys::total_coins, kStartCoins);
    world.resources().addSource("scenes/shop.json", kShopScene);
    if (!world.scenes().loadSceneNow("shop")) ::_exit(4);
    world.frame(1.0 / 60.0);
    auto* shop = world.findObjectOfType<store::store_selection>();
    SceneObject* buy = world.find("Buy");
    if (!shop || !buy) ::_exit(5);
    for (;;) {
        shop->buy_medic_pack(buy);
        world.frame(1.0 / 60.0);
        const int bought = store.getInt(keys::Player_Medic) / kPackSize;
        if (::write(reportFd, &bought, sizeof bought) != sizeof bought) ::_exit(3);
    }
}

TEST(PurchaseCrash, AKillAtAnyMomentLeavesTheCoinsAndWhatTheyBoughtTogether) {
    test::TempDir dir;
    const std::string file = dir.file("prefs.json");
    std::mt19937 random(20270101);
    int lastReported = 0;
    for (int round = 0; round < 200; ++round) {
        const test::KilledWriter run = test::killAtRandom(
            [&](int reportFd) { buyUntilKilled(file, reportFd); }, random, 6, 400000, lastReported);
        ASSERT_TRUE(run.started) << "round " << round;
        ASSERT_TRUE(run.killed()) << "round " << round << ": the buyer ended on its own (" << run.status
                                  << ")";
        lastReported = run.lastReported;

        SCOPED_TRACE("round " + std::to_string(round));
        PrefFileRead read = readPrefFile(file);
        ASSERT_TRUE(read.faults.empty()) << read.faults.front();
        const int coins = std::get<int>(read.values.at(std::string(keys::total_coins)));
        const int kits = read.values.count(std::string(keys::Player_Medic))
                             ? std::get<int>(read.values.at(std::string(keys::Player_Medic)))
                             : 0;
        ASSERT_EQ(kits % kPackSize, 0);
        ASSERT_EQ(coins + kits / kPackSize * kPackPrice, kStartCoins)
            << "coins " << coins << ", kits " << kits;
        ASSERT_GE(kits / kPackSize, lastReported) << "a purchase reported saved was lost";
        ASSERT_LE(kits / kPackSize, lastReported + 1);
        lastReported = kits / kPackSize;
    }
    EXPECT_GT(lastReported, 200) << "the buyer bought on across the kills";
}

}  // namespace
}  // namespace sb

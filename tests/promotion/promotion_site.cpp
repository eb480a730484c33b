/*
 * Provides the served folder and the World that the promotion tests share. Files written with
 * put() are what the local server hands out, useSite() points the game's settings at that server,
 * and settle() runs frames until the resulting requests have ended. Files and settings therefore
 * have to be in place before the component that asks for them starts.
 */
#include "tests/promotion/promotion_site.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/net/http_client.hpp"

#include "game/register_game_types.hpp"

#include "tests/net/test_images.hpp"

namespace sb::test {

std::string storeLink(const std::string& package) {
    return "https://play.google.com/store/apps/details?id=" + package;
}

PromotionSite::PromotionSite() : server_(std::make_unique<LocalHttpServer>(folder_.path())) {}

// An existing file is replaced. The stream is a temporary that closes at the end of its statement,
// so the content is complete on disk when the call returns.
void PromotionSite::put(const std::string& path, const std::string& content) {
    const std::filesystem::path file = std::filesystem::path(folder_.path()) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void PromotionSite::putCatalogue() {
    std::string inst;
    for (int k = 1; k <= 8; ++k) {
        inst += (k > 1 ? "," : "") + storeLink("com.maker.inst" + std::to_string(k));
        put("regional/inst/" + std::to_string(k) + ".jpg", encodeJpeg(40 + k, 24, 30, 90, 200));
    }
    put("regional/inst/inst_links.html", inst);
    std::string native;
    for (int k = 1; k <= 5; ++k) {
        // Every link keeps its comma because the five names follow in the same list; only the last
        // name goes without.
        native += storeLink("com.maker.native" + std::to_string(k)) + ",";
        put("regional/sb/native/" + std::to_string(k) + ".jpg", encodeJpeg(20 + k, 20, 200, 60, 30));
    }
    for (int k = 1; k <= 5; ++k) native += "Native " + std::to_string(k) + (k < 5 ? "," : "");
    put("regional/sb/native/native_links_sb.html", native);
    put("geo.json", R"({"countryCode":"DE","country":"Germany","city":"Berlin"})");
}

PromotionTest::PromotionTest() {
    registerGameTypes();
    set("network_reachability", "online");
    set("today", "2027-01-01");
}

void PromotionTest::useSite(const PromotionSite& site) {
    set("promotion_regional_base", site.url("/site/regional"));
    set("promotion_global_base", site.url("/site/global"));
    set("geolocation_url", site.url("/site/geo.json"));
}

void PromotionTest::resetWorld() {
    restartWorld([this] { std::filesystem::remove(userDir().file("prefs.json")); });
}

void PromotionTest::settle() {
    HttpClient& http = world().system<HttpClient>();
    // A routine sends its next request in the frame after the last one ended: the downloads are over
    // once no request has been in flight for a few frames.
    int idleFrames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A request started during an idle frame sets the count back to 0. When the deadline ends the
    // loop instead, the check below reports it and the test goes on.
    while (idleFrames < 3 && std::chrono::steady_clock::now() < deadline) {
        if (http.inFlight() > 0) {
            idleFrames = 0;
            http.waitForActivity(20);
        } else {
            ++idleFrames;
        }
        frames(1);
    }
    EXPECT_EQ(http.inFlight(), 0u) << "a download did not end";
}

}  // namespace sb::test

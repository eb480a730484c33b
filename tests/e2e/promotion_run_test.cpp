// The whole program from launch against a promotion server on 127.0.0.1 that the test starts: the
// catalogue and the country arrive, the game's own interstitial shows a downloaded picture after the
// won level and the level events reach analytics.jsonl; the same run with the servers unreachable
// and the device offline plays on with nothing gated shown.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/net/local_http_server.hpp"
#include "tests/net/test_images.hpp"
#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

const std::string kProgram = STREETBRAWL_PROGRAM;

// Missing folders are made on the way. Binary mode keeps the JPEG bytes as they are, with no
// newline translation, and the file is closed when the statement ends.
void put(const TempDir& site, const std::string& path, const std::string& content) {
    const std::filesystem::path file = std::filesystem::path(site.path()) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// The number makes each link distinct: the interstitials use 1 to 8 and the native pictures 11 to
// 15, so the two lists share none.
std::string storeLink(int k) {
    return "https://play.google.com/store/apps/details?id=com.maker.game" + std::to_string(k);
}

// When the program exits with anything but 0, only `program` is filled; the other members stay
// empty, so a test asserts the exit code before it looks at them.
struct LaunchRun {
    ProgramRun program;
    nlohmann::json report;
    nlohmann::json prefs;
    std::vector<std::string> events;  // analytics.jsonl: name and level, "sb_Level_Start 1"
    std::string promotionLog;         // the trace's log lines of the promotion, one a line
};

// Each setting goes in behind a --set of its own. No argument names analytics.jsonl: the program
// leaves it beside the preference file, which is why it is read from the same store folder.
LaunchRun playOneLevel(const TempDir& store, const std::vector<std::string>& settings) {
    std::vector<std::string> args = {"--headless", "--bot", "brawler", "--levels", "1"};
    args.insert(args.end(), {"--prefs", store.file("prefs.json"), "--report", store.file("report.json")});
    args.insert(args.end(), {"--trace", store.file("trace.jsonl")});
    for (const std::string& s : settings) args.insert(args.end(), {"--set", s});
    LaunchRun run;
    run.program = runProgram(kProgram, args);
    if (run.program.exitCode != 0) return run;
    run.report = nlohmann::json::parse(readFile(store.file("report.json")));
    run.prefs = nlohmann::json::parse(readFile(store.file("prefs.json")));
    std::istringstream lines(readFile(store.file("analytics.jsonl")));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        std::string text = event["name"];
        // An event without a level keeps its bare name. The space at the end of the expected
        // "ScreenResolution " therefore belongs to the event's own name and is not added here.
        if (event["params"].contains("level_number")) text += " " + event["params"]["level_number"].dump();
        run.events.push_back(text);
    }
    std::istringstream trace(readFile(store.file("trace.jsonl")));
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        // Other objects log to the same trace; only the lines of PROMOTION are kept, in trace
        // order.
        if (event["kind"] == "log" && event["object"] == "PROMOTION")
            run.promotionLog += event["arg"].get<std::string>() + "\n";
    }
    return run;
}

TEST(PromotionRun, FromLaunchTheCatalogueArrivesAndTheOwnInterstitialShowsAPictureAfterTheWin) {
    TempDir site;
    std::string inst;
    // Link k in the list and picture k.jpg belong together by number. The comma goes in front of
    // every link but the first, so the list has eight entries and no empty one.
    for (int k = 1; k <= 8; ++k) {
        inst += (k > 1 ? "," : "") + storeLink(k);
        put(site, "regional/inst/" + std::to_string(k) + ".jpg", encodeJpeg(64, 36, 200, 40, 40));
    }
    put(site, "regional/inst/inst_links.html", inst);
    std::string native;
    for (int k = 1; k <= 5; ++k) {
        native += storeLink(10 + k) + ",";
        put(site, "regional/sb/native/" + std::to_string(k) + ".jpg", encodeJpeg(32, 32, 40, 200, 40));
    }
    // The loop leaves a comma at the end, which joins the five links to the five words: ten
    // entries in one list.
    put(site, "regional/sb/native/native_links_sb.html", native + "A,B,C,D,E");
    put(site, "geo.json", R"({"countryCode":"DE","country":"Germany"})");
    // The site is complete before the server starts, and the server has to stay alive until
    // playOneLevel() returns.
    LocalHttpServer server(site.path());

    TempDir store;
    const LaunchRun run = playOneLevel(
        store, {"promotion_regional_base=" + server.url("/site/regional"),
                "geolocation_url=" + server.url("/site/geo.json"), "network_reachability=online"});
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    EXPECT_EQ(run.report["levels"][0]["outcome"], "won");
    // The name comes from the "country" field of geo.json, not from its code.
    EXPECT_EQ(run.prefs["string"]["which_country"], "Germany");
    // The newest picture: the level's start asked for a second one.
    EXPECT_NE(run.promotionLog.find("the game's own interstitial shows entry 2 (download:" +
                                    server.url("/site/regional/inst/")),
              std::string::npos)
        << run.promotionLog;
    // The whole list is compared, so a missing, repeated, additional or reordered event fails the
    // test.
    EXPECT_EQ(run.events,
              (std::vector<std::string>{"ScreenResolution ", "sb_Level_Start 1", "sb_Level_Complete 1"}));
}

TEST(PromotionRun, OfflineTheSameRunPlaysOnAndShowsNothingGated) {
    // Nothing listens on this port, so even a request made in spite of the offline setting would
    // get no answer.
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedLocalPort());
    TempDir store;
    const LaunchRun run =
        playOneLevel(store, {"promotion_regional_base=" + closed, "geolocation_url=" + closed + "/json",
                             "network_reachability=offline"});
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    EXPECT_EQ(run.report["levels"][0]["outcome"], "won");
    // The value that stands when no answer came; the online case stores Germany instead.
    EXPECT_EQ(run.prefs["string"]["which_country"], "Pakistan");
    EXPECT_FALSE(run.prefs["int"].contains("language_selected")) << "the language question is gated";
    // A check for absence passes for any text that is not there. It has to use the wording that
    // the online case finds, and the two must change together.
    EXPECT_EQ(run.promotionLog.find("the game's own interstitial shows"), std::string::npos)
        << run.promotionLog;
    // The same events as online: they go to a local file and need no network.
    EXPECT_EQ(run.events,
              (std::vector<std::string>{"ScreenResolution ", "sb_Level_Start 1", "sb_Level_Complete 1"}));
}

}  // namespace
}  // namespace sb::test

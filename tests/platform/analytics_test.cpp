// Analytics: events as JSON lines in the data folder, and POSTed to a configured collector.
#include "engine/platform/analytics.hpp"

#include <chrono>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

#include "tests/net/local_http_server.hpp"
#include "tests/platform/platform_fixture.hpp"

namespace sb {
namespace {

// The tests look at events from two sides: fileLines reads back what was written to disk, and
// waitForPosts lets the world run until the HTTP requests are over, so that their outcome can be
// checked.
class AnalyticsTest : public test::PlatformTest {
  protected:
    // Reads the file anew on each call. A line that is not valid JSON makes parse throw and so
    // fails the test, while a file that does not exist gives an empty list.
    std::vector<nlohmann::json> fileLines() {
        std::ifstream in(userDir().file("analytics.jsonl"));
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    void waitForPosts() {
        HttpClient& http = world().system<HttpClient>();
        // The time limit keeps a request that never ends from hanging the test run; when it
        // passes, the function returns and the checks that follow decide.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waiting and running frames alternate, so the world can handle what has arrived before
        // the number of open requests is read again.
        while (http.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.waitForActivity(20);
            frames(1);
        }
        frames(1);
    }
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLines) {
    Analytics& analytics = world().system<Analytics>();
    analytics.logEvent("sb_Level_Start", {{"level_number", 1}});
    // The space at the end of the name and the asterisk in the key are deliberate input: both must
    // reach the file unchanged.
    analytics.logEvent("ScreenResolution ", {{"Width*Height", "1280x720"}});
    analytics.logStoreOpened(StoreType::SoftCurrency);
    const std::vector<nlohmann::json> lines = fileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "sb_Level_Start");
    EXPECT_EQ(lines[0]["params"], nlohmann::json({{"level_number", 1}}));
    EXPECT_EQ(lines[1]["name"], "ScreenResolution ");
    EXPECT_EQ(lines[1]["params"]["Width*Height"], "1280x720");
    EXPECT_EQ(lines[2]["name"], "store_opened");
    EXPECT_EQ(lines[2]["params"]["store_type"], "soft");
    // The time differs on each run, so only its length is checked.
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u);
    EXPECT_EQ(analytics.sent().size(), 3u);
}

TEST_F(AnalyticsTest, AConfiguredCollectorReceivesEachEventAndFailuresAreLoggedOnce) {
    test::TempDir served;
    test::LocalHttpServer server(served.path());
    // The setting is in place before this test first asks for Analytics, so the collector's
    // address is there when that system starts.
    world().resources().addSource(Settings::kFile,
                                  R"({"analytics_collector": ")" + server.url("/echo") + R"("})");
    Analytics& analytics = world().system<Analytics>();
    LogCapture log;
    analytics.logEvent("sb_Level_Complete", {{"level_number", 2}});
    waitForPosts();
    EXPECT_FALSE(log.containsFragment("ANALYTICS")) << "no failure expected";
    EXPECT_TRUE(log.lines().empty());

    const std::string closed = "http://127.0.0.1:" + std::to_string(test::closedLocalPort()) + "/";
    // The new sink writes to the same file but posts to a port where nothing listens, so both of
    // the following events fail to arrive.
    analytics.useSink(std::make_unique<JsonLinesAnalyticsSink>(userDir().file("analytics.jsonl"), closed,
                                                               world().system<HttpClient>()));
    analytics.logEvent("sb_Level_Fail", {{"level_number", 2}});
    analytics.logEvent("sb_Level_Fail", {{"level_number", 3}});
    waitForPosts();
    // Two failed posts must leave one line in the log, so a collector that is down does not fill
    // it with a message per event.
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const LogLine& l) { return l.text.find("did not take an event") != std::string::npos; }),
              1);
    // One event from the first sink and two from the second make three lines, so changing the sink
    // must not empty the file.
    EXPECT_EQ(fileLines().size(), 3u) << "the file keeps every event whatever the collector does";
}

TEST_F(AnalyticsTest, LinesTheCollectorDidNotTakeArePostedAgainAtTheNextStart) {
    test::TempDir served;
    test::LocalHttpServer server(served.path());
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::closedLocalPort()) + "/";
    Analytics& analytics = world().system<Analytics>();
    // This sink stands for a run whose collector is down: both events reach the file, but neither
    // is taken.
    analytics.useSink(std::make_unique<JsonLinesAnalyticsSink>(userDir().file("analytics.jsonl"), closed,
                                                               world().system<HttpClient>()));
    analytics.logEvent("sb_Level_Start", {{"level_number", 1}});
    analytics.logEvent("sb_Level_Complete", {{"level_number", 1}});
    waitForPosts();

    // The next start, with a collector that answers: both lines arrive, and only once.
    analytics.useSink(std::make_unique<JsonLinesAnalyticsSink>(
        userDir().file("analytics.jsonl"), server.url("/collect"), world().system<HttpClient>()));
    waitForPosts();
    // A third sink on the same file and collector stands for one more start. Lines already taken
    // must not be posted again.
    analytics.useSink(std::make_unique<JsonLinesAnalyticsSink>(
        userDir().file("analytics.jsonl"), server.url("/collect"), world().system<HttpClient>()));
    waitForPosts();
    // Asks the server what it has taken, one JSON object per line. The request goes through the
    // same HttpClient, so waitForPosts waits for it as well.
    HttpPending<HttpTextResult> collected = world().system<HttpClient>().getText(server.url("/collected"));
    waitForPosts();
    ASSERT_TRUE(collected.done() && collected.result().ok()) << collected.result().error;
    std::istringstream in(collected.result().text);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    // Comparing the whole list checks order and repeats together: had the third sink posted the
    // lines again, there would be four names instead of two.
    EXPECT_EQ(names, (std::vector<std::string>{"sb_Level_Start", "sb_Level_Complete"}));
}

}  // namespace
}  // namespace sb

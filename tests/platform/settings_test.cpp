// Settings records and their overrides; platform queries that depend on them; the service options
// of the command line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/ad_service.hpp"
#include "engine/platform/service_arguments.hpp"
#include "engine/prefs/pref_file.hpp"

#include "tests/platform/platform_fixture.hpp"

namespace sb {
namespace {

// Checks how a setting gets its value and how that value reaches the platform and the services.
// The fixture supplies a settings file; tests lay environment variables and overrides over it
// before they first ask the World for a system that reads them. The command-line parser is tested
// without a World, and the last test joins the parts by starting the services from parsed
// arguments.
class SettingsTest : public test::PlatformTest {
  protected:
    SettingsTest() {
        // The text opens with a // line, which strict JSON forbids, so reading it also shows that
        // comments are accepted in settings files.
        world().resources().addSource(Settings::kFile, R"(// test settings
            {"geolocation_url": "http://127.0.0.1:1/geo", "package_identifier": "com.example.brawl",
             "development_build": false, "http_connect_timeout_seconds": 10, "analytics_collector": ""})");
    }
    // Environment variables belong to the whole process and would change the settings of later
    // tests. The user folder clears the overrides but not these.
    ~SettingsTest() override {
        ::unsetenv("STREETBRAWL_GEOLOCATION_URL");
        ::unsetenv("STREETBRAWL_HTTP_CONNECT_TIMEOUT_SECONDS");
        ::unsetenv("STREETBRAWL_NOT_A_SETTING");
    }
};

TEST_F(SettingsTest, TheCommandLineBeatsTheEnvironmentWhichBeatsTheFile) {
    ::setenv("STREETBRAWL_GEOLOCATION_URL", "http://127.0.0.1:2/geo", 1);
    ::setenv("STREETBRAWL_HTTP_CONNECT_TIMEOUT_SECONDS", "3.5", 1);
    // The address is now given three times, with port 1 in the file, 2 in the environment and 3
    // here, so the port that comes back tells which source won.
    Settings::setOverride("geolocation_url", "http://127.0.0.1:3/geo");
    Settings& settings = world().system<Settings>();
    EXPECT_EQ(settings.text("geolocation_url"), "http://127.0.0.1:3/geo");
    EXPECT_EQ(settings.sourceOf("geolocation_url"), "command line");
    // The file says 10 and the environment 3.5. That number has an exact binary form, so comparing
    // for equality is sound.
    EXPECT_EQ(settings.number("http_connect_timeout_seconds"), 3.5);
    EXPECT_EQ(settings.sourceOf("http_connect_timeout_seconds"), "environment");
    EXPECT_EQ(settings.text("package_identifier"), "com.example.brawl");
    EXPECT_EQ(settings.sourceOf("package_identifier"), "file");
}

TEST_F(SettingsTest, BadOverridesAreReportedAndTheFileValueKept) {
    Settings::setOverride("development_build", "yes");
    Settings::setOverride("http_connect_timeout_seconds", "ten");
    Settings::setOverride("no_such_key", "1");
    // The overrides were stored above without any check being logged. The complaints come once
    // Settings exists, so the capture has to start before that.
    LogCapture log;
    Settings& settings = world().system<Settings>();
    EXPECT_FALSE(settings.flag("development_build"));
    // The 10 comes from the file: a refused override leaves the value as if it had not been given,
    // and does not reset it to zero.
    EXPECT_EQ(settings.number("http_connect_timeout_seconds"), 10.0);
    EXPECT_TRUE(log.contains("--set development_build=yes: expected true or false"));
    EXPECT_TRUE(log.contains("--set http_connect_timeout_seconds=ten: expected a number"));
    // The fragment ends after the first known key, so new keys that sort after it do not break the
    // test.
    EXPECT_TRUE(log.containsFragment("--set no_such_key: no such setting (known: analytics_collector, "));
    // Asking for an unknown key gives an empty text and a log line, not an exception.
    EXPECT_EQ(settings.text("missing"), "");
    EXPECT_TRUE(log.containsFragment("no setting \"missing\""));
}

TEST_F(SettingsTest, PlatformQueriesComeFromSettingsAndLaunchOptions) {
    Settings::setOverride("development_build", "true");
    Platform& platform = world().system<Platform>();
    EXPECT_TRUE(platform.isDevelopmentBuild());
    EXPECT_EQ(platform.packageIdentifier(), "com.example.brawl");
    // Today's date differs from run to run, so only its ranges are checked; setUtcDate then fixes
    // a date that can be compared exactly.
    const UtcDate today = platform.utcDate();
    EXPECT_GE(today.year, 2024);
    EXPECT_TRUE(today.month >= 1 && today.month <= 12 && today.day >= 1 && today.day <= 31);
    platform.setUtcDate(UtcDate{2016, 5, 28});
    EXPECT_EQ(platform.utcDate(), (UtcDate{2016, 5, 28}));
    EXPECT_FALSE(platform.quitRequested());
    // quit only raises a flag that can be asked for, so the test goes on running after it.
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());
}

TEST(ServiceArguments, TakesItsOwnOptionsAndNamesBadOnes) {
    const std::vector<std::string> args = {"--headless",
                                           "--pref",
                                           "total_coins=int:50",
                                           "--set",
                                           "analytics_collector=",
                                           "--test-ads",
                                           "--dev-build",
                                           "--prefs",
                                           "run/prefs.json",
                                           "--frames",
                                           "10"};
    ServiceArguments out;
    std::vector<std::string> others;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // The parser moves i past an option's value. At --pref, i goes from 1 to 2 and the loop's
        // increment leads on to --set at 3. Without that, total_coins=int:50 would be looked at as
        // an option of its own.
        ArgumentTaken taken = takeServiceArgument(args, i, out, error);
        ASSERT_NE(taken, ArgumentTaken::Error) << error;
        if (taken == ArgumentTaken::No) others.push_back(args[i]);
    }
    // --frames is not a service option, so both it and its 10 are left for another parser, in
    // their original order.
    EXPECT_EQ(others, (std::vector<std::string>{"--headless", "--frames", "10"}));
    ASSERT_EQ(out.prefs.size(), 1u);
    EXPECT_EQ(out.prefs[0].value, PrefValue(50));
    // Nothing after the equals sign is a valid value, the empty text, and differs from a missing
    // equals sign, which is refused below.
    EXPECT_EQ(out.settings, (std::vector<std::pair<std::string, std::string>>{{"analytics_collector", ""}}));
    EXPECT_TRUE(out.testAds);
    EXPECT_TRUE(out.developmentBuild);
    EXPECT_EQ(out.prefsFile->filename(), "prefs.json");
    // The path was given as run/prefs.json. Made absolute, it keeps naming the same file if the
    // working directory changes later.
    EXPECT_TRUE(out.prefsFile->is_absolute());

    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--pref"}, "--pref needs KEY=int:N"},
        {{"--pref", "coins=int:many"}, "--pref \"coins=int:many\": \"many\" is not a whole number"},
        {{"--set", "novalue"}, "--set \"novalue\": expected key=value"},
        {{"--prefs"}, "--prefs needs a file"},
    };
    for (const auto& [argv, message] : bad) {
        SCOPED_TRACE(argv[0]);
        // Each bad case starts again at its first argument, with fresh output and error text.
        size_t i = 0;
        std::string error;
        ServiceArguments ignored;
        EXPECT_EQ(takeServiceArgument(argv, i, ignored, error), ArgumentTaken::Error);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST_F(SettingsTest, StartingTheServicesAppliesSettingsAndStoredValues) {
    Settings::setOverride("http_connect_timeout_seconds", "2");
    std::string error;
    ServiceArguments arguments;
    // The assignment is well formed, so the optional holds a value; dereferencing an empty one
    // would be undefined.
    arguments.prefs.push_back(*parsePrefAssignment("levels_unlocked=int:9", error));
    startServices(world(), arguments);
    // The override of 2 beats the file's 10 and has arrived in the client's own options.
    EXPECT_EQ(world().system<HttpClient>().options().connectTimeoutSeconds, 2.0);
    // No frame has been run here, so startServices itself must have written the value to disk.
    EXPECT_EQ(readPrefFile(userDir().file("prefs.json")).values.at("levels_unlocked"), PrefValue(9));
    EXPECT_NE(world().findSystem<Advertising>(), nullptr);
}

}  // namespace
}  // namespace sb

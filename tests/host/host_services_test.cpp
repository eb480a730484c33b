// The host's services reach the World in one call: every member of the set is what its system
// uses, a member left empty gives its documented default, a service provided too late is
// reported, and the template of a new host runs a World on its set.
#include "engine/host/host_services.hpp"

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/host/host_template.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

namespace sb::test {
namespace {

// Answers every request at the next poll with the same body.
class AnsweringHttp : public HttpBackend {
  public:
    void start(HttpRequest, Done done) override { waiting_.push_back(std::move(done)); }
    void poll() override {
        // The list is moved out before any callback runs. A request started by a callback lands in
        // the emptied waiting_ and is answered at the next poll, and the loop never walks a vector
        // that is growing.
        auto ended = std::move(waiting_);
        waiting_.clear();
        for (Done& done : ended) done(HttpResponse{HttpOutcome::Ok, 200, "body", ""});
    }
    void waitForActivity(int) override {}
    std::size_t inFlight() const override { return waiting_.size(); }

  private:
    std::vector<Done> waiting_;
};

// Refuses every image with a fixed text, so a test can recognise this decoder by the error that
// comes back through HttpClient.
class NamedDecoder : public ImageDecoder {
  public:
    ImageDecodeResult decode(std::span<const std::uint8_t>) const override {
        return {nullptr, "the host's decoder"};
    }
};

class Online : public NetworkReachability {
  public:
    bool reachable() const override { return true; }
};

// A constant date lets the test tell this calendar's answer from the system clock's.
class FixedDay : public Calendar {
  public:
    UtcDate today() const override { return {2031, 2, 3}; }
};

// Keeps the stored values in memory, and what it was asked to do.
class MemoryPrefs : public PrefStorage {
  public:
    std::string where() const override { return "memory"; }
    PrefFileRead read() const override { return {stored, !stored.empty(), {}}; }
    bool keepDamagedAside(const PrefMap&) override { return false; }
    bool write(const PrefMap& values, std::string&) override {
        stored = values;
        // Counting the writes shows that one changed value costs one write, which the stored map
        // alone could not tell.
        ++writes;
        return true;
    }
    PrefMap stored;
    int writes = 0;
};

class HostServicesTest : public ::testing::Test {
  protected:
    // Runs exactly one frame, in which the request must end; AnsweringHttp answers at its next
    // poll, so one is enough. The frame moves the whole World on, so other work due at its end
    // happens too.
    template <class Result>
    Result finish(const HttpPending<Result>& pending) {
        world.frame(kFrame);
        EXPECT_TRUE(pending.done());
        return pending.result();
    }

    static constexpr double kFrame = 1.0 / 60.0;
    // GoogleTest builds a new fixture for each test, so every test starts with a World none of
    // whose systems has been used yet. Services have to be provided in that state.
    World world{WorldOptions{STREETBRAWL_CONTENT_DIR, 1}};
};

// Starts from the template's full set and replaces five members with the fakes above. Members kept
// from the template are compared by address, the fakes by the answers they give.
TEST_F(HostServicesTest, EveryServiceOfTheSetIsWhatItsSystemUses) {
    HostServices services = templateHostServices(world);
    services.http = std::make_shared<AnsweringHttp>();
    services.imageDecoder = std::make_shared<NamedDecoder>();
    services.reachability = std::make_shared<Online>();
    services.calendar = std::make_shared<FixedDay>();
    auto prefs = std::make_shared<MemoryPrefs>();
    // Stored before the PrefStore is first asked for, so that the value is there when the store
    // reads its storage.
    prefs->stored.emplace("Sound", PrefValue(std::string("yes")));
    services.prefStorage = prefs;
    // The copy shares ownership of the same service objects, so their addresses can still be
    // compared after services has been moved from.
    const HostServices provided = services;
    provideHostServices(world, std::move(services));

    Platform& platform = world.system<Platform>();
    EXPECT_EQ(&platform.textShaper(), provided.textShaper.get());
    EXPECT_EQ(&platform.xmlReader(), provided.xmlReader.get());
    EXPECT_EQ(&platform.addressOpener(), provided.addressOpener.get());
    EXPECT_EQ(&platform.shareSheet(), provided.shareSheet.get());
    EXPECT_TRUE(platform.networkReachable());
    EXPECT_EQ(platform.utcDate(), (UtcDate{2031, 2, 3}));
    EXPECT_EQ(&world.system<Mixer>().backend(), provided.audio.get());
    HttpClient& http = world.system<HttpClient>();
    EXPECT_EQ(finish(http.getText("https://example.com/list")).text, "body");
    // The request itself succeeds with "body" as its bytes; the decoder then refuses them, and the
    // client puts the image's address in front of the decoder's text.
    EXPECT_EQ(finish(http.getImage("https://example.com/a.png")).error,
              "image from https://example.com/a.png: the host's decoder");
    PrefStore& store = world.system<PrefStore>();
    EXPECT_EQ(store.getString("Sound"), "yes");
    store.setInt("total_coins", 20);
    // The change is written at the end of a frame, so this frame is needed before looking at the
    // storage. The two frames run by finish() came before the change and add no write to the
    // count.
    world.frame(kFrame);
    EXPECT_EQ(prefs->writes, 1);
    EXPECT_EQ(prefs->stored.at("total_coins"), PrefValue(20));
}

TEST_F(HostServicesTest, AMemberLeftEmptyGivesItsDefault) {
    HostServices onlyHttp;
    // With a working HTTP service the image's bytes do arrive, so the failure below can only come
    // from the default decoder and is BadContent, not NetworkError.
    onlyHttp.http = std::make_shared<AnsweringHttp>();
    provideHostServices(world, std::move(onlyHttp));
    const HttpImageResult image = finish(world.system<HttpClient>().getImage("https://example.com/a.png"));
    EXPECT_EQ(image.outcome, HttpOutcome::BadContent);
    EXPECT_EQ(image.error, "image from https://example.com/a.png: this host has no image decoder");

    Platform& platform = world.system<Platform>();
    // Arabic letters are a case where real shaping would change the text; the default must hand it
    // back as it came.
    const std::string arabic = "\u0645\u0631\u062d\u0628\u0627";
    EXPECT_EQ(platform.textShaper().shapeForDisplay(arabic), arabic);
    const XmlParseResult xml = platform.xmlReader().parse("<words/>", "language/english.xml");
    EXPECT_FALSE(xml.root);
    EXPECT_EQ(xml.error, "language/english.xml: this host has no XML reader");
    EXPECT_FALSE(platform.networkReachable());
    // The clock is read before and after the platform's date, so midnight may fall in between:
    // with the 3rd before and the 4th from the platform, the second read gives the 4th and the
    // check holds.
    const UtcDate before = SystemCalendar().today();
    const UtcDate today = platform.utcDate();
    EXPECT_TRUE(today == before || today == SystemCalendar().today());
    EXPECT_TRUE(platform.openAddress("https://example.com/store"));
    EXPECT_NE(dynamic_cast<RecordingAddressOpener*>(&platform.addressOpener()), nullptr);
    EXPECT_NE(dynamic_cast<RecordingShareSheet*>(&platform.shareSheet()), nullptr);
    EXPECT_NE(world.system<Mixer>().recording(), nullptr);
}

TEST_F(HostServicesTest, WithoutAnHttpServiceEveryRequestIsANetworkError) {
    // Nothing is provided here at all. The request must still end within the one frame that
    // finish() runs, not stay pending.
    const HttpTextResult text = finish(world.system<HttpClient>().getText("https://example.com/list"));
    EXPECT_EQ(text.outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(text.error, "https://example.com/list: this host has no HTTP service");
}

TEST_F(HostServicesTest, AServiceProvidedAfterItsSystemStartedIsReported) {
    // Called only for its effect: asking for the system starts it, which makes the service
    // provided below a late one.
    world.system<Platform>();
    LogCapture log;
    HostServices late;
    late.textShaper = std::make_shared<UnshapedText>();
    provideHostServices(world, std::move(late));
    EXPECT_TRUE(
        log.containsFragment("the host service sb::TextShaper was provided after a system had started"))
        << (log.lines().empty() ? "" : log.lines()[0].text);
}

// The template host runs on its set, and ends a run as every host does: at the frame limit, or
// when the run's finished check says so after a frame.
TEST(TemplateHost, RunsAWorldOnItsServicesUntilTheLimitsEndIt) {
    struct Case {
        uint64_t maxFrames;
        uint64_t finishedAfter;  // 0: never
        uint64_t frames;
        bool finished;
    };
    // A maxFrames of 0 sets no frame limit, so the second case ends by its check at frame 2. In
    // the third the limit of 2 comes before the check's 5, so finished is false. In the last both
    // fall on frame 4, and the run counts as finished.
    const Case cases[] = {{3, 0, 3, false}, {0, 2, 2, true}, {2, 5, 2, false}, {4, 4, 4, true}};
    for (const Case& c : cases) {
        World world{WorldOptions{STREETBRAWL_CONTENT_DIR, 1}};
        const HostServices services = templateHostServices(world);
        provideHostServices(world, services);
        RunLimits limits;
        limits.maxFrames = c.maxFrames;
        // Left unset when finishedAfter is 0, which also covers a run that has no check to call.
        if (c.finishedAfter) limits.finished = [&] { return world.clock().frameCount >= c.finishedAfter; };
        const RunResult run = TemplateHost().run(world, limits);
        EXPECT_EQ(run.frames, c.frames) << c.maxFrames << " / " << c.finishedAfter;
        EXPECT_EQ(run.finished, c.finished) << c.maxFrames << " / " << c.finishedAfter;
        EXPECT_EQ(world.clock().frameCount, c.frames);
        // services was passed as a copy, so its pointer still names the mixer's backend after the
        // run.
        EXPECT_EQ(&world.system<Mixer>().backend(), services.audio.get());
    }
}

// Keeps what the store wrote.
class KeptStorage : public PrefStorage {
  public:
    std::string where() const override { return "kept"; }
    PrefFileRead read() const override { return {}; }
    bool keepDamagedAside(const PrefMap&) override { return true; }
    bool write(const PrefMap& values, std::string&) override {
        written = values;
        return true;
    }
    PrefMap written;
};

// A quit from the game ends the run after its frame in every host, with the store written: here the
// value is stored after the frame's own end (the store's write at the end of a frame is past), so
// only the host's last write on the quit can put it on disk.
TEST(HostQuit, TheRunEndsAfterTheFrameOfTheQuitWithTheStoreWritten) {
    for (const std::string host : {"headless", "template"}) {
        SCOPED_TRACE(host);
        World world{WorldOptions{STREETBRAWL_CONTENT_DIR, 1}};
        auto storage = std::make_shared<KeptStorage>();
        HostServices services;
        services.prefStorage = storage;
        provideHostServices(world, services);
        RunLimits limits;
        limits.maxFrames = 100;
        // Neither limit can end the run first: 100 frames lie well past 7 and this check always
        // says no, so a stop at frame 7 comes from the quit.
        limits.finished = [] { return false; };
        limits.perFrame = [&](uint64_t frame) {
            if (frame != 7) return;
            world.system<PrefStore>().setInt("total_coins", 55);
            world.system<Platform>().quit();
        };
        const RunResult run =
            host == "headless" ? HeadlessHost().run(world, limits) : TemplateHost().run(world, limits);
        EXPECT_TRUE(run.quit);
        EXPECT_FALSE(run.finished);
        EXPECT_EQ(run.frames, 7u);
        EXPECT_EQ(world.clock().frameCount, 7u);
        // An ASSERT, because at() below would throw on a missing key.
        ASSERT_EQ(storage->written.count("total_coins"), 1u);
        EXPECT_EQ(std::get<int>(storage->written.at("total_coins")), 55);
    }
}

}  // namespace
}  // namespace sb::test

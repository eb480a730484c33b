// The HTTP client against a real server on 127.0.0.1 started by the test: text, HTTP and network
// errors told apart, size limits, timeouts, redirects, images, and requests awaited by routines.
#include "engine/net/http_client.hpp"

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"

#include "tests/net/local_http_server.hpp"
#include "tests/net/test_images.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb {
namespace {

// A component that downloads an address in a routine, as game code does.
class Fetcher : public Component {
    REFLECT_TYPE(Fetcher, Component)
  public:
    std::string url;
    HttpTextResult result;
    // Frames between sending the request and resuming with its result.
    int framesWaited = 0;
    // Set last in the routine, so once it is true the result and the frame count are filled in.
    bool finished = false;
    // The address must be set before this call, as the routine reads it when it sends the request.
    void start() { startRoutine("fetch", fetch()); }

  private:
    Routine fetch() {
        // Taken before the wait; the local survives the suspension because it lives in the
        // coroutine's frame.
        const uint64_t before = world().clock().frameCount;
        result = co_await world().system<HttpClient>().getText(url);
        framesWaited = static_cast<int>(world().clock().frameCount - before);
        finished = true;
    }
};

// The folder and the server are shared by the whole suite, while requests go through the client of
// the fixture's world. Tests therefore only read the served files and change options on the
// client.
class HttpClientTest : public test::WorldTest {
  protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<test::TempDir>();
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the server starts.
        std::ofstream(files_->file("hello.txt")) << "hello, street";
        std::ofstream(files_->file("picture.png"), std::ios::binary) << test::encodePng(8, 4);
        const std::string jpeg = test::encodeJpeg(32, 16, 250, 250, 0);
        std::ofstream(files_->file("picture.jpg"), std::ios::binary) << jpeg;
        // The first half of a real JPEG: it starts like a picture but its data breaks off. The
        // next file has a picture's name and no picture data at all.
        std::ofstream(files_->file("cut.jpg"), std::ios::binary) << jpeg.substr(0, jpeg.size() / 2);
        std::ofstream(files_->file("garbage.jpg"), std::ios::binary) << "<html>this is not a picture</html>";
        server_ = std::make_unique<test::LocalHttpServer>(files_->path());
    }
    static void TearDownTestSuite() {
        // The server goes first, while the folder it serves still exists.
        server_.reset();
        files_.reset();
    }

    HttpClient& http() { return world().system<HttpClient>(); }
    std::string url(const std::string& path) { return server_->url(path); }

    // Runs frames until the request has ended (bounded by wall time, since the server is real).
    template <class Result>
    Result finish(const HttpPending<Result>& pending) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pending.done() && std::chrono::steady_clock::now() < deadline) {
            // Waiting for network activity keeps the loop from spinning; the frame after it gives
            // the world a chance to deliver what arrived.
            http().waitForActivity(20);
            frames(1);
        }
        // A fatal assertion can't be used in a function that returns a value, so a request past
        // the deadline is recorded as a failure and its result is still returned.
        EXPECT_TRUE(pending.done()) << "the request did not end";
        return pending.result();
    }

    static inline std::unique_ptr<test::TempDir> files_;
    static inline std::unique_ptr<test::LocalHttpServer> server_;
};

TEST_F(HttpClientTest, TextHttpErrorsAndNetworkErrorsAreToldApart) {
    struct Case {
        std::string address;
        HttpOutcome outcome;
        // The last status received, or 0 if no response came. A redirect loop is a network error
        // yet keeps its 302.
        long status;
        std::string text;
        // Empty means that the error itself must be empty, not that it goes unchecked.
        std::string errorFragment;
    };
    // An HTTP error keeps the body of its page as text, while a network error has none. A refused
    // protocol counts as a network error, like a closed port.
    const std::vector<Case> cases = {
        {url("/files/hello.txt"), HttpOutcome::Ok, 200, "hello, street", ""},
        {url("/redirect"), HttpOutcome::Ok, 200, "hello, street", ""},
        {url("/files/absent.txt"), HttpOutcome::HttpError, 404, "no such file", "HTTP 404"},
        {url("/status/500"), HttpOutcome::HttpError, 500, "status page", "HTTP 500"},
        {"http://127.0.0.1:" + std::to_string(test::closedLocalPort()) + "/", HttpOutcome::NetworkError, 0,
         "", "Couldn't connect"},
        {url("/redirect-loop"), HttpOutcome::NetworkError, 302, "", "redirect"},
        {"file:///etc/passwd", HttpOutcome::NetworkError, 0, "", "protocol"},
    };
    // All at once, as the catalogue download sends them.
    std::vector<HttpPending<HttpTextResult>> pending;
    for (const Case& c : cases) pending.push_back(http().getText(c.address));
    // Results are collected in the order of sending, whatever order they end in. Frames run for
    // one request also move the others on, so a later one may already be done.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.address);
        HttpTextResult r = finish(pending[i]);
        EXPECT_EQ(r.outcome, c.outcome) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.text, c.text);
        if (c.errorFragment.empty())
            EXPECT_EQ(r.error, "");
        else
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
    }
    // Finished requests must leave the client's count, including those that failed.
    EXPECT_EQ(http().inFlight(), 0u);
}

TEST_F(HttpClientTest, BodiesOverTheLimitAreRefusedWithOrWithoutALength) {
    const std::string limit = std::to_string(1024 * 1024);
    // One byte over 1024 * 1024 = 1048576 is already too much. A stream without a length can only
    // be judged by counting what arrives, so the 3000000 byte one checks a body far past the
    // limit.
    for (const char* path : {"/big/1048577", "/stream/1048577", "/stream/3000000"}) {
        SCOPED_TRACE(path);
        HttpTextResult r = finish(http().getText(url(path)));
        EXPECT_EQ(r.outcome, HttpOutcome::NetworkError);
        // The part received before the limit was reached is not handed out.
        EXPECT_TRUE(r.text.empty());
        EXPECT_NE(r.error.find("larger than the limit of " + limit + " bytes"), std::string::npos) << r.error;
    }
    // The limit is inclusive: exactly 1048576 bytes pass.
    HttpTextResult exact = finish(http().getText(url("/stream/1048576")));
    EXPECT_TRUE(exact.ok()) << exact.error;
    EXPECT_EQ(exact.text.size(), 1048576u);
}

TEST_F(HttpClientTest, ASilentServerEndsInATimeout) {
    HttpOptions options;
    // Short, so that the test ends soon; it has to be set before the request is sent.
    options.transferTimeoutSeconds = 0.3;
    http().setOptions(options);
    HttpTextResult r = finish(http().getText(url("/slow")));
    EXPECT_EQ(r.outcome, HttpOutcome::NetworkError);
    EXPECT_NE(r.error.find("Timeout"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, ImagesAreDecodedAndBadOnesReportedAsBadContent) {
    HttpImageResult png = finish(http().getImage(url("/files/picture.png")));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image->width, 8);
    EXPECT_EQ(png.image->height, 4);
    // The image is named after its full address, which tells downloaded pictures apart.
    EXPECT_EQ(png.image.name(), url("/files/picture.png"));

    HttpImageResult jpeg = finish(http().getImage(url("/files/picture.jpg")));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    EXPECT_EQ(jpeg.image->width, 32);
    // JPEG is lossy, so the first pixel's red may come back as anything from 246 to 254.
    EXPECT_NEAR(jpeg.image->rgba[0], 250, 4);

    for (const char* bad : {"/files/cut.jpg", "/files/garbage.jpg"}) {
        SCOPED_TRACE(bad);
        HttpImageResult r = finish(http().getImage(url(bad)));
        // The download itself succeeded and only decoding failed, hence an outcome separate from
        // HTTP and network errors.
        EXPECT_EQ(r.outcome, HttpOutcome::BadContent);
        EXPECT_FALSE(r.image);
        EXPECT_NE(r.error.find(url(bad)), std::string::npos) << r.error;
    }
    // The status is judged before the content, so an error page is not reported as a bad picture.
    HttpImageResult missing = finish(http().getImage(url("/files/none.jpg")));
    EXPECT_EQ(missing.outcome, HttpOutcome::HttpError);
    EXPECT_EQ(missing.status, 404);

    HttpOptions small;
    small.maxImageBytes = 100;
    http().setOptions(small);
    HttpImageResult tooBig = finish(http().getImage(url("/files/picture.jpg")));
    // The size limit stops the download before any decoding, so this is a network error even
    // though the picture is valid.
    EXPECT_EQ(tooBig.outcome, HttpOutcome::NetworkError);
    EXPECT_NE(tooBig.error.find("larger than the limit of 100 bytes"), std::string::npos) << tooBig.error;
}

TEST_F(HttpClientTest, ARoutineResumesWithTheResultInALaterFrame) {
    Fetcher* fetcher = world().createObject("Catalogue").addComponent<Fetcher>();
    fetcher->url = url("/files/hello.txt");
    fetcher->start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The routine holds the pending request itself, so this loop watches the component's flag
    // instead of using finish.
    while (!fetcher->finished && std::chrono::steady_clock::now() < deadline) {
        http().waitForActivity(20);
        frames(1);
    }
    ASSERT_TRUE(fetcher->finished);
    EXPECT_TRUE(fetcher->result.ok()) << fetcher->result.error;
    EXPECT_EQ(fetcher->result.text, "hello, street");
    // The result must not arrive in the frame that sent the request. How many frames it takes
    // depends on the real server, so there is only a lower bound.
    EXPECT_GE(fetcher->framesWaited, 1);
}

TEST_F(HttpClientTest, APostCarriesItsBodyAndType) {
    HttpTextResult r = finish(http().post(url("/echo"), R"({"event":"x"})", "application/json"));
    ASSERT_TRUE(r.ok()) << r.error;
    // The server sends the body back, so equal text shows that it arrived unchanged, quotes and
    // braces included.
    EXPECT_EQ(r.text, R"({"event":"x"})");
}

}  // namespace
}  // namespace sb

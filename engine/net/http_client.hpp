// The HTTP client: GET of text and images awaited by timed routines on the main thread, and
// fire-and-forget POSTs. Transfers advance once per frame (input phase); results are delivered only
// there, so game code never sees another thread.
//
//   Routine Catalogue::fetchList() {
//       HttpTextResult list = co_await world().system<HttpClient>().getText(listAddress);
//       if (!list.ok()) { Log::warning("", list.error); co_return; }
//       ...
//   }
#pragma once

#include <memory>
#include <string>

#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http_backend.hpp"
#include "engine/net/image_decoder.hpp"

namespace sb {

struct HttpOptions {
    double connectTimeoutSeconds = 10.0;
    double transferTimeoutSeconds = 60.0;  // 0: no limit on a whole request
    std::size_t maxTextBytes = 1024 * 1024;
    std::size_t maxImageBytes = 4 * 1024 * 1024;
    int maxRedirects = 5;
};

struct HttpTextResult {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    long status = 0;
    std::string text;
    std::string error;  // empty on success; says what failed and where otherwise
    bool ok() const { return outcome == HttpOutcome::Ok; }
};

struct HttpImageResult {
    HttpOutcome outcome = HttpOutcome::NetworkError;  // BadContent: the bytes are not a decodable image
    long status = 0;
    Asset<ImageData> image;  // named after its address; empty unless ok()
    std::string error;
    bool ok() const { return outcome == HttpOutcome::Ok; }
};

// A request in flight; `co_await` it in a routine, or poll done().
template <class Result>
class HttpPending {
  public:
    struct State {
        bool done = false;
        Result result;
    };
    explicit HttpPending(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool done() const { return state_->done; }
    const Result& result() const { return state_->result; }

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(Routine::Handle awaiting) noexcept {
        RoutineAwaiter wait{RoutineWait::Until, 0.0, [state = state_] { return state->done; }};
        wait.await_suspend(awaiting);
    }
    Result await_resume() const { return state_->result; }

  private:
    std::shared_ptr<State> state_;
};

// The transport and the decoder are the host's services (HttpBackend, ImageDecoder); without them
// every request is a network error and every downloaded picture bad content.
class HttpClient : public WorldSystem {
  public:
    explicit HttpClient(World& world);
    ~HttpClient() override;

    void setOptions(const HttpOptions& options) { options_ = options; }
    const HttpOptions& options() const { return options_; }
    HttpPending<HttpTextResult> getText(std::string url);
    HttpPending<HttpImageResult> getImage(std::string url);
    HttpPending<HttpTextResult> post(std::string url, std::string body, std::string contentType);

    std::size_t inFlight() const { return backend_->inFlight(); }
    // Blocks up to `milliseconds` for network activity; tools and tests call it between frames.
    void waitForActivity(int milliseconds) { backend_->waitForActivity(milliseconds); }

    void processInput() override { backend_->poll(); }

  private:
    HttpRequest requestFor(HttpMethod method, std::string url, std::size_t maxBytes) const;

    HttpOptions options_;
    std::shared_ptr<HttpBackend> backend_;
    std::shared_ptr<const ImageDecoder> decoder_;
};

}  // namespace sb

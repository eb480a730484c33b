// The transport under the HTTP client: starts requests and reports each one's end through a
// callback from poll(), on the caller's thread. A host provides it (engine/host/host_services.hpp):
// the native hosts libcurl's multi interface (engine_net_native), the web host the browser's fetch.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sb {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;                    // POST only
    std::string contentType;             // POST only
    std::size_t maxBytes = 1024 * 1024;  // a longer body ends the transfer with an error
    double connectTimeoutSeconds = 10.0;
    double transferTimeoutSeconds = 0.0;  // the whole request; 0 for no limit
    int maxRedirects = 5;
};

// How a request ended. Network covers everything below HTTP: refused or timed-out connections,
// unknown hosts, too many redirects, bodies over the size limit.
enum class HttpOutcome { Ok, NetworkError, HttpError, BadContent };

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    long status = 0;    // the HTTP status when one arrived
    std::string body;   // also kept for HTTP errors
    std::string error;  // empty for Ok
};

class HttpBackend {
  public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpBackend() = default;
    // Accepts only http and https addresses; others end at the next poll with a network error.
    virtual void start(HttpRequest request, Done done) = 0;
    // Advances every transfer without blocking and runs the callbacks of those that ended.
    virtual void poll() = 0;
    // Blocks up to `milliseconds` until a transfer has something to do (tools and tests).
    virtual void waitForActivity(int milliseconds) = 0;
    virtual std::size_t inFlight() const = 0;
};

// What a host without HTTP gets: every request ends at the next poll with a network error.
class UnavailableHttpBackend : public HttpBackend {
  public:
    void start(HttpRequest request, Done done) override;
    void poll() override;
    void waitForActivity(int milliseconds) override { (void)milliseconds; }
    std::size_t inFlight() const override { return waiting_.size(); }

  private:
    std::vector<std::pair<Done, std::string>> waiting_;  // (callback, address)
};

}  // namespace sb

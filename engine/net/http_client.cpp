/*
 * Turns each request into a backend transfer plus a small state shared by the transfer's callback
 * and the HttpPending handed back. The backend runs the callback from poll(), which processInput()
 * calls; the callback fills the state, and whoever awaits it then finds it done. Pictures take one
 * more step, through the decoder, inside that same callback.
 */
#include "engine/net/http_client.hpp"

#include "engine/core/trace.hpp"

namespace sb {

HttpClient::HttpClient(World& world)
    : backend_(world.serviceOr<HttpBackend>([] { return std::make_shared<UnavailableHttpBackend>(); })),
      decoder_(world.serviceOr<ImageDecoder>([] { return std::make_shared<NoImageDecoder>(); })) {}

HttpClient::~HttpClient() = default;

// Copies the options as they are now, so a later setOptions() affects only requests started after
// it.
HttpRequest HttpClient::requestFor(HttpMethod method, std::string url, std::size_t maxBytes) const {
    HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    r.maxBytes = maxBytes;
    r.connectTimeoutSeconds = options_.connectTimeoutSeconds;
    r.transferTimeoutSeconds = options_.transferTimeoutSeconds;
    r.maxRedirects = options_.maxRedirects;
    return r;
}

HttpPending<HttpTextResult> HttpClient::getText(std::string url) {
    // Owned by both the callback and the returned HttpPending, so a caller may drop the latter and
    // the callback still has somewhere to write.
    auto state = std::make_shared<HttpPending<HttpTextResult>::State>();
    if (Trace::on()) Trace::write("http", "", "GET", url);
    backend_->start(
        requestFor(HttpMethod::Get, std::move(url), options_.maxTextBytes), [state](HttpResponse r) {
            state->result = HttpTextResult{r.outcome, r.status, std::move(r.body), std::move(r.error)};
            state->done = true;
        });
    return HttpPending<HttpTextResult>(state);
}

HttpPending<HttpImageResult> HttpClient::getImage(std::string url) {
    auto state = std::make_shared<HttpPending<HttpImageResult>::State>();
    if (Trace::on()) Trace::write("http", "", "GET image", url);
    // The callback shares the decoder, so replacing the decoder never leaves it dangling.
    std::shared_ptr<const ImageDecoder> decoder = decoder_;
    // Copied before url is moved into the request; it names the asset and appears in the error
    // text.
    std::string name = url;
    backend_->start(requestFor(HttpMethod::Get, std::move(url), options_.maxImageBytes),
                    [state, decoder, name](HttpResponse r) {
                        HttpImageResult& out = state->result;
                        out.outcome = r.outcome;
                        out.status = r.status;
                        out.error = std::move(r.error);
                        // Only an Ok body is decoded; the body of an HTTP error is dropped here,
                        // unlike in getText().
                        if (r.outcome == HttpOutcome::Ok) {
                            const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
                            ImageDecodeResult decoded = decoder->decode({bytes, r.body.size()});
                            if (decoded.image) {
                                out.image = Asset<ImageData>(name, std::move(decoded.image));
                            } else {
                                // The status stays as it arrived, so a 200 reply carrying a web
                                // page ends as BadContent with status 200.
                                out.outcome = HttpOutcome::BadContent;
                                out.error = "image from " + name + ": " + decoded.error;
                            }
                        }
                        state->done = true;
                    });
    return HttpPending<HttpImageResult>(state);
}

HttpPending<HttpTextResult> HttpClient::post(std::string url, std::string body, std::string contentType) {
    auto state = std::make_shared<HttpPending<HttpTextResult>::State>();
    // The byte limit applies to the reply, not to the body being sent.
    HttpRequest r = requestFor(HttpMethod::Post, std::move(url), options_.maxTextBytes);
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    backend_->start(std::move(r), [state](HttpResponse response) {
        state->result = HttpTextResult{response.outcome, response.status, std::move(response.body),
                                       std::move(response.error)};
        state->done = true;
    });
    return HttpPending<HttpTextResult>(state);
}

void UnavailableHttpBackend::start(HttpRequest request, Done done) {
    waiting_.emplace_back(std::move(done), std::move(request.url));
}

void UnavailableHttpBackend::poll() {
    // The list is taken out first because a callback may call start() again, which would grow the
    // vector under the loop; such a request waits for the next poll.
    auto ended = std::move(waiting_);
    waiting_.clear();
    for (auto& [done, url] : ended) {
        HttpResponse response;
        response.outcome = HttpOutcome::NetworkError;
        response.error = url + ": this host has no HTTP service";
        done(std::move(response));
    }
}

}  // namespace sb

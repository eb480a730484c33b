/*
 * Runs HTTP requests side by side on one thread through libcurl's multi interface. start sets up a
 * transfer and returns at once; the transfers then advance only while poll is called, and
 * waitForActivity lets the caller sleep between polls. A request that cannot be started waits in a
 * list of refusals, so its failure arrives through poll like any other result. poll gathers
 * everything that has finished, frees its handles, and only then runs the callbacks.
 */
#include "engine/net/curl_http_backend.hpp"

#include <cstdlib>
#include <map>
#include <vector>

#include <curl/curl.h>

namespace sb {

namespace {

void initCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// Loopback traffic never goes through a proxy, whatever the environment says.
std::string noProxyList() {
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v != nullptr && v[0] != '\0') list += std::string(",") + v;
    }
    return list;
}

// One request under way. libcurl holds raw pointers to this object and its error buffer, so it
// must keep its address until the easy handle is released.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpBackend::Done done;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly maxBytes passes: with a limit of 1000 and 900 bytes held, 100 more are
    // kept and 101 abort.
    if (t->body.size() + n > t->request.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

class CurlHttpBackend : public HttpBackend {
  public:
    CurlHttpBackend() : multi_((initCurlOnce(), curl_multi_init())), noProxy_(noProxyList()) {}
    ~CurlHttpBackend() override {
        // Each easy handle leaves the multi handle before either is cleaned up, the order libcurl
        // asks for. Callbacks of unfinished requests are dropped without being called.
        for (auto& [easy, t] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            release(*t);
        }
        curl_multi_cleanup(multi_);
    }

    void start(HttpRequest request, Done done) override {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->done = std::move(done);
        t->easy = curl_easy_init();
        if (t->easy == nullptr || multi_ == nullptr) {
            // Kept for the next poll, so done is never called from inside start.
            refused_.push_back({std::move(t->done), "the HTTP library could not start a request"});
            return;
        }
        configure(*t);
        if (curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
            refused_.push_back({std::move(t->done), "the HTTP library refused the request"});
            release(*t);
            return;
        }
        CURL* easy = t->easy;
        transfers_.emplace(easy, std::move(t));
    }

    void poll() override {
        std::vector<std::pair<Done, HttpResponse>> finished;
        for (auto& [done, why] : refused_)
            finished.emplace_back(std::move(done), HttpResponse{HttpOutcome::NetworkError, 0, {}, why});
        refused_.clear();
        if (!transfers_.empty()) {
            int running = 0;
            // Moves every transfer on as far as it can go now, without waiting for the network.
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = transfers_.find(msg->easy_handle);
                if (it == transfers_.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                transfers_.erase(it);
                curl_multi_remove_handle(multi_, t->easy);
                finished.emplace_back(std::move(t->done), responseOf(*t, msg->data.result));
                // Comes after responseOf, which still asks the easy handle for the status code.
                release(*t);
            }
        }
        // Callbacks run after the bookkeeping, so they may start new requests.
        for (auto& [done, response] : finished)
            if (done) done(std::move(response));
    }

    void waitForActivity(int milliseconds) override {
        // A refusal is a result that poll can deliver at once, so waiting would only delay it.
        if (transfers_.empty() || !refused_.empty()) return;
        curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
    }

    // Refusals count until poll takes them, so a caller that polls down to zero still hears of
    // them.
    std::size_t inFlight() const override { return transfers_.size() + refused_.size(); }

  private:
    void configure(Transfer& t) {
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects get the same limit, so a server cannot send the request on to another scheme
        // such as file.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects));
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy_.c_str());
        curl_easy_setopt(e, CURLOPT_USERAGENT, "streetbrawl");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutSeconds * 1000.0));
        // 2.5 s becomes 2500 ms; zero or less leaves libcurl's default, which is no limit on the
        // whole transfer.
        if (r.transferTimeoutSeconds > 0.0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.transferTimeoutSeconds * 1000.0));
        // Turns down a response whose announced size is over the limit; collect counts the bytes
        // when no size is announced.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (r.method == HttpMethod::Post) {
            // The size must be set first: COPYPOSTFIELDS copies at once and would otherwise stop
            // at the body's first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            if (!r.contentType.empty()) {
                t.headers = curl_slist_append(t.headers, ("Content-Type: " + r.contentType).c_str());
                // libcurl does not copy the list, so it stays in the Transfer until release.
                curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
            }
        }
    }

    static HttpResponse responseOf(Transfer& t, CURLcode code) {
        HttpResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        const std::string limit = std::to_string(t.request.maxBytes);
        // Tested first, because an abort by collect arrives as a plain write error that would not
        // mention the limit.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.outcome = HttpOutcome::NetworkError;
            r.error = "response from " + t.request.url + " is larger than the limit of " + limit + " bytes";
        } else if (code != CURLE_OK) {
            r.outcome = HttpOutcome::NetworkError;
            r.error = std::string(curl_easy_strerror(code));
            if (t.errorText[0] != '\0') r.error += ": " + std::string(t.errorText);
        } else if (r.status >= 400) {
            r.outcome = HttpOutcome::HttpError;
            r.error = "HTTP " + std::to_string(r.status) + " from " + t.request.url;
        } else {
            r.outcome = HttpOutcome::Ok;
        }
        r.body = std::move(t.body);
        // A 404 keeps its body for the caller, but what arrived before a network error may be
        // partial and is dropped.
        if (r.outcome == HttpOutcome::NetworkError) r.body.clear();
        return r;
    }

    static void release(Transfer& t) {
        // The easy handle goes first because it refers to the header list; both calls accept null,
        // as for a request without headers.
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    CURLM* multi_;
    std::string noProxy_;
    // Keyed by easy handle, which is how libcurl names a finished transfer.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Done, std::string>> refused_;
};

}  // namespace

std::unique_ptr<HttpBackend> makeCurlHttpBackend() {
    return std::make_unique<CurlHttpBackend>();
}

}  // namespace sb

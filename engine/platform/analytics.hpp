// The analytics service: named events with parameters. The default sink appends one JSON line per
// event ({"time", "name", "params"}) to analytics.jsonl in the data folder and, when a collector
// address is configured, POSTs the same line to it; a line the collector did not take waits in
// analytics.unsent.jsonl and is POSTed again at the next start. Nothing the game does depends on
// whether an event arrived.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/net/http_client.hpp"

namespace sb {

struct AnalyticsEvent {
    std::string name;
    nlohmann::json params = nlohmann::json::object();  // parameter name to int, float or text
    std::string utcTime;                               // "2026-12-23T01:02:03Z"
};

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void send(const AnalyticsEvent& event) = 0;
    virtual void endFrame() {}
};

class JsonLinesAnalyticsSink : public AnalyticsSink {
  public:
    // `collector` empty: file only.
    JsonLinesAnalyticsSink(std::filesystem::path file, std::string collector, HttpClient& http);
    void send(const AnalyticsEvent& event) override;
    void endFrame() override;

    static std::string lineOf(const AnalyticsEvent& event);

  private:
    struct Post {
        HttpPending<HttpTextResult> pending;
        std::string line;
    };
    std::filesystem::path unsentFile() const;
    void post(std::string line);

    std::filesystem::path file_;
    std::string collector_;
    HttpClient& http_;
    std::vector<Post> posts_;
    bool reportedFileFailure_ = false;
    bool reportedPostFailure_ = false;
};

enum class StoreType { SoftCurrency, HardCurrency, Premium };

class Analytics : public WorldSystem {
  public:
    // The standard store-opened event's name and parameter, as this service writes them.
    static constexpr const char* kStoreOpened = "store_opened";

    explicit Analytics(World& world);

    void logEvent(std::string name, nlohmann::json params = nlohmann::json::object());
    void logStoreOpened(StoreType type);

    void useSink(std::unique_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }
    // Every event of this run, in order.
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }

    void endFrame() override { sink_->endFrame(); }

  private:
    std::unique_ptr<AnalyticsSink> sink_;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace sb

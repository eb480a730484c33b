/*
 * Stamps events with the UTC time, traces them, hands them to a sink and keeps them in memory.
 * Everything goes through logEvent(), including the store event. The JSON lines sink writes to
 * disk at once but only starts the POST there; endFrame() looks at the outcome later. File and
 * collector failures are each logged once per sink, so a lasting fault does not flood the log.
 */
#include "engine/platform/analytics.hpp"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/data_folder.hpp"

namespace sb {

namespace {

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    // The result is 20 characters plus the terminator, well within the buffer.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

const char* storeTypeName(StoreType type) {
    switch (type) {
        case StoreType::SoftCurrency:
            return "soft";
        case StoreType::HardCurrency:
            return "hard";
        case StoreType::Premium:
            return "premium";
    }
    return "soft";
}

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, std::string collector,
                                               HttpClient& http)
    : file_(std::move(file)), collector_(std::move(collector)), http_(http) {}

std::string JsonLinesAnalyticsSink::lineOf(const AnalyticsEvent& event) {
    nlohmann::json line = {{"time", event.utcTime}, {"event", event.name}, {"params", event.params}};
    // Indent -1 keeps the event on one line, with line breaks inside strings escaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::send(const AnalyticsEvent& event) {
    const std::string line = lineOf(event);
    std::error_code ec;
    // The error code is not examined: if the folder is missing, opening the file fails and the
    // check below reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    // Tested after the flush, because a buffered write can fail only at that point.
    if (!out && !reportedFileFailure_) {
        Log::warning("ANALYTICS", "cannot append to " + file_.string() + "; events are not kept on disk");
        reportedFileFailure_ = true;
    }
    if (!collector_.empty()) posts_.push_back(http_.post(collector_, line, "application/json"));
}

void JsonLinesAnalyticsSink::endFrame() {
    std::erase_if(posts_, [this](const HttpPending<HttpTextResult>& p) {
        // Returning false keeps a request that is still under way. Finished ones are dropped
        // whether or not they succeeded, so nothing is sent again.
        if (!p.done()) return false;
        if (!p.result().ok() && !reportedPostFailure_) {
            Log::warning("ANALYTICS",
                         "collector " + collector_ + " did not take an event: " + p.result().error);
            reportedPostFailure_ = true;
        }
        return true;
    });
}

Analytics::Analytics(World& world) {
    std::string collector = world.system<Settings>().text("analytics_collector");
    sink_ = std::make_unique<JsonLinesAnalyticsSink>(dataFolder() / "analytics.jsonl", std::move(collector),
                                                     world.system<HttpClient>());
}

void Analytics::logEvent(std::string name, nlohmann::json params) {
    // Null, an array or a plain value becomes an empty object, so sinks and the trace always get
    // an object.
    if (!params.is_object()) params = nlohmann::json::object();
    AnalyticsEvent event{std::move(name), std::move(params), utcNow()};
    if (Trace::on()) Trace::write("analytics", "", event.name, event.params);
    sink_->send(event);
    // The move has to come last, after the trace and the sink have read the event.
    sent_.push_back(std::move(event));
}

void Analytics::logStoreOpened(StoreType type) {
    logEvent(kStoreOpened, {{"store_type", storeTypeName(type)}});
}

}  // namespace sb

/*
 * Stamps each event with the UTC time, hands it to the current sink and keeps it in memory for the
 * rest of the run. The JSON-lines sink appends the line to disk and, with a collector set, also
 * starts a POST. The outcome of that POST is looked at only in endFrame, which drops delivered
 * lines and moves failed ones to the unsent file. The next sink constructed with a collector reads
 * that file back and posts its lines again.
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
    : file_(std::move(file)), collector_(std::move(collector)), http_(http) {
    if (collector_.empty()) return;
    // The lines an earlier run could not deliver go first; those that fail again are kept again.
    const std::filesystem::path unsent = unsentFile();
    std::ifstream in(unsent, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(std::move(line));
    in.close();
    if (lines.empty()) return;
    std::error_code ec;
    // The file goes before the posts start because endFrame appends failures to this same path.
    // Old lines left in it would be posted a second time at the next start.
    std::filesystem::remove(unsent, ec);
    for (std::string& line : lines) post(std::move(line));
}

std::filesystem::path JsonLinesAnalyticsSink::unsentFile() const {
    return file_.parent_path() / "analytics.unsent.jsonl";
}

void JsonLinesAnalyticsSink::post(std::string line) {
    HttpPending<HttpTextResult> pending = http_.post(collector_, line, "application/json");
    // The text is moved only after the request has been made from it, and it stays with the
    // pending result so that endFrame can write it out if the POST fails.
    posts_.push_back({std::move(pending), std::move(line)});
}

std::string JsonLinesAnalyticsSink::lineOf(const AnalyticsEvent& event) {
    nlohmann::json line = {{"time", event.utcTime}, {"name", event.name}, {"params", event.params}};
    // Indent -1 keeps the object on one line, as a file read back with getline needs. The replace
    // handler swaps invalid UTF-8 for U+FFFD, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::send(const AnalyticsEvent& event) {
    const std::string line = lineOf(event);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    // Checked after the flush, so a failed open and a failed write both show here. The flag limits
    // the warning to one per sink.
    if (!out && !reportedFileFailure_) {
        Log::warning("ANALYTICS", "cannot append to " + file_.string() + "; events are not kept on disk");
        reportedFileFailure_ = true;
    }
    if (!collector_.empty()) post(line);
}

void JsonLinesAnalyticsSink::endFrame() {
    std::erase_if(posts_, [this](const Post& p) {
        // Returning false keeps an unfinished request for a later frame. A finished one is erased
        // whether it succeeded or not.
        if (!p.pending.done()) return false;
        if (p.pending.result().ok()) return true;
        if (!reportedPostFailure_) {
            Log::warning("ANALYTICS", "collector " + collector_ + " did not take an event: " +
                                          p.pending.result().error + "; it is sent again at the next start");
            reportedPostFailure_ = true;
        }
        std::ofstream(unsentFile(), std::ios::app | std::ios::binary) << p.line << '\n';
        return true;
    });
}

Analytics::Analytics(World& world) {
    std::string collector = world.system<Settings>().text("analytics_collector");
    sink_ = std::make_unique<JsonLinesAnalyticsSink>(dataFolder() / "analytics.jsonl", std::move(collector),
                                                     world.system<HttpClient>());
}

void Analytics::logEvent(std::string name, nlohmann::json params) {
    // The params value in a written line is thus always a JSON object: an array such as [1, 2]
    // becomes {}.
    if (!params.is_object()) params = nlohmann::json::object();
    AnalyticsEvent event{std::move(name), std::move(params), utcNow()};
    if (Trace::on()) Trace::write("analytics", "", event.name, event.params);
    sink_->send(event);
    // Moved last, since the trace and the sink both read the event first.
    sent_.push_back(std::move(event));
}

void Analytics::logStoreOpened(StoreType type) {
    logEvent(kStoreOpened, {{"store_type", storeTypeName(type)}});
}

}  // namespace sb

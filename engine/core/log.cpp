/*
 * Sends each log line to stderr, subject to a level threshold, and to every attached sink,
 * whatever its level. All calls share one process-wide state holding the threshold, the off switch
 * and the sinks. LogCapture is a sink that registers itself on construction and stores what it
 * hears.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace sb {
namespace {

struct LogState {
    LogLevel consoleLevel = LogLevel::Warning;
    // A separate flag, because even the highest threshold would still let errors through.
    bool consoleOff = false;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view module, std::string_view text) {
    LogState& s = state();
    if (!s.consoleOff && level >= s.consoleLevel) {
        if (module.empty()) {
            std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level).data(), static_cast<int>(text.size()),
                         text.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s: %.*s\n", logLevelName(level).data(),
                         static_cast<int>(module.size()), module.data(), static_cast<int>(text.size()),
                         text.data());
        }
    }
    // Skips building the line's strings when nobody listens.
    if (s.sinks.empty()) return;
    LogLine line{level, std::string(module), std::string(text)};
    // A sink may remove itself while being called, so walk a copy.
    auto sinks = s.sinks;
    // Sinks added or removed during this walk take effect from the next line.
    for (auto& [id, sink] : sinks) sink(line);
}

void Log::setConsoleLevel(LogLevel level) {
    state().consoleLevel = level;
    state().consoleOff = false;
}

void Log::turnConsoleOff() {
    state().consoleOff = true;
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids count up from 1 and are not reused, so removing an id twice does nothing the second
    // time.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds this object's address, so the destructor must detach it before lines_ goes away.
LogCapture::LogCapture() : sink_(Log::addSink([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() {
    Log::removeSink(sink_);
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

bool LogCapture::containsFragment(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

// Counts whole-text matches only: "hit" does not count a line reading "hit wall".
size_t LogCapture::count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace sb

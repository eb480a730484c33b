/*
 * Turns events into JSON objects and hands them to one process-wide sink, which is a file stream
 * or a supplied function. Opening, replacing and closing change the sink and the active flag
 * together. While a sink is set, log lines also arrive as events of kind "log", through a log sink
 * that stays registered until close().
 */
#include "engine/core/trace.hpp"

#include <fstream>
#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"

namespace sb {
namespace {

struct TraceState {
    Trace::Sink sink;
    std::unique_ptr<std::ofstream> file;
    const Clock* clock = nullptr;
    int logSink = 0;
    // Set while a log line is being traced, so logging done by the sink itself does not recurse.
    bool writingLog = false;
};

TraceState& state() {
    static TraceState s;
    return s;
}

void attachLog() {
    TraceState& s = state();
    // A nonzero id means already registered; registering again would trace each log line twice.
    if (s.logSink) return;
    s.logSink = Log::addSink([](const LogLine& line) {
        TraceState& st = state();
        if (st.writingLog) return;
        st.writingLog = true;
        Trace::write("log", line.module, std::string(logLevelName(line.level)), line.text);
        st.writingLog = false;
    });
}

}  // namespace

bool Trace::open(const std::filesystem::path& file) {
    auto out = std::make_unique<std::ofstream>(file, std::ios::trunc);
    // Returns before any state changes, so a failed open leaves the earlier sink working.
    if (!*out) return false;
    TraceState& s = state();
    s.file = std::move(out);
    std::ofstream* f = s.file.get();
    // Captures a raw pointer to the stream owned by the state, so the sink must not be used after
    // that file is reset.
    s.sink = [f](const nlohmann::json& line) { *f << line.dump() << '\n'; };
    active_ = true;
    attachLog();
    return true;
}

void Trace::setSink(Sink sink) {
    TraceState& s = state();
    s.file.reset();
    s.sink = std::move(sink);
    // An empty function switches tracing off.
    active_ = static_cast<bool>(s.sink);
    if (active_) attachLog();
}

void Trace::close() {
    TraceState& s = state();
    if (s.file) s.file->flush();
    s.file.reset();
    s.sink = nullptr;
    active_ = false;
    if (s.logSink) {
        Log::removeSink(s.logSink);
        s.logSink = 0;
    }
}

void Trace::setClock(const Clock* clock) {
    state().clock = clock;
}

void Trace::write(std::string_view kind, std::string_view object, std::string_view name,
                  const nlohmann::json& arg) {
    TraceState& s = state();
    if (!active_ || !s.sink) return;
    nlohmann::json line;
    const Clock* c = s.clock;
    line["frame"] = c ? c->frameCount : 0;
    line["t"] = c ? c->gameTime : 0.0;
    line["rt"] = c ? c->realTime : 0.0;
    line["kind"] = kind;
    line["object"] = object;
    line["name"] = name;
    line["arg"] = arg;
    s.sink(line);
}

}  // namespace sb

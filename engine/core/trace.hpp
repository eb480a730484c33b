// The trace: one JSON line per observable event ({"frame", "t", "rt", "kind", "object", "name",
// "arg"}), written when a trace file is open. Callers test Trace::on() first, so it costs nothing off.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace sb {

struct Clock;

class Trace {
  public:
    using Sink = std::function<void(const nlohmann::json& line)>;

    static bool on() { return active_; }
    // Opens a trace file (replacing any earlier sink); false when it cannot be written.
    static bool open(const std::filesystem::path& file);
    // Sends lines to a function instead (tests).
    static void setSink(Sink sink);
    static void close();
    static void setClock(const Clock* clock);
    static void write(std::string_view kind, std::string_view object, std::string_view name,
                      const nlohmann::json& arg = nullptr);

  private:
    static inline bool active_ = false;
};

}  // namespace sb

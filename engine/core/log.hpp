// Engine log: levelled lines with a module tag ("PHYS", "NET", ...; empty for the game's own texts).
// Lines go to stderr (warnings and errors by default) and to every attached sink; tests attach a
// LogCapture and assert on exact texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string module;  // "" for game texts
    std::string text;
    bool operator==(const LogLine&) const = default;
};

std::string_view logLevelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void write(LogLevel level, std::string_view module, std::string_view text);
    static void debug(std::string_view module, std::string_view text) {
        write(LogLevel::Debug, module, text);
    }
    static void info(std::string_view module, std::string_view text) { write(LogLevel::Info, module, text); }
    static void warning(std::string_view module, std::string_view text) {
        write(LogLevel::Warning, module, text);
    }
    static void error(std::string_view module, std::string_view text) {
        write(LogLevel::Error, module, text);
    }

    // Lines at or above this level are printed on stderr.
    static void setConsoleLevel(LogLevel level);
    // Nothing is printed on stderr until the next setConsoleLevel (sinks still get every line): for
    // programs that feed the engine millions of bad inputs on purpose.
    static void turnConsoleOff();
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when a line with exactly this text was written (any level, any module).
    bool contains(std::string_view text) const;
    // True when some line's text contains the fragment.
    bool containsFragment(std::string_view fragment) const;
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    int sink_;
};

}  // namespace sb

#pragma once
// Log: the engine's three-level log (information, warning, error).
//
// Lines go to stderr by default. Tests install a capture sink to read what was logged; the
// sink receives every line, in order, on the main thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line as written to the log.
struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (default: Info, everything is written).
    static void SetMinimumLevel(LogLevel level);

    static const char* LevelName(LogLevel level);
};

// Captures every log line while alive and restores the previous sink afterwards.
// Also echoes nothing to stderr, so test output stays quiet unless a test fails.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when some line of this level contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace engine

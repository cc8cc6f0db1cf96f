/*
 * Drops lines below a minimum level and hands the rest to the installed sink or, when there is
 * none, to stderr. Sink and level live in function-local statics, so they exist from their first
 * use on, whatever the order of static initialization. LogCapture installs its own sink and puts
 * the former one back when destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "?";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// The level is tested before the sink is looked up, so a capture misses dropped lines too: with
// the minimum at Warning (1), Info (0) returns here.
void Log::Write(LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) {
        return;
    }
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    // A string_view need not end in a null character, so the precision limits what is read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                 text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& line : lines_) {
        n += line.level == level ? 1 : 0;
    }
    return n;
}

}  // namespace engine

/*
 * Passes each message to stderr if the echo flags allow it, to the bounded history, and to every
 * live capture. The level functions all go through Write, and the level affects only the echo, as
 * the stored lines carry no prefix. Captures form a linked list, newest first, that runs through
 * the capture objects themselves, so the log owns none of them.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace engine {

namespace {
struct LogState {
    std::deque<std::string> history;
    bool echo = true;
    bool echoDebug = false;
    LogCapture* capture = nullptr;
};

// Built on first use, so logging also works from static initialisers in other files.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug: ";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}
} // namespace

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // A debug line needs both flags, so turning echo off silences it even with echoDebug on.
    if (state.echo && (level != LogLevel::Debug || state.echoDebug)) {
        // The length is passed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    state.history.emplace_back(message);
    // Each call adds one line, so removing one is enough to keep the limit.
    if (state.history.size() > kHistory) {
        state.history.pop_front();
    }
    for (LogCapture* capture = state.capture; capture; capture = capture->previous_) {
        capture->lines_.emplace_back(message);
    }
}

std::vector<std::string> Log::Lines(std::size_t count) {
    const auto& history = State().history;
    // With 10 lines and a count of 3 this starts at 7; the test keeps the unsigned subtraction
    // from wrapping when fewer lines exist.
    const std::size_t first = history.size() > count ? history.size() - count : 0;
    return {history.begin() + static_cast<std::ptrdiff_t>(first), history.end()};
}

void Log::Clear() {
    State().history.clear();
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

void Log::SetEchoDebug(bool echo) {
    State().echoDebug = echo;
}

LogCapture::LogCapture() : previous_(State().capture) {
    State().capture = this;
}

LogCapture::~LogCapture() {
    // Captures nest like scopes; unlink this one wherever it sits.
    LogCapture** link = &State().capture;
    // Walks the pointers that lead to captures, not the captures, so the head and an inner link
    // are unlinked the same way.
    while (*link && *link != this) {
        link = &(*link)->previous_;
    }
    if (*link) {
        *link = previous_;
    }
}

bool LogCapture::Contains(std::string_view line) const {
    return Count(line) > 0;
}

// Counts lines equal to the whole text; a partial match does not count.
std::size_t LogCapture::Count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

} // namespace engine

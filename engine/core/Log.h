#pragma once
// The engine log: one plain line per message, written to stderr and kept in a
// bounded in-memory history that tests and the state dump read line by line.
// Debug lines go to the history alone unless their echo is asked for.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The last `count` lines, oldest first, without level prefixes.
    static std::vector<std::string> Lines(std::size_t count = 200);
    // Lines written since `Capture` began; for tests.
    static void Clear();
    // Echo to stderr (on by default; tests and headless runs may silence it).
    static void SetEcho(bool echo);
    // Echo debug lines too (off by default).
    static void SetEchoDebug(bool echo);

private:
    static constexpr std::size_t kHistory = 4096;
};

// Collects every line written while it is alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    std::size_t Count(std::string_view line) const;

private:
    friend class Log;
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

} // namespace engine

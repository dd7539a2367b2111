#pragma once
// The game's plain-text log: one line per message with its level, written to standard error and
// to any sinks that tests or tools attach.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class LogLevel
{
    // Below the console's default level: what a developer traces, never shown to a player.
    Debug,
    Info,
    Warning,
    Error,
};

class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Messages below this level are not printed to standard error (sinks still see them).
    static void SetConsoleLevel(LogLevel level);

    // Adds a sink and returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);

    // A value to quote inside a one-line message: at most most bytes of it (then "..."), with
    // control characters shown as '?' so that it never breaks the line.
    static std::string Excerpt(std::string_view value, size_t most = 40);
};

// Collects every message written while it lives; used by tests to check exact log texts.
class LogCapture
{
public:
    struct Entry
    {
        LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_Entries; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_Entries.clear(); }

private:
    std::vector<Entry> m_Entries;
    int m_SinkId;
};

} // namespace Engine

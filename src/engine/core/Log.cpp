/*
 * Prints each message to standard error if its level is high enough, then hands it to the attached
 * sinks. One mutex guards the level, the sink list and the ids, and it stays locked while sinks
 * run, so a sink must not call Write, SetConsoleLevel, AddSink or RemoveSink. LogCapture is such a
 * sink, attached from its construction to its destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine
{
namespace
{
struct LogState
{
    std::mutex Mutex;
    LogLevel ConsoleLevel = LogLevel::Info;
    std::vector<std::pair<int, Log::Sink>> Sinks;
    int NextId = 1;
};

// Built on first use, so code that runs during static initialisation can already log.
LogState& State()
{
    static LogState state;
    return state;
}
} // namespace

const char* Log::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    if (level >= state.ConsoleLevel)
    {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    for (auto& [id, sink] : state.Sinks)
    {
        sink(level, message);
    }
}

void Log::SetConsoleLevel(LogLevel level)
{
    std::lock_guard lock(State().Mutex);
    State().ConsoleLevel = level;
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    int id = state.NextId++;
    state.Sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    std::erase_if(state.Sinks, [id](const auto& entry) { return entry.first == id; });
}

std::string Log::Excerpt(std::string_view value, size_t most)
{
    const bool cut = value.size() > most;
    std::string text(value.substr(0, most));
    for (char& c : text)
    {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        {
            c = '?';
        }
    }
    return cut ? text + "..." : text;
}

// m_Entries is declared before m_SinkId, so the vector exists before the sink can receive a
// message.
LogCapture::LogCapture()
    : m_SinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
          m_Entries.push_back({level, std::string(text)});
      }))
{
}

LogCapture::~LogCapture()
{
    // Waits for a Write in progress on another thread, so no message reaches the entries once they
    // are being destroyed.
    Log::RemoveSink(m_SinkId);
}

bool LogCapture::Contains(std::string_view fragment) const
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.Text.find(fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const
{
    int count = 0;
    for (const Entry& entry : m_Entries)
    {
        count += entry.Level == level ? 1 : 0;
    }
    return count;
}

} // namespace Engine

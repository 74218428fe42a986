#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fern::engine {

/// The engine's log: three levels, developer-facing English messages.
/// Output goes to standard error unless a LogCapture is active or the log is silenced.
class Log {
public:
    enum class Level { Info = 0, Warning = 1, Error = 2 };

    struct Entry {
        Level level;
        std::string message;
    };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    /// Messages below this level are not printed (they still reach captures).
    static void SetPrintLevel(Level level);
    static Level PrintLevel();
};

/// Collects every log entry written while it lives; captures nest (the innermost collects).
/// Entries are not printed while a capture is active, so tests of error paths stay quiet.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Log::Entry>& Entries() const { return entries; }
    /// True when an entry of the level contains the text.
    bool Contains(Log::Level level, std::string_view text) const;
    /// True when any entry contains the text.
    bool Contains(std::string_view text) const;
    int Count(Log::Level level) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<Log::Entry> entries;
    LogCapture* outer = nullptr;
};

} // namespace fern::engine

/*
 * Sends each message to the innermost live LogCapture or, when there is none, to standard error if
 * its level reaches the print threshold. Info, Warning and Error all go through Write, which reads
 * two variables shared by the whole file: the current capture and the threshold. Captures form a
 * stack through their outer pointers, so they must be destroyed in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace fern::engine {

namespace {
LogCapture* activeCapture = nullptr;
Log::Level printLevel = Log::Level::Info;

const char* LevelName(Log::Level level) {
    switch (level) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::Write(Level level, std::string_view message) {
    if (activeCapture) {
        activeCapture->entries.push_back({level, std::string(message)});
        return;
    }
    // Levels compare by enum value: with Warning (1) set, Info (0) is dropped.
    if (level < printLevel) return;
    // A string_view need not end in a zero byte, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetPrintLevel(Level level) { printLevel = level; }
Log::Level Log::PrintLevel() { return printLevel; }

LogCapture::LogCapture() : outer(activeCapture) { activeCapture = this; }
LogCapture::~LogCapture() { activeCapture = outer; }

bool LogCapture::Contains(Log::Level level, std::string_view text) const {
    for (const auto& e : entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(Log::Level level) const {
    int n = 0;
    for (const auto& e : entries)
        if (e.level == level) ++n;
    return n;
}

} // namespace fern::engine

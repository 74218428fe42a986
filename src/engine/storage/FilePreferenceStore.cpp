#include "engine/storage/FilePreferenceStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <variant>

namespace fern::engine {

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

std::string Quoted(const fs::path& path) { return '\'' + path.string() + '\''; }

struct Missing {};
struct Unreadable {
    std::string reason;
};
struct Readable {
    Values values;
    std::string text;
};
using ReadResult = std::variant<Missing, Unreadable, Readable>;

ReadResult ReadValues(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Missing{};
        return Unreadable{std::error_code(errno, std::generic_category()).message()};
    }
    std::string text;
    char buffer[65536];
    int readError = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) readError = errno;
        if (count <= 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    if (readError) return Unreadable{std::error_code(readError, std::generic_category()).message()};

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return Unreadable{text.empty() ? std::string("the file is empty") : std::string("not valid JSON: ") + e.what()};
    }
    if (!document.is_object()) return Unreadable{"not a JSON object"};
    Values values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) return Unreadable{"the value of '" + key + "' is not a string"};
        values.emplace(key, value.get<std::string>());
    }
    return Readable{std::move(values), std::move(text)};
}

std::string CorruptSuffix() {
    const DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return stamp;
}

} // namespace

FilePreferenceStore::FilePreferenceStore(fs::path path) : path(std::move(path)) {
    AtomicFile::RemoveStaleTemporaries(this->path);
    Load();
}

void FilePreferenceStore::Load() {
    ReadResult main = ReadValues(path);
    if (auto* loaded = std::get_if<Readable>(&main)) {
        values = std::move(loaded->values);
        return;
    }
    if (std::holds_alternative<Missing>(main)) return;

    // Keep the unreadable file for whoever wants to look at it; the next Flush must not replace it.
    std::string message = "Preference file " + Quoted(path) + " could not be read (" +
                          std::get<Unreadable>(main).reason + ")";
    try {
        message += "; moved it to " + Quoted(AtomicFile::MoveAside(path, CorruptSuffix()));
    } catch (const std::exception& e) {
        unmovableFiles.push_back(path);
        message += std::string(" and could not be moved aside (") + e.what() + "); it will not be overwritten";
    }

    const fs::path backup = AtomicFile::BackupPath(path);
    ReadResult previous = ReadValues(backup);
    if (auto* loaded = std::get_if<Readable>(&previous)) {
        values = std::move(loaded->values);
        message += "; restored the previous generation from " + Quoted(backup);
        // Put the backup's bytes back as the main file at once: until then a restart would find
        // no main file, start empty, and two flushes later the backup would be overwritten too.
        if (unmovableFiles.empty()) {
            try {
                AtomicFile::Write(path, loaded->text, false);
            } catch (const std::exception& e) {
                isDirty = true; // the next Flush tries again
                message += std::string(" (writing it back failed: ") + e.what() + ")";
            }
        } else {
            isDirty = true;
        }
    } else if (std::holds_alternative<Missing>(previous)) {
        message += "; there is no backup " + Quoted(backup) + ", starting with empty preferences";
    } else {
        message += "; the backup " + Quoted(backup) + " could not be read either (" +
                   std::get<Unreadable>(previous).reason + ")";
        try {
            message += " and was moved to " + Quoted(AtomicFile::MoveAside(backup, CorruptSuffix()));
        } catch (const std::exception& e) {
            unmovableFiles.push_back(backup);
            message += std::string(" and could not be moved aside (") + e.what() + ")";
        }
        message += "; starting with empty preferences";
    }
    Log::Error(message);
}

bool FilePreferenceStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

std::string FilePreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    RequireText(key, value);
    auto [position, isNew] = values.try_emplace(key, value);
    if (isNew) {
        isDirty = true;
    } else if (position->second != value) {
        position->second = value;
        isDirty = true;
    }
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key) != 0) isDirty = true;
}

void FilePreferenceStore::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    isDirty = true;
}

std::vector<std::string> FilePreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

bool FilePreferenceStore::Flush() {
    if (!isDirty) return true;
    std::string failure;
    // Once someone has moved such a file away it is safe to write again.
    std::erase_if(unmovableFiles, [](const fs::path& file) {
        struct stat existing;
        return ::lstat(file.c_str(), &existing) != 0;
    });
    if (!unmovableFiles.empty())
        failure = "could not save preferences to " + Quoted(path) + ": the unreadable file " +
                  Quoted(unmovableFiles.front()) +
                  " could not be moved aside and would be overwritten; move or repair it";
    if (failure.empty()) {
        try {
            const nlohmann::json document(values);
            AtomicFile::Write(path, document.dump(2) + "\n");
        } catch (const std::exception& e) {
            failure = "could not save preferences to " + Quoted(path) + ": " + e.what() +
                      " (the previous file is unchanged; the values are kept in memory and saved at the next flush)";
        }
    }
    if (!failure.empty()) {
        if (failure != lastFlushError) Log::Error(failure);
        lastFlushError = failure;
        return false;
    }
    isDirty = false;
    if (!lastFlushError.empty()) Log::Info("preferences saved to " + Quoted(path) + " again");
    lastFlushError.clear();
    return true;
}

} // namespace fern::engine

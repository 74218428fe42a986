#include "engine/storage/FilePreferenceStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/assets/JsonFiles.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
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
/// The file is there but could not be read: a problem of the system, not of its content.
struct CannotRead {
    std::string reason;
};
/// The content was read and is not a preference document.
struct Corrupt {
    std::string reason;
};
struct Readable {
    Values values;
    // The bytes as read, so Load can put a backup back exactly as it was instead of formatting it
    // anew.
    std::string text;
};
using ReadResult = std::variant<Missing, CannotRead, Corrupt, Readable>;

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

Corrupt CorruptContent(const std::string& text) {
    if (text.empty()) return {"the file is empty"};
    const std::string detail = JsonParseErrorDetail(text);
    return {"not valid JSON" + (detail.empty() ? std::string() : detail)};
}

ReadResult ReadValues(const fs::path& path) {
    // Non-blocking: opening a named pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Missing{};
        return CannotRead{Reason(errno)};
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return CannotRead{Reason(error)};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return CannotRead{KindOfFile(info.st_mode)};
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
    if (readError) return CannotRead{Reason(readError)};

    // A key given twice would silently keep one of the values: the document is ambiguous, so it
    // is corrupt as a whole.
    std::string duplicateKey;
    std::set<std::string> keys;
    const nlohmann::json::parser_callback_t noteKeys = [&](int depth, nlohmann::json::parse_event_t event,
                                                           nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string() &&
            !keys.insert(parsed.get<std::string>()).second && duplicateKey.empty())
            duplicateKey = parsed.get<std::string>();
        return true;
    };
    const nlohmann::json document = nlohmann::json::parse(text, noteKeys, false);
    if (document.is_discarded()) return CorruptContent(text);
    if (!document.is_object()) return Corrupt{"not a JSON object"};
    if (!duplicateKey.empty()) return Corrupt{"the key '" + duplicateKey + "' is given twice"};
    Values values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) return Corrupt{"the value of '" + key + "' is not a string"};
        values.emplace(key, value.get<std::string>());
    }
    return Readable{std::move(values), std::move(text)};
}

std::string CorruptSuffix() {
    const DateTime now = Clock::Now();
    // With a four-digit year the suffix takes 24 characters plus the terminator, so it fits.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return stamp;
}

/// The file a path names once symbolic links are followed (a dangling link names its missing
/// target); the path itself when it is no link or the links loop.
fs::path FollowLinks(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)) || error) return current;
        const fs::path next = fs::read_symlink(current, error);
        if (error) return current;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

/// Why the values could not be taken from a file as read; empty when they could (or it is missing).
std::string LoadProblemOf(const fs::path& path, const ReadResult& read) {
    if (auto* unreadable = std::get_if<CannotRead>(&read))
        return "the preference file " + Quoted(path) + " cannot be read (" + unreadable->reason + ")";
    if (auto* corrupt = std::get_if<Corrupt>(&read))
        return "the preference file " + Quoted(path) + " is not a valid preference document (" + corrupt->reason + ")";
    return {};
}

bool IsGone(const fs::path& file) {
    struct stat existing;
    return ::lstat(file.c_str(), &existing) != 0 && errno == ENOENT;
}

} // namespace

FilePreferenceStore::FilePreferenceStore(fs::path path, Access access)
    : path(std::move(path)), target(FollowLinks(this->path)), access(access) {
    if (access == Access::ReadOnly) {
        LoadReadOnly();
        return;
    }
    AtomicFile::RemoveStaleTemporaries(target);
    Load();
}

void FilePreferenceStore::LoadReadOnly() {
    ReadResult main = ReadValues(target);
    loadProblem = LoadProblemOf(target, main);
    if (auto* loaded = std::get_if<Readable>(&main)) values = std::move(loaded->values);
    wasMissing = std::holds_alternative<Missing>(main);
}

void FilePreferenceStore::Load() {
    ReadResult main = ReadValues(target);
    if (auto* loaded = std::get_if<Readable>(&main)) {
        values = std::move(loaded->values);
        return;
    }
    if (std::holds_alternative<Missing>(main)) {
        wasMissing = true;
        return;
    }
    loadProblem = LoadProblemOf(target, main);
    if (auto* unreadable = std::get_if<CannotRead>(&main)) {
        // Its content is unknown, so it may well be the player's good save: neither move it nor
        // fall back to an older generation, and never write over it.
        protectedFiles.push_back({target, "could not be read at start (" + unreadable->reason + ")"});
        Log::Error("Preference file " + Quoted(target) + " could not be read (" + unreadable->reason +
                   "); it is kept as it is and nothing will be saved over it; starting with empty preferences");
        return;
    }

    // Keep the corrupt file for whoever wants to look at it; the next Flush must not replace it.
    const std::string reason = std::get<Corrupt>(main).reason;
    std::string message = "Preference file " + Quoted(target) + " could not be read (" + reason + ")";
    try {
        message += "; moved it to " + Quoted(AtomicFile::MoveAside(target, CorruptSuffix()));
    } catch (const std::exception& e) {
        protectedFiles.push_back({target, "could not be moved aside"});
        message += std::string(" and could not be moved aside (") + e.what() + "); it will not be overwritten";
    }

    const fs::path backup = AtomicFile::BackupPath(target);
    ReadResult previous = ReadValues(backup);
    if (auto* loaded = std::get_if<Readable>(&previous)) {
        values = std::move(loaded->values);
        message += "; restored the previous generation from " + Quoted(backup);
        // Put the backup's bytes back as the main file at once: until then a restart would find
        // no main file, start empty, and two flushes later the backup would be overwritten too.
        if (protectedFiles.empty()) {
            try {
                AtomicFile::Write(target, loaded->text, false);
            } catch (const std::exception& e) {
                isDirty = true; // the next Flush tries again
                message += std::string(" (writing it back failed: ") + e.what() + ")";
            }
        } else {
            isDirty = true;
        }
    } else if (std::holds_alternative<Missing>(previous)) {
        message += "; there is no backup " + Quoted(backup) + ", starting with empty preferences";
    } else if (auto* unreadable = std::get_if<CannotRead>(&previous)) {
        protectedFiles.push_back({backup, "could not be read at start (" + unreadable->reason + ")"});
        message += "; the backup " + Quoted(backup) + " cannot be read (" + unreadable->reason +
                   ") and is kept as it is; starting with empty preferences";
    } else {
        message += "; the backup " + Quoted(backup) + " could not be read either (" + std::get<Corrupt>(previous).reason +
                   ")";
        try {
            message += " and was moved to " + Quoted(AtomicFile::MoveAside(backup, CorruptSuffix()));
        } catch (const std::exception& e) {
            protectedFiles.push_back({backup, "could not be moved aside"});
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
    // try_emplace leaves an existing value untouched, so it can be compared first; storing an
    // equal value does not cause a write.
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

std::string FilePreferenceStore::WriteProblem() const {
    if (access == Access::ReadOnly) return "could not save preferences to " + Quoted(target) + ": opened for reading only";
    for (const ProtectedFile& file : protectedFiles)
        if (!IsGone(file.path))
            return "could not save preferences to " + Quoted(target) + ": the unreadable file " + Quoted(file.path) +
                   " " + file.reason + " and would be overwritten; move or repair it";
    return {};
}

bool FilePreferenceStore::Flush() {
    if (!isDirty) return true;
    // Once someone has moved such a file away it is safe to write again.
    std::erase_if(protectedFiles, [](const ProtectedFile& file) { return IsGone(file.path); });
    std::string failure = WriteProblem();
    if (failure.empty()) {
        try {
            const nlohmann::json document(values);
            AtomicFile::Write(target, document.dump(2) + "\n");
        } catch (const std::exception& e) {
            failure = "could not save preferences to " + Quoted(target) + ": " + e.what() +
                      " (the previous file is unchanged; the values are kept in memory and saved at the next flush)";
        }
    }
    if (!failure.empty()) {
        if (failure != lastFlushError) Log::Error(failure);
        lastFlushError = failure;
        return false;
    }
    isDirty = false;
    if (!lastFlushError.empty()) Log::Info("preferences saved to " + Quoted(target) + " again");
    lastFlushError.clear();
    return true;
}

} // namespace fern::engine

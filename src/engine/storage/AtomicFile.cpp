#include "engine/storage/AtomicFile.h"

#include "engine/core/Log.h"
#include "engine/storage/StorageError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fern::engine {

namespace {

namespace fs = std::filesystem;

std::function<void(AtomicFile::Stage)>& StageHook() {
    static std::function<void(AtomicFile::Stage)> hook;
    return hook;
}

void ReachStage(AtomicFile::Stage stage) {
    if (const auto& hook = StageHook()) hook(stage);
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(const fs::path& path) { return '\'' + path.string() + '\''; }

fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

fs::path Sibling(const fs::path& path, const std::string& suffix) {
    return path.parent_path() / (path.filename().string() + suffix);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    /// Closes now and reports close's own error (NFS and some others report write errors here).
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// Removes a temporary file unless the write got far enough to rename it into place.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(fs::path path) : path(std::move(path)) {}
    ~RemoveUnlessKept() {
        if (!kept) ::unlink(path.c_str());
    }
    void Keep() { kept = true; }

private:
    fs::path path;
    bool kept = false;
};

int WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(written);
    }
    return 0;
}

// Writes bytes to a new file and makes them durable; returns 0 or the errno of the failing step.
int WriteDurably(const fs::path& path, std::string_view bytes, const struct stat* modeFrom) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.Get() < 0) return errno;
    if (modeFrom) ::fchmod(fd.Get(), modeFrom->st_mode & 07777);
    if (const int error = WriteAll(fd.Get(), bytes)) return error;
    if (::fsync(fd.Get()) != 0) return errno;
    return fd.Close();
}

int ReadAll(const fs::path& path, std::string& out) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return errno;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (count == 0) return 0;
        out.append(buffer, static_cast<size_t>(count));
    }
}

void SyncFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a folder (EINVAL); the rename is then as durable as they allow.
    if (fd.Get() < 0 || (::fsync(fd.Get()) != 0 && errno != EINVAL))
        Log::Warning("could not sync the folder " + Quoted(folder) + ": " + Reason(errno));
}

// Makes `backup` the current content of `path`: a hard link where the file system has them
// (no bytes copied, no space needed), else a durable copy.
void KeepBackup(const fs::path& path, const fs::path& backup, const std::string& pidTag) {
    const fs::path temporary = Sibling(path, ".bak.tmp-" + pidTag);
    ::unlink(temporary.c_str());
    RemoveUnlessKept cleanup(temporary);
    if (::link(path.c_str(), temporary.c_str()) != 0) {
        const int linkError = errno;
        if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != EXDEV && linkError != EMLINK &&
            linkError != ENOSYS)
            throw StorageError("cannot keep the backup " + Quoted(backup) + ": " + Reason(linkError));
        std::string content;
        if (const int error = ReadAll(path, content))
            throw StorageError("cannot keep the backup " + Quoted(backup) + ": reading " + Quoted(path) + ": " +
                               Reason(error));
        if (const int error = WriteDurably(temporary, content, nullptr))
            throw StorageError("cannot keep the backup " + Quoted(backup) + ": " + Reason(error));
    }
    if (::rename(temporary.c_str(), backup.c_str()) != 0)
        throw StorageError("cannot keep the backup " + Quoted(backup) + ": " + Reason(errno));
    cleanup.Keep();
}

bool IsFallbackError(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Renames without replacing; false when `to` exists. Throws for any other failure.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (!IsFallbackError(errno))
        throw StorageError("cannot move " + Quoted(from) + " to " + Quoted(to) + ": " + Reason(errno));
    // The file system has no no-replace rename: link then unlink gives the same guarantee.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links either (or a folder): check, then rename. Only another process racing for
    // the same fresh name could slip in between.
    struct stat existing;
    if (::lstat(to.c_str(), &existing) == 0) return false;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    throw StorageError("cannot move " + Quoted(from) + " to " + Quoted(to) + ": " + Reason(errno));
}

} // namespace

fs::path AtomicFile::BackupPath(const fs::path& path) { return Sibling(path, ".bak"); }

void AtomicFile::Write(const fs::path& path, std::string_view bytes, bool keepBackup) {
    const std::string pidTag = std::to_string(::getpid());
    const fs::path temporary = Sibling(path, ".tmp-" + pidTag);
    struct stat existing;
    const bool exists = ::stat(path.c_str(), &existing) == 0;

    RemoveUnlessKept cleanup(temporary);
    if (const int error = WriteDurably(temporary, bytes, exists ? &existing : nullptr))
        throw StorageError("cannot write " + Quoted(temporary) + ": " + Reason(error));
    ReachStage(Stage::TemporarySynced);

    if (keepBackup && exists) KeepBackup(path, BackupPath(path), pidTag);
    ReachStage(Stage::BackupKept);

    if (::rename(temporary.c_str(), path.c_str()) != 0)
        throw StorageError("cannot replace " + Quoted(path) + ": " + Reason(errno));
    cleanup.Keep();
    SyncFolder(FolderOf(path));
}

fs::path AtomicFile::MoveAside(const fs::path& path, const std::string& suffix) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = Sibling(path, suffix + (attempt == 0 ? "" : '-' + std::to_string(attempt)));
        if (RenameNoReplace(path, candidate)) {
            SyncFolder(FolderOf(path));
            return candidate;
        }
    }
    throw StorageError("cannot move " + Quoted(path) + " aside: every name " + Quoted(Sibling(path, suffix)) +
                       "-N is taken");
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::string prefixes[] = {name + ".tmp-", name + ".bak.tmp-"};
    std::error_code error;
    // Clean-up is best effort: a folder that cannot be listed is reported by the next write.
    for (fs::directory_iterator it(FolderOf(path), error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string candidate = entry.path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string pidText = candidate.substr(prefix.size());
            if (pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9) continue;
            const pid_t pid = static_cast<pid_t>(std::stol(pidText));
            // Our own pid cannot be mid-write here (writes are synchronous on the main thread).
            const bool isOwnerGone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
            if (isOwnerGone && ::unlink(entry.path().c_str()) == 0)
                Log::Info("removed " + Quoted(entry.path()) + " left by an interrupted write");
        }
    }
}

void AtomicFile::SetStageHookForTesting(std::function<void(Stage)> hook) { StageHook() = std::move(hook); }

} // namespace fern::engine

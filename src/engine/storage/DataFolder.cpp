#include "engine/storage/DataFolder.h"

#include "engine/storage/StorageError.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fern::engine {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<fs::path> HomeFolder() {
    if (auto home = Variable("HOME")) return fs::path(*home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and then leaves result null, so both
    // are tested. The strings in entry point into buffer, so the path must be built before this
    // function returns.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        *result->pw_dir)
        return fs::path(result->pw_dir);
    return std::nullopt;
}

/// The folder by the rules, and the home folder it lies in when the last rule chose it.
struct Resolved {
    fs::path folder;
    std::optional<fs::path> home;
};

Resolved ResolveByRules(const std::optional<fs::path>& explicitFolder) {
    if (explicitFolder && !explicitFolder->empty()) return {*explicitFolder, std::nullopt};
    if (auto folder = Variable("FERNMOOR_DATA_DIR")) return {fs::path(*folder), std::nullopt};
    if (auto xdg = Variable("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return {fs::path(*xdg) / "fernmoor", std::nullopt};
    if (auto home = HomeFolder()) return {*home / ".local" / "share" / "fernmoor", *home};
    throw StorageError("cannot find a data folder: set FERNMOOR_DATA_DIR or HOME, or pass --data-dir");
}

/// A home folder that is not there is no place for the player's data: making it would put the
/// save where nobody looks, and reading it would find "nothing stored".
fs::path RequireHome(const Resolved& resolved) {
    std::error_code error;
    if (resolved.home && !fs::is_directory(*resolved.home, error))
        throw StorageError("cannot use the data folder '" + resolved.folder.string() + "': the home folder '" +
                           resolved.home->string() + "' does not exist; set FERNMOOR_DATA_DIR or pass --data-dir");
    return resolved.folder;
}

} // namespace

fs::path DataFolder::Resolve(const std::optional<fs::path>& explicitFolder) {
    return ResolveByRules(explicitFolder).folder;
}

fs::path DataFolder::ResolveExisting(const std::optional<fs::path>& explicitFolder) {
    return RequireHome(ResolveByRules(explicitFolder));
}

fs::path DataFolder::Prepare(const std::optional<fs::path>& explicitFolder) {
    const fs::path folder = ResolveExisting(explicitFolder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw StorageError("cannot create the data folder '" + folder.string() + "': " + error.message());
    if (!fs::is_directory(folder, error))
        throw StorageError("the data folder '" + folder.string() + "' exists but is not a folder");
    return folder;
}

} // namespace fern::engine

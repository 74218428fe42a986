#pragma once
#include <filesystem>
#include <optional>

#include "app/GameRuntime.h"
#include "app/startup/PlatformServices.h"

namespace fern {

struct GameAssets;
class RootConfig;

/// The player's side of one run of the whole game (the window, the campaign, the tests that
/// play the real scenes): the root config's save record replaced by a fresh copy of the
/// authored one that loads from and saves to prefs.json of the data folder (through
/// AttachPlayerStorage, so the window and the campaign keep the save the same way), and the
/// platform services recording into that folder. The record itself is loaded by the start
/// screen, as at every launch. When the session ends, the root's record and run state are
/// put back, so a later session in the same process starts from the folder alone.
///
///     PlayerSession session(assets, line.dataDir);          // may throw
///     GameRuntime runtime(assets, {.services = &session.services});
class PlayerSession {
public:
    /// Throws engine::GameError without a root config or save record, engine::StorageError
    /// when the folder cannot be made.
    PlayerSession(GameAssets& assets, const std::optional<std::filesystem::path>& dataDir);
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    RootConfig& root() { return *rootConfig; }
    const engine::Ref<RootConfig>& rootRef() const { return rootConfig; }
    const std::filesystem::path& folder() const { return dataFolder; }

    PlatformServices services;

private:
    static engine::Ref<RootConfig> RootOf(GameAssets& assets);

    engine::Ref<RootConfig> rootConfig;
    RootStateRestorer restorer;
    std::filesystem::path dataFolder;
};

} // namespace fern

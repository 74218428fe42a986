#pragma once
// What a metagame rule module works on: the root config, the one player record, the wall clock
// and the build. The controller builds one when it is enabled and hands it to every module.
#include "engine/core/DateTime.h"

namespace fern {

class BuildService;
class LinkOpener;
class LocalizationService;
class MetagameController;
class PlayerSaveData;
class RemoteConfigService;
class RootConfig;
class SingleBuildConfig;
class TimeService;
class WorldConfig;

struct MetagameContext {
    RootConfig& rootConfig;
    PlayerSaveData& playerSaveData;
    const TimeService& timeService;
    /// Null where no build is configured (tests); then cheats count as off.
    BuildService* buildService = nullptr;
    /// The controller that owns the modules, for the level-flow operations that several modules
    /// share (Unlock, LevelCompleted). Null when a module is driven on its own in a test.
    MetagameController* controller = nullptr;
    /// The run's platform services; each is null where the scene has none (tests, bot runs).
    RemoteConfigService* remoteConfig = nullptr;
    LocalizationService* localization = nullptr;
    LinkOpener* linkOpener = nullptr;

    /// The current local time: every metagame clock compares against this.
    engine::DateTime Now() const;
    /// rootConfig.world; throws engine::GameError when the root has no world.
    WorldConfig& World() const;
    /// The build configuration in force, or null without a build service.
    SingleBuildConfig* CurrentBuild() const;
    /// The current build's cheat switch (false without a build service).
    bool AreCheatsEnabled() const;
};

} // namespace fern

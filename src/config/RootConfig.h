#pragma once
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

class BuildService;
class EnergyConfig;
class FasterShotTimerConfig;
class TimeService;
class GameConfig;
class IslandConfig;
class LevelConfig;
class PlayerSaveData;
class RewardTrackConfig;
class ShopConfig;
class StarterPackConfig;
class TutorialConfig;
class SpellConfig;
class WorldConfig;

/// The root of all configuration, and of the little run state that must survive a scene switch.
///
/// Every component reaches configuration and services through this one asset. The run state
/// (island, level, chosenBoosters, oncePerAppStart) is never stored: the metagame writes it when a
/// level is started from the world map and the level driver reads it when the battle starts.
class RootConfig : public engine::Asset {
public:
    /// Authoring path of the root asset, for tools only.
    static constexpr const char* kAuthoringPath = "Assets/Fernmoor/Ingame/GameDesign/Root.asset";

    /// Lasts one application run.
    struct OncePerAppStart {
        /// The starter pack window was shown automatically in this run.
        bool didShowStarterPack = false;
    };

    engine::Ref<GameConfig> game;
    engine::Ref<WorldConfig> world;
    engine::Ref<EnergyConfig> energy;
    /// The one persistent player record.
    engine::Ref<PlayerSaveData> playerSaveData;

    /// Run state: the island of the level being played.
    engine::Ref<IslandConfig> island;
    /// Run state: the level being played.
    engine::Ref<LevelConfig> level;
    /// Run state: the spell boosters taken into the level, one entry per booster.
    std::vector<engine::Ref<SpellConfig>> chosenBoosters;
    /// The faster-shots boost; its multiplier scales shot cooldowns while its timer runs.
    engine::Ref<FasterShotTimerConfig> fasterShotTimer;
    /// The shop catalogue.
    engine::Ref<ShopConfig> shop;
    engine::Ref<RewardTrackConfig> rewardTrack;
    /// The two one-off pack offers.
    engine::Ref<StarterPackConfig> starterPack;
    engine::Ref<StarterPackConfig> legendaryPack;
    /// The battle tutorial: which tutorial runs on which level.
    engine::Ref<TutorialConfig> tutorial;
    /// The world map's tutorial settings (a MetagameTutorialConfig of the world map).
    engine::Ref<engine::Asset> metagameTutorial;
    OncePerAppStart oncePerAppStart;
    engine::Ref<TimeService> timeService;
    engine::Ref<BuildService> buildService;

    FERN_ASSET(RootConfig, engine::Asset, game, world, energy, playerSaveData, fasterShotTimer, timeService,
               buildService, shop, rewardTrack, starterPack, legendaryPack, tutorial, metagameTutorial)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

#pragma once
#include "engine/assets/Fields.h"

namespace fern {

class AppleTreeConfig;
class DropTableConfig;
class HeroUnitConfig;
class HintsConfig;
class IngameInventoryConfig;

/// Tuning of the battle's star timer.
class StarTimerConfig : public engine::Asset {
public:
    /// Seconds: the timer shows its "close" state while the next star threshold is at most this far away.
    float itsCloseTime = 0.f;
    /// Seconds added to both star thresholds when a level that already has a star is replayed.
    float easierOnReplayTimeBonus = 0.f;
    FERN_ASSET(StarTimerConfig, engine::Asset, itsCloseTime, easierOnReplayTimeBonus)

    void Validate(engine::AssetValidation& validation) const override;
};

/// The battle's globals: the hero, the apple tree, the default inventory and drop table, the star timer.
class GameConfig : public engine::Asset {
public:
    engine::Ref<HeroUnitConfig> hero;
    engine::Ref<AppleTreeConfig> appleTree;
    engine::Ref<IngameInventoryConfig> inventory;
    engine::Ref<DropTableConfig> dropTable;
    engine::Ref<StarTimerConfig> starTimer;
    /// When the battle nudges an idle player; none: never.
    engine::Ref<HintsConfig> hints;
    FERN_ASSET(GameConfig, engine::Asset, hero, appleTree, inventory, dropTable, starTimer, hints)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

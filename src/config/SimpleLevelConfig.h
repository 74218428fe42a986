#pragma once
#include <vector>

#include "config/LevelConfig.h"
#include "config/SpawnStepConfig.h"

namespace fern {

class BuildingConfig;

/// One gate of a level and the spawn script that runs while it is the active gate.
struct SimpleGateConfig {
    engine::Ref<BuildingConfig> gate;
    /// World units from the previous gate (the first gate: from x = 0).
    int distance = 2000;
    /// When above 0, the gate's maximum health in this level.
    int healthOverride = 0;
    std::vector<SimpleNeanderSpawnStep> spawnList;

    FERN_FIELDS(SimpleGateConfig, gate, distance, healthOverride, spawnList)
};

/// The level type the game plays: a row of gates from the egg outwards.
class SimpleLevelConfig : public LevelConfig {
public:
    std::vector<SimpleGateConfig> gates;
    FERN_ASSET(SimpleLevelConfig, LevelConfig, gates)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

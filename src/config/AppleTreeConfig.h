#pragma once
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

/// One level of the apple tree.
struct AppleTreeLevelConfig {
    /// Apples paid to grow from this level to the next.
    int upgradeCost = 0;
    /// The most apples the tree holds at this level.
    int appleLimit = 10;
    /// Seconds to grow one apple.
    float appleGrowTime = 1.f;
    FERN_FIELDS(AppleTreeLevelConfig, upgradeCost, appleLimit, appleGrowTime)

    float TimeToUpgrade() const { return appleGrowTime * static_cast<float>(upgradeCost); }
    float ApplesPerSecond() const { return 1.f / appleGrowTime; }
};

/// The battle's apple tree: its levels, level 1 first, and whether it grows with fallen gates.
class AppleTreeConfig : public engine::Asset {
public:
    /// The tree cannot be upgraded with apples; it grows one level each time a gate falls.
    bool isGateMode = false;
    std::vector<AppleTreeLevelConfig> levels;
    FERN_ASSET(AppleTreeConfig, engine::Asset, isGateMode, levels)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

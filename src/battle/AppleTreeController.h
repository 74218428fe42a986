#pragma once
#include "engine/assets/Asset.h"

namespace fern {

class AppleTreeConfig;
class AppleTreePanel;
class BuyDinosPanel;
class GateController;
class PickupController;
struct AppleTreeLevelConfig;

/// The battle's apple tree: grows apples up to its level's limit, is paid for dinos and grows
/// a level for apples (or, in gate mode, for every fallen gate). Owned by the level driver.
class AppleTreeController {
public:
    /// Seconds towards the next apple.
    float growTimer = 0.f;
    /// Zero-based index into the config's levels.
    int currentLevel = 0;
    int currentAppleCount = 0;
    /// A gate-mode upgrade is on its way.
    bool aboutToUpgrade = false;
    engine::Ref<AppleTreeConfig> config;

    /// Level 1, no apples. Throws GameError for a tree without levels.
    void Init(const engine::Ref<AppleTreeConfig>& appleTreeConfig);
    /// Every frame: grows, then writes both panels' models.
    void Update(AppleTreePanel* appleTreePanel, BuyDinosPanel* buyDinosPanel);
    void UpgradeTree(bool isFreeUpgrade);
    void GateDestroyedUpgrade(GateController& gate, AppleTreePanel* appleTreePanel);
    /// Lowers the apples, not below 0.
    void PayApples(int cost);
    /// Raises the apples, not above the current limit.
    void GiveApples(int count);
    /// Collects a pickup that is the tree's business (apples, level-ups). True when collected.
    bool Pickup(PickupController& pickup, AppleTreePanel* appleTreePanel);

    const AppleTreeLevelConfig& CurrentLevel() const;
    bool IsAtLevelLimit() const;
    bool IsAtLastLevel() const;

    /// One frame's growth of `dt` seconds.
    void Grow(float dt);
};

} // namespace fern

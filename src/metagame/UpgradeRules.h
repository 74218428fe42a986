#pragma once
// Immediate level-ups of dinos, shots and hero stats, and equipping a dino's best item.
// Coins are always taken through SpendCoinsEvent so the analytics see every spend.
#include <string>

#include "metagame/MetagameRules.h"

namespace fern {

class DinoUnitConfig;
class HeroUnitConfig;
class ShotConfig;
class StatConfig;
struct LevelUpgradeCost;

/// Carries out LevelUpDino, LevelUpShot, LevelUpHeroStat and EquipDinoItem events.
class UpgradeRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    /// Pays coins and cards of the current level's cost and levels up. The caller checks
    /// affordability and the maximum level; a shortfall throws the records' error
    /// ("Not enough coins", "Cannot afford card cost of ...") before anything is taken.
    static void LevelUpDino(MetagameContext& context, const DinoUnitConfig& dinoConfig);
    static void LevelUpShot(MetagameContext& context, const ShotConfig& shotConfig);
    /// Hero stats cost coins only.
    static void LevelUpHero(MetagameContext& context, const StatConfig& statConfig);
    /// The equipped item level becomes the acquired one.
    static void EquipItem(MetagameContext& context, const DinoUnitConfig& dinoConfig);

    /// rootConfig.game.hero; throws GameError when the root has none.
    static const HeroUnitConfig& Hero(const MetagameContext& context);
    /// Throws the errors the records would throw, so a payment is either whole or not made.
    static void RequireAffordable(const MetagameContext& context, int coinCost, int cardCost, int collectedCards,
                                  const std::string& recordName);
};

} // namespace fern

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "config/UnitConfig.h"
#include "config/WorldModels.h"

namespace fern {

class PlayerSaveData;
class WorldConfig;

/// What the random packs of one chest may still hand out: the dinos, shots and spells the player
/// owns and has seen. One pool is built per chest resolution, so within a chest every random dino
/// pack of a rarity gets a different dino until that rarity runs out.
///
/// The models point at the player's save records; the pool must not outlive a change of those
/// lists (it lives for one resolution only).
class RandomChoicePool {
public:
    std::vector<DinoModel> dinos;
    std::vector<ShotModel> shots;
    std::vector<SpellModel> spells;
    /// Dinos already handed out by this pool; drawn again once a rarity is exhausted.
    std::vector<DinoModel> usedDinos;

    /// The claimed dino, shot and spell records the world knows, in save-list order.
    static RandomChoicePool CreateChoices(PlayerSaveData& playerSaveData, const WorldConfig& world);

    /// A uniformly chosen dino of that card rarity, moved to usedDinos; none without a candidate.
    std::optional<DinoModel> PopRandomDino(CardRarity rarity);
    /// A uniformly chosen used dino of that rarity, left where it is; none (and the used dinos
    /// logged) without a candidate.
    std::optional<DinoModel> RecycleRandomUsedDino(CardRarity rarity);
    /// A uniformly chosen shot of that rarity, removed from the pool; none without a candidate.
    std::optional<ShotModel> PopRandomShot(CardRarity rarity);
    /// A uniformly chosen spell of any rarity, removed from the pool. The caller checks that
    /// spells are left; an empty pool throws GameError "No spells available.".
    SpellModel PopRandomSpell();

    /// Moves the dinos of that record name to usedDinos.
    void RemoveDinoByName(const std::string& name);
    void RemoveShotByName(const std::string& name);
    void RemoveSpellByName(const std::string& name);
};

} // namespace fern

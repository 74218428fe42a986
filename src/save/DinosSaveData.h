#pragma once
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "save/DinoSaveData.h"

namespace fern {

class DinoUnitConfig;
struct CurrencySaveData;

/// Every dino record, in creation order; names are unique within the list.
///
/// Lookups compare the config asset's name exactly and take the first match. Pointers and
/// references returned by Find/GetOrCreate stay valid until the next record is appended.
struct DinosSaveData {
    std::vector<DinoSaveData> dinos;

    FERN_FIELDS(DinosSaveData, dinos)

    DinoSaveData* FindDinoByName(const std::string& name);
    const DinoSaveData* FindDinoByName(const std::string& name) const;
    /// A copy of the stored record, or a new detached record (level 1) when there is none.
    /// Changes to the result are not stored.
    DinoSaveData GetDinoByName(const std::string& name) const;
    DinoSaveData GetDino(const DinoUnitConfig& dinoConfig) const;
    /// Appends a level-1 record; does not announce.
    DinoSaveData& CreateDino(const DinoUnitConfig& dinoConfig);
    DinoSaveData& GetOrCreateDino(const DinoUnitConfig& dinoConfig);

    /// Creates the record when it is missing.
    bool IsDinoUnlocked(const DinoUnitConfig& dinoConfig);
    void UnlockDino(const DinoUnitConfig& dinoConfig);
    /// Only an existing, unlocked record is claimed.
    void ClaimDino(const DinoUnitConfig& dinoConfig);

    /// Sets the upgrade badge when the cards make the next level's card cost affordable.
    void AddCards(const DinoUnitConfig& dinoConfig, int cards, bool needsClaiming);
    /// Claiming more than is unclaimed logs an error and clears the unclaimed count.
    void ClaimCards(const DinoUnitConfig& dinoConfig, int cardCount);
    /// Throws GameError "Cannot afford card cost of ..." and changes nothing when short.
    void SpendCards(const DinoUnitConfig& dinoConfig, int cardCount);

    void AddUpgradeNotification(const DinoUnitConfig& dinoConfig);
    void ClearUpgradeNotification(const DinoUnitConfig& dinoConfig);
    bool HasUpgradeNotification(const DinoUnitConfig& dinoConfig) const;
    /// Announces once, and only when a flag was set.
    void ClearAllUpgradeNotifications();
    /// Records with the badge set or with an item to equip.
    int CountUpgradeNotifications() const;

    void SetItemLevel(const DinoUnitConfig& dinoConfig, int level);
    void EquipItem(const DinoUnitConfig& dinoConfig);
    bool CanEquipItem(const DinoUnitConfig& dinoConfig) const;

    /// 0 when there is no record.
    int GetDinoLevel(const DinoUnitConfig& dinoConfig) const;
    bool CanUpgrade(const DinoUnitConfig& dinoConfig, const CurrencySaveData& currency) const;
    bool CanAffordCards(const DinoUnitConfig& dinoConfig) const;
    void LevelUp(const DinoUnitConfig& dinoConfig);

    /// Logs an error and does nothing when the dino has no premium skin configured.
    void UnlockPremiumSkin(const DinoUnitConfig& dinoConfig);
    bool IsPremiumSkinUnlocked(const DinoUnitConfig& dinoConfig) const;

    /// Records whose training timer runs, in list order. Valid until the next append.
    std::vector<DinoSaveData*> GetTrainingDinos();

    void MakeDirty() const;
};

} // namespace fern

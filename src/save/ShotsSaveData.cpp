#include "save/ShotsSaveData.h"

#include "config/RewardPackConfig.h"
#include "config/ShotConfig.h"
#include "save/Saturating.h"
#include "save/Announce.h"
#include "save/CardRules.h"
#include "save/CurrencySaveData.h"

namespace fern {

ShotSaveData* ShotsSaveData::FindShotByName(const std::string& name) { return save_detail::FindByName(shots, name); }

const ShotSaveData* ShotsSaveData::FindShotByName(const std::string& name) const {
    // Casting const away lets both overloads share one search; the result is const again on
    // return.
    return const_cast<ShotsSaveData*>(this)->FindShotByName(name);
}

ShotSaveData ShotsSaveData::GetShotByName(const std::string& name) const {
    if (const ShotSaveData* found = FindShotByName(name)) return *found;
    return ShotSaveData(name);
}

ShotSaveData ShotsSaveData::GetShotSaveData(const ShotConfig& shotConfig) const { return GetShotByName(shotConfig.name); }

ShotSaveData& ShotsSaveData::CreateShot(const ShotConfig& shotConfig) {
    // Appends without looking for an existing record of that name, and does not announce. Use
    // GetOrCreateShot unless the record is known to be missing, or the list gets a duplicate.
    shots.emplace_back(shotConfig.name);
    return shots.back();
}

ShotSaveData& ShotsSaveData::GetOrCreateShot(const ShotConfig& shotConfig) {
    if (ShotSaveData* found = FindShotByName(shotConfig.name)) return *found;
    return CreateShot(shotConfig);
}

void ShotsSaveData::UnlockShot(const ShotConfig& shotConfig) {
    GetOrCreateShot(shotConfig).isUnlocked = true;
    MakeDirty();
}

void ShotsSaveData::ClaimShot(const ShotConfig& shotConfig) {
    if (ShotSaveData* shot = FindShotByName(shotConfig.name)) {
        shot->isClaimed = true;
        MakeDirty();
    }
}

void ShotsSaveData::AddCards(const ShotConfig& shotConfig, int cards, bool needsClaiming) {
    // A missing record is created first and stays locked, so cards can be held for a shot that is
    // not unlocked yet.
    save_detail::AddCards(GetOrCreateShot(shotConfig), shotConfig, cards, needsClaiming);
}

void ShotsSaveData::ClaimCards(const ShotConfig& shotConfig, int cardCount) {
    if (ShotSaveData* shot = FindShotByName(shotConfig.name)) save_detail::ClaimCards(*shot, cardCount, "shot");
}

void ShotsSaveData::SpendCards(const ShotConfig& shotConfig, int cardCount) {
    if (ShotSaveData* shot = FindShotByName(shotConfig.name)) save_detail::SpendCards(*shot, cardCount);
}

void ShotsSaveData::AddUpgradeNotification(const ShotConfig& shotConfig) {
    if (ShotSaveData* shot = FindShotByName(shotConfig.name)) {
        shot->hasNewUpgradeNotifcation = true;
        MakeDirty();
    }
}

void ShotsSaveData::ClearUpgradeNotification(const ShotConfig& shotConfig) {
    if (ShotSaveData* shot = FindShotByName(shotConfig.name)) {
        shot->hasNewUpgradeNotifcation = false;
        MakeDirty();
    }
}

bool ShotsSaveData::HasUpgradeNotification(const ShotConfig& shotConfig) const {
    const ShotSaveData* shot = FindShotByName(shotConfig.name);
    return shot && shot->hasNewUpgradeNotifcation;
}

void ShotsSaveData::ClearAllUpgradeNotifications() { save_detail::ClearAllBadges(shots); }

int ShotsSaveData::CountUpgradeNotifications() const {
    int count = 0;
    for (const ShotSaveData& shot : shots)
        if (shot.hasNewUpgradeNotifcation) ++count;
    return count;
}

int ShotsSaveData::GetShotLevel(const ShotConfig& shotConfig) const {
    const ShotSaveData* shot = FindShotByName(shotConfig.name);
    // 0 marks a missing record, since a new one already starts at level 1.
    return shot ? shot->level : 0;
}

bool ShotsSaveData::CanUpgrade(const ShotConfig& shotConfig, const CurrencySaveData& currency) const {
    const ShotSaveData* shot = FindShotByName(shotConfig.name);
    return shot && shot->CanUpgrade(shotConfig, currency);
}

void ShotsSaveData::LevelUp(const ShotConfig& shotConfig) {
    if (ShotSaveData* shot = FindShotByName(shotConfig.name)) {
        shot->level = SaturatingAdd(shot->level, 1);
        MakeDirty();
    }
}

void ShotsSaveData::ApplyRewardPack(const RewardPackConfig& rewardPack, bool needsClaiming) {
    // The cast gives null for any other kind of pack, which is how those are ignored.
    const auto* shotPack = dynamic_cast<const ShotPackConfig*>(&rewardPack);
    if (!shotPack || !shotPack->shot) return;
    UnlockShot(*shotPack->shot);
    AddCards(*shotPack->shot, shotPack->amount, needsClaiming);
}

void ShotsSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern

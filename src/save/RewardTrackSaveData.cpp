#include "save/RewardTrackSaveData.h"

#include "common/time/TimeService.h"
#include "save/Saturating.h"
#include "save/Announce.h"
#include "save/TimerSaveData.h"

namespace fern {

void RewardTrackSaveData::MakeProgress(int amount) {
    if (!isUnlocked) return;
    progress = SaturatingAdd(progress, amount);
    unclaimedProgress = SaturatingAdd(unclaimedProgress, amount);
    MakeDirty();
}

void RewardTrackSaveData::ClaimProgress() {
    if (!isUnlocked || unclaimedProgress == 0) return;
    unclaimedProgress = 0;
    MakeDirty();
}

void RewardTrackSaveData::ClaimNextItem(bool isPremium) {
    if (isPremium)
        claimedPremiumItems = SaturatingAdd(claimedPremiumItems, 1);
    else
        claimedStandardItems = SaturatingAdd(claimedStandardItems, 1);
    MakeDirty();
}

bool RewardTrackSaveData::IsSeasonPassActive(const TimerSaveData& timerSaveData) const {
    // Without the empty test, a record with no pass and no season would match on two empty
    // strings.
    return !lastSeasonPassDate.empty() && lastSeasonPassDate == timerSaveData.rewardTrackSeasonStarted;
}

void RewardTrackSaveData::ActivateSeasonPass(TimerSaveData& timerSaveData, const TimeService& timeService) {
    if (!timerSaveData.HasRewardTrackSeasonStarted()) {
        StartNewSeasonToday(timeService, timerSaveData);
        isUnlocked = true;
        // StartNewSeasonToday has just incremented the index, so it is set back to 0 for the first
        // season. The reset also cleared the pass date, so the branch below runs and announces the
        // final values.
        seasonIndex = 0;
    }
    if (!IsSeasonPassActive(timerSaveData)) {
        lastSeasonPassDate = timerSaveData.rewardTrackSeasonStarted;
        MakeDirty();
    }
}

void RewardTrackSaveData::StartFirstSeasonToday(const TimeService& timeService, TimerSaveData& timerSaveData) {
    StartNewSeasonToday(timeService, timerSaveData);
    isUnlocked = true;
    seasonIndex = 0;
}

void RewardTrackSaveData::UnlockTrack(const TimeService& timeService, TimerSaveData& timerSaveData) {
    if (isUnlocked) return;
    StartFirstSeasonToday(timeService, timerSaveData);
}

void RewardTrackSaveData::StartNewSeasonToday(const TimeService& timeService, TimerSaveData& timerSaveData) {
    timerSaveData.StartRewardTrackSeason(timeService.GetLocalTime());
    seasonIndex = SaturatingAdd(seasonIndex, 1);
    ResetSeason();
    MakeDirty();
}

void RewardTrackSaveData::ResetSeason() {
    progress = 0;
    claimedPremiumItems = 0;
    claimedStandardItems = 0;
    // Cleared so that a pass cannot carry over into a season starting on the same date.
    lastSeasonPassDate.clear();
}

void RewardTrackSaveData::RememberAutocollectedItemsFromLastSeason(int itemCount) {
    // An unchanged count returns early and causes no announcement.
    if (unclaimedAutoCollectedItemsFromLastSeason == itemCount) return;
    unclaimedAutoCollectedItemsFromLastSeason = itemCount;
    MakeDirty();
}

void RewardTrackSaveData::ClearAutocollectedItemsFromLastSeason() {
    if (unclaimedAutoCollectedItemsFromLastSeason == 0) return;
    unclaimedAutoCollectedItemsFromLastSeason = 0;
    MakeDirty();
}

void RewardTrackSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern

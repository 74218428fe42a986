#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

class TimeService;
struct TimerSaveData;

/// Progress on the seasonal reward track.
struct RewardTrackSaveData {
    bool isUnlocked = false;
    /// Track points collected in the current season.
    int progress = 0;
    /// Points granted but not yet shown as collected.
    int unclaimedProgress = 0;
    /// Season start text of the season the pass was bought for; "" = none.
    std::string lastSeasonPassDate;
    /// -1 before the first season, 0 for the first.
    int seasonIndex = -1;
    int claimedPremiumItems = 0;
    int claimedStandardItems = 0;
    /// Items granted automatically when the last season ended, still to be presented.
    int unclaimedAutoCollectedItemsFromLastSeason = 0;

    FERN_FIELDS(RewardTrackSaveData, isUnlocked, progress, unclaimedProgress, lastSeasonPassDate,
                seasonIndex, claimedPremiumItems, claimedStandardItems,
                unclaimedAutoCollectedItemsFromLastSeason)

    /// Only while unlocked.
    void MakeProgress(int amount);
    void ClaimProgress();
    void ClaimNextItem(bool isPremium);
    bool IsSeasonPassActive(const TimerSaveData& timerSaveData) const;
    void ActivateSeasonPass(TimerSaveData& timerSaveData, const TimeService& timeService);
    void StartFirstSeasonToday(const TimeService& timeService, TimerSaveData& timerSaveData);
    void UnlockTrack(const TimeService& timeService, TimerSaveData& timerSaveData);
    /// The season starts at the current local time (not midnight); the pass lapses with it.
    void StartNewSeasonToday(const TimeService& timeService, TimerSaveData& timerSaveData);
    /// Does not announce; unclaimedProgress is kept.
    void ResetSeason();
    void RememberAutocollectedItemsFromLastSeason(int itemCount);
    void ClearAutocollectedItemsFromLastSeason();

    void MakeDirty() const;
};

} // namespace fern

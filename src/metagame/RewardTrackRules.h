#pragma once
// The reward track's rules: claiming items in track order, gaining them, the season pass, and
// the monthly season change that grants whatever was earned but not claimed.
#include "engine/assets/Asset.h"
#include "metagame/MetagameRules.h"

namespace fern {

class RewardTrackItemConfig;

/// Carries out ClaimRewardTrackItem, ClaimRewardTrackProgress and
/// ClaimAutoCollectedRewardTrackItems events; checks for a new season when the controller is
/// enabled; opens the track when its feature is unlocked.
class RewardTrackRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;
    void OnEnabled(MetagameContext& context) override;
    void OnUnlocked(const UnlockableConfig& unlockable, MetagameContext& context) override;

    /// At most one season change per call: when the current season has run out, its earned and
    /// unclaimed items are granted, their count remembered for the track window, and a new
    /// season starts now.
    static void CheckForNewRewardTrackSeason(MetagameContext& context);
    /// Grants every unlocked item of the current season not claimed yet (premium ones only with
    /// an active pass) without claiming; returns how many. The claim counts stay as they are.
    static int AutoCollectRemainingRewardTrackItems(MetagameContext& context);
    /// Items are claimed strictly in order per line; an out-of-order claim is logged and ignored.
    static void ClaimRewardTrackItem(MetagameContext& context, const engine::Ref<RewardTrackItemConfig>& item,
                                     bool isPremium, int segmentIndex);
    /// A chest item is resolved and opened, a pack item applied, both labelled RewardTrack.
    static void GainRewardTrackItem(MetagameContext& context, const engine::Ref<RewardTrackItemConfig>& item,
                                    bool needsClaiming);
    /// Records the pass for the current season, starting the first season when there is none.
    static void ActivateSeasonPass(MetagameContext& context);
};

} // namespace fern

/*
 * Hands out reward track items, either one at a time when the player claims them or all together
 * when a season ends. Both ways meet in GainRewardTrackItem, which passes chests and packs on to
 * RewardPackRules. The state they share is the rewardTrack save record, whose two claim counts
 * also serve as the index of the next item in the standard and the premium line. A season change
 * must collect first and start the new season last, because collecting reads the old season from
 * that record.
 */
#include "metagame/RewardTrackRules.h"

#include <string>

#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "metagame/RewardPackRules.h"
#include "save/PlayerSaveData.h"

namespace fern {

bool RewardTrackRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (auto* claim = dynamic_cast<ClaimRewardTrackItemEvent*>(&event)) {
        ClaimRewardTrackItem(context, claim->item, claim->isPremium, claim->segmentIndex);
    } else if (dynamic_cast<ClaimRewardTrackProgressEvent*>(&event)) {
        context.playerSaveData.rewardTrack.ClaimProgress();
    } else if (dynamic_cast<ClaimAutoCollectedRewardTrackItemsEvent*>(&event)) {
        context.playerSaveData.rewardTrack.ClearAutocollectedItemsFromLastSeason();
    } else {
        return false;
    }
    return true;
}

void RewardTrackRules::OnEnabled(MetagameContext& context) { CheckForNewRewardTrackSeason(context); }

void RewardTrackRules::OnUnlocked(const UnlockableConfig& unlockable, MetagameContext& context) {
    const RewardTrackConfig* track = context.rootConfig.rewardTrack.get();
    // Both sides are reduced to their originals before the addresses are compared, so a working
    // copy of the feature's unlockable still matches. Any other unlockable is ignored.
    if (!track || !track->featureUnlock || &unlockable.Original() != &track->featureUnlock->Original()) return;
    context.playerSaveData.rewardTrack.UnlockTrack(context.timeService, context.playerSaveData.timer);
}

void RewardTrackRules::CheckForNewRewardTrackSeason(MetagameContext& context) {
    const RewardTrackConfig* track = context.rootConfig.rewardTrack.get();
    PlayerSaveData& save = context.playerSaveData;
    if (!track || !track->CheckForNewSeason(save.rewardTrack, save.timer, context.timeService)) return;
    engine::Log::Info("A new reward track season has started");
    // The season, its progress and the claim counts are all read from the save here, so this has
    // to happen before StartNewSeasonToday moves the record on. The count is stored even when it
    // is zero.
    const int collected = AutoCollectRemainingRewardTrackItems(context);
    save.rewardTrack.RememberAutocollectedItemsFromLastSeason(collected);
    save.rewardTrack.StartNewSeasonToday(context.timeService, save.timer);
}

int RewardTrackRules::AutoCollectRemainingRewardTrackItems(MetagameContext& context) {
    const RewardTrackConfig* track = context.rootConfig.rewardTrack.get();
    PlayerSaveData& save = context.playerSaveData;
    const RewardTrackSeasonConfig* season = track ? track->GetCurrentSeason(save.rewardTrack) : nullptr;
    if (!season) return 0;
    // The pass state and both counts are read once, before anything is granted, so every segment
    // in the loop is judged against the same values.
    const bool hasPass = save.rewardTrack.IsSeasonPassActive(save.timer);
    const int claimedStandard = save.rewardTrack.claimedStandardItems;
    const int claimedPremium = save.rewardTrack.claimedPremiumItems;
    const auto unlocked = season->GetUnlockedSegments(save.rewardTrack.progress);
    int count = 0;
    // The position in the unlocked list is compared directly with the claim counts, which relies
    // on the list starting at the track's first segment and keeping its order. With 5 segments
    // unlocked, 3 standard and 1 premium claimed and an active pass, standard items 3 and 4 and
    // premium items 1 to 4 are gained, which returns 6. Without the pass the result is 2.
    for (int i = 0; i < static_cast<int>(unlocked.size()); ++i) {
        const RewardTrackSegmentConfig& segment = *unlocked[static_cast<std::size_t>(i)];
        if (i >= claimedStandard) {
            GainRewardTrackItem(context, segment.standardItem, false);
            // Track items are counted, not their contents: a chest adds one however many packs it
            // holds.
            ++count;
        }
        if (hasPass && i >= claimedPremium) {
            GainRewardTrackItem(context, segment.premiumItem, false);
            ++count;
        }
    }
    engine::Log::Info(std::to_string(count) + " reward track items were auto collected");
    return count;
}

void RewardTrackRules::ClaimRewardTrackItem(MetagameContext& context, const engine::Ref<RewardTrackItemConfig>& item,
                                            bool isPremium, int segmentIndex) {
    RewardTrackSaveData& track = context.playerSaveData.rewardTrack;
    // With three items claimed, indices 0 to 2 are done and the count 3 names the next one. Only
    // segmentIndex 3 is accepted, so a repeated event for index 2 is refused and cannot grant its
    // item twice.
    const int nextInLine = isPremium ? track.claimedPremiumItems : track.claimedStandardItems;
    if (segmentIndex != nextInLine) {
        engine::Log::Error("invalid try to claim RewardTrackItem");
        return;
    }
    // The claim is recorded before the item is gained, so the same segment is no longer next in
    // line by the time the reward goes out.
    track.ClaimNextItem(isPremium);
    GainRewardTrackItem(context, item, true);
}

void RewardTrackRules::GainRewardTrackItem(MetagameContext& context, const engine::Ref<RewardTrackItemConfig>& item,
                                           bool needsClaiming) {
    // The item may be null. The name is then empty, both casts below yield null, and the call ends
    // in the error branch.
    const std::string name = item ? item->name : std::string();
    engine::Log::Info("Gained reward track item " + name);
    if (auto* chest = dynamic_cast<const RewardTrackChestItemConfig*>(item.get())) {
        RewardPackRules::ResolveChest(context, chest->chest, AnalyticsCurrencySource::RewardTrack, name, needsClaiming);
    } else if (auto* pack = dynamic_cast<const RewardTrackPackItemConfig*>(item.get()); pack && pack->rewardPack) {
        // Pack items are never presented for claiming by a window.
        RewardPackRules::ApplyRewardPack(context, *pack->rewardPack, AnalyticsCurrencySource::RewardTrack, name, false);
    } else {
        // Reached by a null item, by an item type that is neither chest nor pack, and by a pack
        // item whose rewardPack is null.
        engine::Log::Error("unhandled reward track item: " + name);
    }
}

void RewardTrackRules::ActivateSeasonPass(MetagameContext& context) {
    context.playerSaveData.rewardTrack.ActivateSeasonPass(context.playerSaveData.timer, context.timeService);
}

} // namespace fern

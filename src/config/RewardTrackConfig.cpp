#include "config/RewardTrackConfig.h"

#include <algorithm>

#include "common/time/TimeService.h"
#include "config/ChestConfig.h"
#include "config/RewardPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/GameError.h"
#include "save/StoredTime.h"
#include "save/RewardTrackSaveData.h"
#include "save/TimerSaveData.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(RewardTrackItemConfig)
FERN_ASSET_IMPL(RewardTrackChestItemConfig)
FERN_ASSET_IMPL(RewardTrackPackItemConfig)
FERN_ASSET_IMPL(RewardTrackSeasonConfig)
FERN_ASSET_IMPL(RewardTrackConfig)

// ---- Items ----

engine::SpriteRef RewardTrackChestItemConfig::GetIcon() const {
    return chest && chest->chestVisual ? chest->chestVisual->rewardTrackIcon : engine::SpriteRef{};
}

void RewardTrackChestItemConfig::Validate(engine::AssetValidation& validation) const {
    if (!chest) validation.Error("chest", "required");
}

engine::SpriteRef RewardTrackPackItemConfig::GetIcon() const {
    return rewardPack ? rewardPack->GetPortrait() : engine::SpriteRef{};
}

void RewardTrackPackItemConfig::Validate(engine::AssetValidation& validation) const {
    if (!rewardPack)
        validation.Error("rewardPack", "required");
    else if (rewardPack->IsChosenRandomly())
        validation.Error("rewardPack", "a track pack is granted as it is: it must not choose randomly");
}

// ---- Seasons ----

std::vector<RewardTrackSeasonConfig::SegmentProgress> RewardTrackSeasonConfig::GetSegmentsWithProgress(
    int progress) const {
    std::vector<SegmentProgress> result;
    result.reserve(segments.size());
    int remaining = progress;
    // With costs 10, 20 and 10 and a progress of 25, the segments get 10, 15 and 0 points, while
    // remaining goes from 25 to 15 to 0. The max keeps a partly filled segment from passing a
    // negative rest to the next one.
    for (const auto& segment : segments) {
        // The entry points into segments, so it is valid only while this season and its vector
        // stay unchanged.
        result.push_back({&segment, std::min(remaining, segment.progressCost)});
        remaining = std::max(0, remaining - segment.progressCost);
    }
    return result;
}

std::vector<const RewardTrackSegmentConfig*> RewardTrackSeasonConfig::GetUnlockedSegments(int progress) const {
    std::vector<const RewardTrackSegmentConfig*> unlocked;
    for (const auto& entry : GetSegmentsWithProgress(progress)) {
        // Stopping here matters when a later segment costs 0: with costs 10 and 0 and a progress
        // of 5, the second entry is full with 0 points although the first is not, and it must not
        // count.
        if (!entry.IsFull()) break;
        unlocked.push_back(entry.segment);
    }
    return unlocked;
}

int RewardTrackSeasonConfig::CountUnlockedSegments(int progress) const {
    return static_cast<int>(GetUnlockedSegments(progress).size());
}

RewardTrackSeasonConfig::CurrentSegment RewardTrackSeasonConfig::GetCurrentSegment(int progress) const {
    const auto withProgress = GetSegmentsWithProgress(progress);
    for (std::size_t i = 0; i < withProgress.size(); ++i)
        if (!withProgress[i].IsFull()) return {static_cast<int>(i), withProgress[i].segment, withProgress[i].progress};
    // The index is one past the last segment here, so callers must not use it to look into
    // segments.
    return {static_cast<int>(segments.size()), segments.empty() ? nullptr : &segments.back(), 0};
}

engine::DateTime RewardTrackSeasonConfig::NextSeasonStart(const engine::DateTime& currentSeasonStart) {
    return currentSeasonStart.AddMonths(1);
}

engine::TimeSpan RewardTrackSeasonConfig::RemainingSeasonTime(const TimerSaveData& timerSaveData,
                                                              const TimeService& timeService) {
    const auto start = RewardTrackConfig::SeasonStart(timerSaveData);
    if (!start)
        throw engine::GameError(
            "unexpected missing or broken season start date. Something wrong with an older savegame?");
    // The result turns negative once the season is over, which is when CheckForNewSeason starts to
    // return true.
    return NextSeasonStart(*start) - timeService.GetLocalTime();
}

void RewardTrackSeasonConfig::Validate(engine::AssetValidation& validation) const {
    if (segments.empty()) validation.Error("segments", "a season needs at least one segment");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string path = "segments[" + std::to_string(i) + "]";
        if (segments[i].progressCost < 0) validation.Error(path + ".progressCost", "must be >= 0");
        if (!segments[i].standardItem) validation.Error(path + ".standardItem", "required");
        if (!segments[i].premiumItem) validation.Error(path + ".premiumItem", "required");
    }
}

// ---- Track ----

std::optional<engine::DateTime> RewardTrackConfig::SeasonStart(const TimerSaveData& timerSaveData) {
    if (!timerSaveData.HasRewardTrackSeasonStarted()) return std::nullopt;
    // Unreadable, or outside the sane years where adding a season's length would fail.
    return StoredTime::Read(timerSaveData.rewardTrackSeasonStarted).time;
}

const RewardTrackSeasonConfig* RewardTrackConfig::GetCurrentSeason(const RewardTrackSaveData& rewardTrackSaveData) const {
    // The negative test has to come before the cast below, which would turn -1 into a huge
    // unsigned number and so pick an arbitrary season.
    if (!rewardTrackSaveData.isUnlocked || rewardTrackSaveData.seasonIndex < 0 || seasons.empty()) return nullptr;
    // With three seasons, a stored index of 5 gives 5 % 3 = 2, the last config.
    return seasons[static_cast<std::size_t>(rewardTrackSaveData.seasonIndex) % seasons.size()].get();
}

bool RewardTrackConfig::CheckForNewSeason(const RewardTrackSaveData& rewardTrackSaveData, TimerSaveData& timerSaveData,
                                          const TimeService& timeService) const {
    (void)rewardTrackSaveData;
    // The record's own reader logs an unreadable start and clears it; the next metagame start
    // then gives the unlocked track a season from today (the save-data preparation's repair).
    const auto start = timerSaveData.GetRewardTrackSeasonStartedTime();
    if (!start) return false;
    return timeService.GetLocalTime() > RewardTrackSeasonConfig::NextSeasonStart(*start);
}

int RewardTrackConfig::CountUnclaimedRewards(const RewardTrackSaveData& rewardTrackSaveData,
                                             const TimerSaveData& timerSaveData) const {
    const RewardTrackSeasonConfig* season = GetCurrentSeason(rewardTrackSaveData);
    if (!season) return 0;
    const int unlocked = season->CountUnlockedSegments(rewardTrackSaveData.progress);
    // Claims are stored as plain counts, so the difference to the unlocked prefix is what is left:
    // with 4 unlocked, 3 standard and 1 premium claimed, an active pass gives 1 + 3 = 4. The max
    // keeps a claimed count above the unlocked one from lowering the total.
    int count = std::max(0, unlocked - rewardTrackSaveData.claimedStandardItems);
    if (rewardTrackSaveData.IsSeasonPassActive(timerSaveData))
        count += std::max(0, unlocked - rewardTrackSaveData.claimedPremiumItems);
    return count;
}

void RewardTrackConfig::Validate(engine::AssetValidation& validation) const {
    if (!featureUnlock) validation.Error("featureUnlock", "required");
    if (seasons.empty()) validation.Error("seasons", "the track needs at least one season");
    for (std::size_t i = 0; i < seasons.size(); ++i)
        if (!seasons[i]) validation.Error("seasons[" + std::to_string(i) + "]", "missing season");
}

} // namespace fern

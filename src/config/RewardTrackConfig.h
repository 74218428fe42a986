#pragma once
// The seasonal reward track: per season a ladder of segments that fill with the gates the player
// destroys. A full segment offers a standard item to everyone and a premium item to holders of
// the season's pass. Seasons last one calendar month and their configs are used in turn.
#include <optional>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/DateTime.h"

namespace fern {

class ChestUnlockConfig;
class FeatureUnlockConfig;
class RewardPackConfig;
class TimeService;
struct RewardTrackSaveData;
struct TimerSaveData;

/// What a segment pays out.
class RewardTrackItemConfig : public engine::Asset {
protected:
    RewardTrackItemConfig() = default;

public:
    FERN_ABSTRACT_ASSET(RewardTrackItemConfig, engine::Asset)
    /// The icon on the track; none in the base.
    virtual engine::SpriteRef GetIcon() const { return {}; }
};

/// A chest, opened and shown when the item is gained.
class RewardTrackChestItemConfig : public RewardTrackItemConfig {
public:
    engine::Ref<ChestUnlockConfig> chest;
    FERN_ASSET(RewardTrackChestItemConfig, RewardTrackItemConfig, chest)
    /// The chest look's rewardTrackIcon.
    engine::SpriteRef GetIcon() const override;
    void Validate(engine::AssetValidation& validation) const override;
};

/// A single reward pack (fixed: a pack item is granted without resolving it).
class RewardTrackPackItemConfig : public RewardTrackItemConfig {
public:
    engine::Ref<RewardPackConfig> rewardPack;
    FERN_ASSET(RewardTrackPackItemConfig, RewardTrackItemConfig, rewardPack)
    /// The pack's portrait.
    engine::SpriteRef GetIcon() const override;
    void Validate(engine::AssetValidation& validation) const override;
};

struct RewardTrackSegmentConfig {
    /// Points needed to fill the segment.
    int progressCost = 10;
    engine::Ref<RewardTrackItemConfig> standardItem;
    engine::Ref<RewardTrackItemConfig> premiumItem;
    FERN_FIELDS(RewardTrackSegmentConfig, progressCost, standardItem, premiumItem)
};

class RewardTrackSeasonConfig : public engine::Asset {
public:
    /// A segment and the points it holds of the season's progress.
    struct SegmentProgress {
        const RewardTrackSegmentConfig* segment = nullptr;
        int progress = 0;
        bool IsFull() const { return segment && progress >= segment->progressCost; }
    };
    /// The segment being filled: the first that is not full, or (segment count, the last
    /// segment, 0) when every segment is full.
    struct CurrentSegment {
        int index = 0;
        const RewardTrackSegmentConfig* segment = nullptr;
        int progress = 0;
    };

    /// In track order.
    std::vector<RewardTrackSegmentConfig> segments;
    FERN_ASSET(RewardTrackSeasonConfig, engine::Asset, segments)

    /// Points fill the segments in order: each takes at most its cost, the rest moves on.
    std::vector<SegmentProgress> GetSegmentsWithProgress(int progress) const;
    /// The full segments from the start of the track (a prefix; a segment that costs nothing
    /// counts as full once the ones before it are).
    std::vector<const RewardTrackSegmentConfig*> GetUnlockedSegments(int progress) const;
    int CountUnlockedSegments(int progress) const;
    CurrentSegment GetCurrentSegment(int progress) const;

    /// One calendar month later: the same day and time of the next month, clamped to its last day.
    static engine::DateTime NextSeasonStart(const engine::DateTime& currentSeasonStart);
    /// Until the next season starts. Throws engine::GameError when the stored start is missing or
    /// unreadable.
    static engine::TimeSpan RemainingSeasonTime(const TimerSaveData& timerSaveData, const TimeService& timeService);

    void Validate(engine::AssetValidation& validation) const override;
};

class RewardTrackConfig : public engine::Asset {
public:
    /// Unlocking it opens the track and starts the first season.
    engine::Ref<FeatureUnlockConfig> featureUnlock;
    /// Used in turn, one per season.
    std::vector<engine::Ref<RewardTrackSeasonConfig>> seasons;
    FERN_ASSET(RewardTrackConfig, engine::Asset, featureUnlock, seasons)

    /// None while the track is locked or when no season is configured; else the season config
    /// of the stored season index, cycling.
    const RewardTrackSeasonConfig* GetCurrentSeason(const RewardTrackSaveData& rewardTrackSaveData) const;
    /// True once the current local time is past one calendar month after the stored season start;
    /// false when there is no readable start (an unreadable one is logged and cleared).
    bool CheckForNewSeason(const RewardTrackSaveData& rewardTrackSaveData, TimerSaveData& timerSaveData,
                           const TimeService& timeService) const;
    /// Earned but unclaimed items of the current season: standard ones, and premium ones while the
    /// season's pass is active.
    int CountUnclaimedRewards(const RewardTrackSaveData& rewardTrackSaveData, const TimerSaveData& timerSaveData) const;

    /// The stored season start as local time; none when it is missing or unreadable.
    static std::optional<engine::DateTime> SeasonStart(const TimerSaveData& timerSaveData);

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

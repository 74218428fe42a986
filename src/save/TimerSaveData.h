#pragma once
#include <optional>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/DateTime.h"

namespace fern {

/// The energy refill timer and the start of the current reward-track season.
struct TimerSaveData {
    /// Start of the running energy refill period; "" = no timer. Documents written before the
    /// rename carry it as "lastEnergyRefresh" (see PlayerSaveData's reader).
    std::string energyTimerStarted;
    /// Start of the current reward-track season; "" = none yet.
    std::string rewardTrackSeasonStarted;

    FERN_FIELDS(TimerSaveData, energyTimerStarted, rewardTrackSeasonStarted)

    /// The member name older documents use for energyTimerStarted.
    static constexpr const char* kEnergyTimerStartedAlias = "lastEnergyRefresh";

    bool HasEnergyTimerStarted() const { return !energyTimerStarted.empty(); }
    bool HasRewardTrackSeasonStarted() const { return !rewardTrackSeasonStarted.empty(); }
    /// None without a timer; an unreadable text is logged, cleared (without announcing) and
    /// reads as none.
    std::optional<engine::DateTime> GetEnergyTimerStartedTime();
    std::optional<engine::DateTime> GetRewardTrackSeasonStartedTime();
    void StartEnergyTimer(const engine::DateTime& now);
    void StartRewardTrackSeason(const engine::DateTime& now);
    void StopEnergyTimer();

    void MakeDirty() const;
};

} // namespace fern

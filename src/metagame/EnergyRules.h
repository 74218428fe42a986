#pragma once
// Energy: one point starts a level, and it refills over wall-clock time up to the maximum.
//
// The refill clock lives in TimerSaveData.energyTimerStarted: empty while energy is at or above
// the maximum, the start of the running refill period while it is below. Because the start is
// stored, energy refills for the time the game was closed on the first frame after start-up.
#include <optional>

#include "engine/core/DateTime.h"
#include "metagame/MetagameRules.h"

namespace fern {

class EnergyConfig;
class TimeService;
struct CurrencySaveData;
struct TimerSaveData;

/// Carries out SpendEnergyEvent and GainEnergyEvent; the controller runs UpdateEnergy at its
/// creation and at the start of every frame.
class EnergyRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    /// Whole refill periods elapsed since the timer's start, capped by the room below the
    /// maximum. 0 without a readable start and while the start lies in the future.
    static int CheckForNewEnergy(const EnergyConfig& energyConfig, TimerSaveData& timerSaveData,
                                 const CurrencySaveData& currency, const TimeService& timeService);
    /// previous + refreshs periods (the seconds computed in single precision).
    static engine::DateTime MoveTimerForward(const EnergyConfig& energyConfig, const engine::DateTime& previous,
                                             int refreshs);
    /// The end of the running period (start + one period); none without a readable start.
    static std::optional<engine::DateTime> GetEnergyTimerEndTime(const EnergyConfig& energyConfig,
                                                                 TimerSaveData& timerSaveData);

    /// The refill clock: grants the energy of the elapsed periods, or starts a missing timer
    /// below the maximum. A start in the future (the device clock was turned back) restarts the
    /// period at now, so the player is not locked out of refills until the clock catches up.
    static void UpdateEnergy(MetagameContext& context);
    /// Adds energy; stops the timer at the maximum, starts a missing one below it, and with
    /// `refreshTimer` moves the start forward by exactly the refilled periods.
    static void RefreshEnergy(MetagameContext& context, int energy, bool refreshTimer);
    /// Spends one energy without checking (the deck selection only starts with energy left);
    /// starts the timer when energy is now below the maximum and none runs.
    static void SpendEnergy(MetagameContext& context);

    /// rootConfig.energy; throws engine::GameError when the root has none.
    static const EnergyConfig& Config(const MetagameContext& context);
};

} // namespace fern

#include "metagame/EnergyRules.h"

#include <algorithm>
#include <cmath>

#include "common/time/TimeService.h"
#include "config/EnergyConfig.h"
#include "config/RootConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

bool EnergyRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (dynamic_cast<SpendEnergyEvent*>(&event)) {
        SpendEnergy(context);
        return true;
    }
    if (auto* gain = dynamic_cast<GainEnergyEvent*>(&event)) {
        // A gift never moves the running period, whatever needsClaiming says.
        RefreshEnergy(context, gain->energy, false);
        return true;
    }
    return false;
}

const EnergyConfig& EnergyRules::Config(const MetagameContext& context) {
    if (!context.rootConfig.energy) throw engine::GameError("the root config has no energy config");
    return *context.rootConfig.energy;
}

// For a period of 600 seconds and 1500 elapsed, floor(2.5) gives 2 points; with a maximum of 5 and
// 4 in the balance, room is 1 and the result is 1.
int EnergyRules::CheckForNewEnergy(const EnergyConfig& energyConfig, TimerSaveData& timerSaveData,
                                   const CurrencySaveData& currency, const TimeService& timeService) {
    const std::optional<engine::DateTime> start = timerSaveData.GetEnergyTimerStartedTime();
    if (!start) return 0;
    const float elapsed = TimeService::DurationInSeconds(*start, timeService.GetLocalTime());
    if (elapsed < 0.0f) return 0;
    const float periods = std::floor(elapsed / energyConfig.RefreshTimeInSeconds());
    // A balance above the maximum would make the difference negative, so room stops at 0.
    const int room = std::max(0, energyConfig.maxEnergy - currency.energy);
    // Compare as floats first: a start decades ago must not overflow the int conversion.
    return periods >= static_cast<float>(room) ? room : static_cast<int>(periods);
}

// Two periods of 10 minutes move a start of 12:00 to 12:20, so at 12:25 five minutes of the next
// period have already passed.
engine::DateTime EnergyRules::MoveTimerForward(const EnergyConfig& energyConfig, const engine::DateTime& previous,
                                               int refreshs) {
    const float seconds = static_cast<float>(refreshs) * energyConfig.RefreshTimeInSeconds();
    return previous + engine::TimeSpan::FromSeconds(seconds);
}

std::optional<engine::DateTime> EnergyRules::GetEnergyTimerEndTime(const EnergyConfig& energyConfig,
                                                                   TimerSaveData& timerSaveData) {
    const std::optional<engine::DateTime> start = timerSaveData.GetEnergyTimerStartedTime();
    if (!start) return std::nullopt;
    return MoveTimerForward(energyConfig, *start, 1);
}

void EnergyRules::UpdateEnergy(MetagameContext& context) {
    const EnergyConfig& config = Config(context);
    PlayerSaveData& save = context.playerSaveData;
    const std::optional<engine::DateTime> start = save.timer.GetEnergyTimerStartedTime();
    if (start) {
        const engine::DateTime now = context.Now();
        if (TimeService::DurationInSeconds(*start, now) < 0.0f) {
            // The timer runs only below the maximum: a full stock gets none, else the next spend
            // would find a period already running and refill at once.
            if (save.currency.energy >= config.maxEnergy) {
                engine::Log::Warning("Energy timer starts in the future (clock turned back?); energy is full, stopping it.");
                save.timer.StopEnergyTimer();
            } else {
                engine::Log::Warning("Energy timer starts in the future (clock turned back?); restarting it now.");
                save.timer.StartEnergyTimer(now);
            }
            return;
        }
        const int newEnergy = CheckForNewEnergy(config, save.timer, save.currency, context.timeService);
        if (newEnergy > 0) RefreshEnergy(context, newEnergy, true);
    } else if (save.currency.energy < config.maxEnergy) {
        save.timer.StartEnergyTimer(context.Now());
    }
}

void EnergyRules::RefreshEnergy(MetagameContext& context, int energy, bool refreshTimer) {
    const EnergyConfig& config = Config(context);
    PlayerSaveData& save = context.playerSaveData;
    save.currency.GiveEnergy(energy);
    // Checked after the gain, so reaching the maximum drops the unfinished period instead of
    // carrying it over.
    if (save.currency.energy >= config.maxEnergy) {
        save.timer.StopEnergyTimer();
        return;
    }
    const std::optional<engine::DateTime> start = save.timer.GetEnergyTimerStartedTime();
    if (!start) {
        save.timer.StartEnergyTimer(context.Now());
    } else if (refreshTimer) {
        // The part of the current period already elapsed carries over.
        save.timer.StartEnergyTimer(MoveTimerForward(config, *start, energy));
    }
}

void EnergyRules::SpendEnergy(MetagameContext& context) {
    const EnergyConfig& config = Config(context);
    PlayerSaveData& save = context.playerSaveData;
    save.currency.SpendEnergy(1);
    // Spending from above the maximum starts nothing: with a maximum of 5, going from 7 to 6
    // leaves the timer stopped. A running timer keeps its start, so progress towards the next
    // point is not lost.
    if (save.currency.energy < config.maxEnergy && !save.timer.GetEnergyTimerStartedTime())
        save.timer.StartEnergyTimer(context.Now());
}

} // namespace fern

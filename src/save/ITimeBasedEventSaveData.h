/*
 * Declares the timer contract that lets code handle timed boosts without knowing their concrete
 * save record. The current time and the duration are passed in by the caller, so the interface
 * holds neither a clock nor a config. StartTimer takes the moment that counts as the start.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace fern {

struct WaitDuration;

/// The save-side half of a timed boost (its config half says how long it lasts).
class ITimeBasedEventSaveData {
public:
    virtual ~ITimeBasedEventSaveData() = default;

    virtual std::string LocalizationId() const = 0;
    virtual bool IsTimerStarted() const = 0;
    virtual std::optional<engine::DateTime> GetTimerStartedTime() = 0;
    virtual void StartTimer(const engine::DateTime& now) = 0;
    virtual void StopTimer() = 0;
    virtual engine::DateTime GetTimerEnd(const engine::DateTime& now, const WaitDuration& timerDuration) = 0;
    virtual bool CheckTimerEnd(const engine::DateTime& now, const WaitDuration& waitDuration) = 0;
    virtual engine::TimeSpan GetRemainingTime(const engine::DateTime& now,
                                              const WaitDuration& timerDuration) = 0;

protected:
    // Protected, so copying through a base reference cannot slice a derived record.
    ITimeBasedEventSaveData() = default;
    ITimeBasedEventSaveData(const ITimeBasedEventSaveData&) = default;
    ITimeBasedEventSaveData& operator=(const ITimeBasedEventSaveData&) = default;
};

} // namespace fern

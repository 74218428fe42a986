#pragma once
#include <optional>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/DateTime.h"
#include "save/ITimeBasedEventSaveData.h"

namespace fern {

struct WaitDuration;

/// The running faster-shots boost.
struct FasterShotsSaveData : ITimeBasedEventSaveData {
    /// Start of the running period; "" = not running.
    std::string timerStarted;

    FERN_FIELDS(FasterShotsSaveData, timerStarted)

    FasterShotsSaveData() = default;
    FasterShotsSaveData(const FasterShotsSaveData&) = default;
    FasterShotsSaveData& operator=(const FasterShotsSaveData&) = default;

    /// Never set; the boost's text comes from its config half.
    std::string LocalizationId() const override { return {}; }
    bool IsTimerStarted() const override { return !timerStarted.empty(); }
    /// None when not running; an unreadable text is logged, cleared (without announcing) and
    /// reads as none.
    std::optional<engine::DateTime> GetTimerStartedTime() override;
    void StartTimer(const engine::DateTime& now) override;
    void StopTimer() override;
    /// Start + duration; `now` when there is no readable start.
    engine::DateTime GetTimerEnd(const engine::DateTime& now, const WaitDuration& timerDuration) override;
    /// True only when running and `now` is strictly past the end.
    bool CheckTimerEnd(const engine::DateTime& now, const WaitDuration& waitDuration) override;
    /// Negative once the end has passed.
    engine::TimeSpan GetRemainingTime(const engine::DateTime& now, const WaitDuration& timerDuration) override;

    void MakeDirty() const;
};

} // namespace fern

#include "save/FasterShotsSaveData.h"

#include "common/time/TimeService.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "engine/core/Log.h"
#include "save/Announce.h"
#include "save/StoredTime.h"
#include "save/UpgradeCosts.h"

namespace fern {

std::optional<engine::DateTime> FasterShotsSaveData::GetTimerStartedTime() {
    if (timerStarted.empty()) return std::nullopt;
    StoredTime::Result read = StoredTime::Read(timerStarted);
    if (read.time) return read.time;
    engine::Log::Error("Found unparsable time string in timer: " + timerStarted + ". Error: " + read.error +
                       ". Need to reset timer.");
    // Not announced: the next announced change stores the cleared timer.
    timerStarted.clear();
    return std::nullopt;
}

void FasterShotsSaveData::StartTimer(const engine::DateTime& now) {
    timerStarted = TimeService::WriteGmtTime(now);
    MakeDirty();
}

void FasterShotsSaveData::StopTimer() {
    timerStarted.clear();
    MakeDirty();
}

engine::DateTime FasterShotsSaveData::GetTimerEnd(const engine::DateTime& now, const WaitDuration& timerDuration) {
    std::optional<engine::DateTime> start = GetTimerStartedTime();
    if (!start) return now;
    return *start + UpgradeCosts::ToTimeSpan(timerDuration);
}

bool FasterShotsSaveData::CheckTimerEnd(const engine::DateTime& now, const WaitDuration& waitDuration) {
    if (timerStarted.empty()) return false;
    // If the text turns out to be unreadable, GetTimerEnd returns now and the strict comparison
    // gives false. The timer is then cleared, not reported as ended.
    return now > GetTimerEnd(now, waitDuration);
}

engine::TimeSpan FasterShotsSaveData::GetRemainingTime(const engine::DateTime& now, const WaitDuration& timerDuration) {
    // With a start at 12:00 and a duration of 10 minutes, 12:04 gives 6 minutes and 12:12 gives
    // minus 2. Without a readable start the result is zero, since the end is then now.
    return GetTimerEnd(now, timerDuration) - now;
}

void FasterShotsSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern

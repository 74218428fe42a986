#include "save/TimerSaveData.h"

#include "common/time/TimeService.h"
#include "engine/core/Log.h"
#include "save/Announce.h"
#include "save/StoredTime.h"

namespace fern {

namespace {

// A damaged text is cleared without announcing: the next announced change stores the repair.
std::optional<engine::DateTime> ReadOrClear(std::string& field, const char* what) {
    if (field.empty()) return std::nullopt;
    StoredTime::Result read = StoredTime::Read(field);
    if (read.time) return read.time;
    engine::Log::Error(std::string("Found unparsable ") + what + " time string in savegame: " + field +
                       ". Need to reset timer.");
    // Must come after the log line, which quotes the damaged text. Once the field is empty, later
    // reads return at the first check, so the error is logged once per damaged text.
    field.clear();
    return std::nullopt;
}

} // namespace

std::optional<engine::DateTime> TimerSaveData::GetEnergyTimerStartedTime() {
    return ReadOrClear(energyTimerStarted, "energy");
}

std::optional<engine::DateTime> TimerSaveData::GetRewardTrackSeasonStartedTime() {
    return ReadOrClear(rewardTrackSeasonStarted, "reward track season");
}

void TimerSaveData::StartEnergyTimer(const engine::DateTime& now) {
    energyTimerStarted = TimeService::WriteGmtTime(now);
    MakeDirty();
}

void TimerSaveData::StartRewardTrackSeason(const engine::DateTime& now) {
    rewardTrackSeasonStarted = TimeService::WriteGmtTime(now);
    MakeDirty();
}

void TimerSaveData::StopEnergyTimer() {
    energyTimerStarted.clear();
    MakeDirty();
}

void TimerSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern

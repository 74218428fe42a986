/*
 * Starts and stops the timer of the faster-shots boost in the save record when the matching events
 * arrive. It does not judge when the boost ends; that check is made by the controller, which sends
 * the stop event.
 */
#include "metagame/FasterShotsRules.h"

#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

bool FasterShotsRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (dynamic_cast<StartFasterShotsTimerEvent*>(&event)) {
        StartFasterShotsTimer(context);
    } else if (dynamic_cast<StopFasterShotsTimerEvent*>(&event)) {
        StopFasterShotsTimer(context);
    } else {
        return false;
    }
    return true;
}

void FasterShotsRules::StartFasterShotsTimer(MetagameContext& context) {
    context.playerSaveData.fasterShotsSaveData.StartTimer(context.Now());
}

void FasterShotsRules::StopFasterShotsTimer(MetagameContext& context) {
    context.playerSaveData.fasterShotsSaveData.StopTimer();
}

} // namespace fern

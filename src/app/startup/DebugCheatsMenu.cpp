/*
 * Carries out the debug buttons: the currency cheats go out as metagame events, while the
 * analytics test and the reset act directly on objects in the model.
 */
#include "app/startup/DebugCheatsMenu.h"

#include <string>

#include "config/RootConfig.h"
#include "engine/core/GameError.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/analytics/EventAnalyticsService.h"

namespace fern {

void DebugCheatsMenu::AddEnergy() {
    // Must come before the event: the bus delivers at once and keeps nothing for a handler that
    // subscribes later.
    if (model.ensureMetagame) model.ensureMetagame();
    MetagameEvents::GainEnergy(kCheatEnergy, AnalyticsCurrencySource::Cheat,
                               std::string(ToString(AnalyticsCurrencySource::Cheat)), false);
}

void DebugCheatsMenu::AddDiamonds() {
    if (model.ensureMetagame) model.ensureMetagame();
    MetagameEvents::GainDiamonds(kCheatDiamonds, AnalyticsCurrencySource::Cheat,
                                 std::string(ToString(AnalyticsCurrencySource::Cheat)), false);
}

void DebugCheatsMenu::TestAnalyticsEvent() {
    if (model.eventAnalytics) model.eventAnalytics->SendTestEvent();
}

void DebugCheatsMenu::ResetSaveGame() {
    // Checked before anything changes, so a failed reset leaves no half-reset record.
    if (!model.rootConfig || !model.rootConfig->playerSaveData) throw engine::GameError("the debug menu has no save record");
    model.rootConfig->playerSaveData->Reset(*model.rootConfig);
}

} // namespace fern

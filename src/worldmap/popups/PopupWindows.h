#pragma once
// Builds the world map's metagame popups into its window layer and plugs them into the
// windows manager: the chest unlock presentation, out of energy, quick buy, the feedback and
// rating prompts, and the rewarded ad screen the out-of-energy window plays.
//
// Objects the bots find by name: "Chest Unlock Window" ("Continue Button"), "Out Of Energy
// Window" ("Buy Energy Button", "Watch Ad Button", "Close Button"), "Quick Buy Window"
// ("Quick Buy Button", "Close Button"), "Give Us Feedback Window" and "Rate This App Window"
// ("Prompt Button", "Maybe Later Button", "Close Button"), "Rewarded Ad/Ad Close Button".
#include "engine/assets/Asset.h"

namespace fern::engine {
class TemplateLibrary;
}

namespace fern {

class AdsService;
class EnergyAdRewardConfig;
class GiveUsFeedbackConfig;
class RateThisAppConfig;
class RootConfig;
class SfxConfig;
class WorldMapController;

struct PopupWindowsContext {
    engine::Ref<RootConfig> rootConfig;
    /// The rewarded ads; none: the ad button never shows.
    AdsService* adsService = nullptr;
    engine::Ref<EnergyAdRewardConfig> energyAdReward;
    /// The prompts' configs; none: the map never offers that prompt.
    engine::Ref<GiveUsFeedbackConfig> giveUsFeedback;
    engine::Ref<RateThisAppConfig> rateThisApp;
    /// For the reward cards and the chests' own templates.
    engine::TemplateLibrary* templates = nullptr;
    /// The sound of every button of the popups; none: silent.
    engine::Ref<SfxConfig> buttonClickSound;
};

void BuildPopupWindows(WorldMapController& map, const PopupWindowsContext& context);

} // namespace fern

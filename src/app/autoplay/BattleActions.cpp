#include "app/autoplay/BattleActions.h"

#include "battle/GameController.h"
#include "battle/IngameEvents.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/ShotsPanel.h"
#include "battle/HeroController.h"
#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/Log.h"

namespace fern {

namespace {

template <class Config>
engine::Ref<Config> FindByName(const std::vector<engine::Ref<Config>>& configs, const std::string& name) {
    for (const auto& config : configs)
        if (config && config->name == name) return config;
    return nullptr;
}

bool NotOffered(const BotAction& action) {
    engine::Log::Error("autoplay: the HUD does not offer what this action names: " + action.ToString());
    return false;
}

} // namespace

bool BattleActions::Perform(GameController& driver, const BotAction& action) {
    switch (action.kind) {
    case BotAction::Kind::BuyDino: {
        auto dino = driver.buyDinosPanel ? FindByName(driver.buyDinosPanel->model.dinos, action.name) : nullptr;
        if (!dino) return NotOffered(action);
        IngameEvents::BuyDino(dino);
        return true;
    }
    case BotAction::Kind::FireShot: {
        auto shot = driver.shotsPanel ? FindByName(driver.shotsPanel->model.shots, action.name) : nullptr;
        if (!shot) return NotOffered(action);
        IngameEvents::FireShot(shot, action.target);
        return true;
    }
    case BotAction::Kind::CastSpell: {
        auto spell = std::dynamic_pointer_cast<SpellConfig>(action.config);
        if (!spell) return NotOffered(action);
        IngameEvents::CastSpell(spell);
        return true;
    }
    case BotAction::Kind::UpgradeAppleTree:
        IngameEvents::UpgradeAppleTree(false);
        return true;
    case BotAction::Kind::SteerHero:
        // The hero's steering axis, as the keyboard's arrows set it.
        if (!driver.Hero()) return NotOffered(action);
        driver.Hero()->SetSteering(action.axis);
        return true;
    }
    return false;
}

} // namespace fern

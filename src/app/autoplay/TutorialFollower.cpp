#include "app/autoplay/TutorialFollower.h"

#include <cmath>
#include <limits>
#include <optional>

#include "battle/CameraController.h"
#include "battle/GameController.h"
#include "battle/HeroController.h"
#include "battle/PickupController.h"
#include "battle/UnitController.h"
#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/HeroDialogController.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "battle_ui/TutorialController.h"
#include "config/DinoUnitConfig.h"
#include "config/PickupConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace fern {

namespace {

/// The hero stops this close to the apple it runs for.
constexpr float kArrivedDistance = 20.f;
/// A hero attack spell is cast with an enemy this close to the hero.
constexpr int kHeroAttackReach = 300;

const TutorialHighlightModel* HighlightOf(const TutorialStepConfig* step) {
    if (auto* dialog = dynamic_cast<const TutorialDialogStepConfig*>(step)) return &dialog->highlightModel;
    if (auto* highlight = dynamic_cast<const TutorialHighlightStepConfig*>(step)) return &highlight->highlightModel;
    return nullptr;
}

std::optional<float> NearestAppleX(float heroX) {
    std::optional<float> nearest;
    for (PickupController* pickup : engine::SceneManager::Instance().FindObjectsOfType<PickupController>()) {
        if (pickup->wasPickedUp || !dynamic_cast<const ApplePickupConfig*>(pickup->pickupConfig.get())) continue;
        float x = pickup->transform().position().x;
        if (!nearest || std::abs(x - heroX) < std::abs(*nearest - heroX)) nearest = x;
    }
    return nearest;
}

} // namespace

TutorialFollower::Claim TutorialFollower::Follow(GameController& game, SpellsPanel* spells,
                                                 const std::function<void(BotAction)>& act) {
    Claim claim;
    TutorialController* tutorial = game.tutorialController;
    if (!tutorial || !tutorial->IsTutorialRunning()) return claim;

    // A blocking bubble: read it, then tap it.
    HeroDialogController* dialog = tutorial->view.heroDialog;
    if (dialog && dialog->IsOpen() && dialog->model.blockInput) {
        claim.everything = true;
        readingTime += engine::Time::unscaledDeltaTime();
        if (readingTime >= kReadingSeconds && dialog->AcceptsTap()) {
            readingTime = 0.f;
            act(BotAction::TapTutorialDialog());
        }
        return claim;
    }
    readingTime = 0.f;

    const TutorialTriggerConfig* trigger = tutorial->CurrentTrigger();
    if (!trigger || tutorial->CurrentPhase() != StepPhase::EndTrigger) return claim;
    const TutorialHighlightModel* highlight = HighlightOf(tutorial->CurrentStep());
    HeroController* hero = game.Hero();
    auto steer = [&](float axis) {
        claim.hero = true;
        if (axis == steering) return;
        steering = axis;
        act(BotAction::SteerHero(axis));
    };

    switch (trigger->trigger) {
    case TutorialTrigger::DinoBought:
        if (BuyDinosPanel* panel = game.buyDinosPanel; panel && !panel->model.dinos.empty() && panel->model.dinos.front()) {
            const auto& dino = panel->model.dinos.front();
            int cost = dino->CalcAppleCost(panel->model.cheats);
            if (panel->RemainingCooldown(0) <= 0.f && panel->model.availableApples >= static_cast<float>(cost))
                act(BotAction::BuyDino(dino->name));
        }
        break;
    case TutorialTrigger::ShotFired:
        // The arrow step asks for a tap; a step that asks for aiming is left to the bot, which
        // drags its shots onto the Neanders.
        if (dynamic_cast<const TutorialHighlightStepConfig*>(tutorial->CurrentStep()) && highlight &&
            highlight->highlightShot && game.shotsPanel) {
            for (ShotButton* button : game.shotsPanel->view.shotButtons)
                if (button && button->model.shotConfig && button->model.shotConfig->name == highlight->highlightShot->name &&
                    button->IsReady())
                    act(BotAction::FireShot(button->model.shotConfig->name, std::nullopt));
        }
        break;
    case TutorialTrigger::SpellCast:
        if (spells && trigger->spellFilter) {
            // A hero attack hits only what stands next to the hero: run there first, as told.
            if (hero && hero->IsAlive() && dynamic_cast<const HeroAttackSpellConfig*>(trigger->spellFilter.get()) &&
                !game.FindClosestEnemy(*hero, kHeroAttackReach)) {
                const UnitController* target = game.FindClosestEnemy(*hero, std::numeric_limits<int>::max());
                if (target) steer(target->Center().x > hero->Center().x ? 1.f : -1.f);
                break;
            }
            SpellButton* button = spells->FindSpellButton(trigger->spellFilter);
            if (button && button->IsUsable() && button->model.count > 0) act(BotAction::CastSpell(trigger->spellFilter->name));
        }
        break;
    case TutorialTrigger::AppleTreeUpgraded:
        claim.apples = true;
        if (game.appleTreePanel && game.appleTreePanel->model.isUpgradeAvailable) act(BotAction::UpgradeAppleTree());
        break;
    case TutorialTrigger::ApplePickedUp:
        if (hero && hero->IsAlive()) {
            float heroX = hero->Center().x;
            std::optional<float> apple = NearestAppleX(heroX);
            if (apple && std::abs(*apple - heroX) > kArrivedDistance) steer(*apple > heroX ? 1.f : -1.f);
        }
        break;
    case TutorialTrigger::CameraMoved:
        if (hero && hero->IsAlive() && game.ingameCamera &&
            game.ingameCamera->X() < static_cast<float>(trigger->cameraDistance))
            steer(1.f);
        break;
    default: break;
    }
    // The bot takes the hero back from where the tutorial left it.
    if (!claim.hero) steering = 0.f;
    return claim;
}

} // namespace fern

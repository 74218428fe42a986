#pragma once
#include <optional>
#include <vector>

#include "app/autoplay/BotAction.h"
#include "app/autoplay/TutorialFollower.h"
#include "common/events/EventListenerComponents.h"
#include "engine/core/Handle.h"

namespace fern {

class GameController;
class SpellConfig;
class SpellsPanel;

/// The built-in player: plays the battle of "IngameScene" only through what the HUD offers.
/// It reads the HUD's widgets and models (the buy panel's hand, apples and cooldowns, the
/// apple tree panel, the shot buttons' reloads, the spell buttons' charges, the camera's view
/// for aiming) and the level driver's area queries, and acts through the same widgets (see
/// BattleActions); it steers the hero through its steering axis, as the arrow keys do. Every
/// action is recorded with its frame, so that the battle can be replayed without the bot
/// (RecordedActionsPlayer).
///
/// It uses no randomness and reads time only from the frame, so a seed decides its game.
/// Put it into a scene that is loaded before "IngameScene" (it must hear level start).
class BattleBot : public IngameEventListenerComponent {
public:
    /// Every action taken, in order.
    std::vector<BotAction> actions;

    void Update() override;
    void HandleEvent(IngameEvent& ingameEvent) override;

private:
    GameController* Driver();
    void Act(GameController& driver, BotAction action);
    /// Upgrades the tree or buys dinos (or saves apples for the upgrade).
    void SpendApples(GameController& driver);
    bool WantsTreeUpgrade(GameController& driver) const;
    void FireShots(GameController& driver);
    void CastSpells(GameController& driver);
    bool IsSpellUseful(GameController& driver, const SpellConfig& spell) const;
    void SteerHero(GameController& driver);
    /// Where the hero should be: at a Neander that got past the dinos, at a pickup worth
    /// collecting, else at the nearest enemy ahead, leading the dinos.
    float HeroGoalX(GameController& driver);

    /// The level driver and the spell column, once found (Handles of the base class keep the
    /// battle headers out of this one).
    engine::Handle<engine::Component> driver;
    engine::Handle<engine::Component> spellsPanel;
    /// Does what the battle tutorial asks while it runs.
    TutorialFollower tutorialFollower;
    bool isLevelRunning = false;
    /// The steering axis last set (-1, 0, 1).
    float steering = 0.f;
    /// x of the pickup the hero is sent to; rechecked every few frames.
    std::optional<float> pickupX;
    int framesToPickupScan = 0;
};

} // namespace fern

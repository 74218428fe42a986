#pragma once
#include <optional>
#include <vector>

#include "app/autoplay/BotAction.h"
#include "app/events/EventListenerComponents.h"
#include "engine/core/Handle.h"

namespace fern {

class GameController;
class SpellConfig;

/// The built-in player: plays the battle of "IngameScene" only through what the HUD offers.
/// It reads the HUD's models (the buy panel's hand and apples, the apple tree panel, the shots
/// panel, the camera's view for aiming) and the level driver's area queries, and posts the same
/// actions the buttons post. Every action is recorded with its frame, so that the battle can be
/// replayed without the bot (RecordedActionsPlayer).
///
/// It keeps the button timers the HUD shows: a buy slot cools down after each purchase, a shot
/// reloads after each firing and at level start, a spell is blocked while its effect runs. It
/// uses no randomness and reads time only from the frame time, so a seed decides its game.
///
/// Put it into a scene that is loaded before "IngameScene" (it must hear level start).
class BattleBot : public IngameEventListenerComponent {
public:
    /// Every action taken, in order.
    std::vector<BotAction> actions;

    void Update() override;
    void HandleEvent(IngameEvent& ingameEvent) override;

private:
    struct SpellSlot {
        engine::Ref<SpellConfig> spell;
        int count = 0;
        float blockedFor = 0.f;
    };

    GameController* Driver();
    void Act(GameController& driver, BotAction action);
    void TickTimers(float dt);
    /// Upgrades the tree or buys dinos; false when it is saving apples for the upgrade.
    void SpendApples(GameController& driver);
    bool WantsTreeUpgrade(GameController& driver) const;
    void FireShots(GameController& driver);
    void CastSpells(GameController& driver);
    bool IsSpellUseful(GameController& driver, const SpellConfig& spell) const;
    void AddSpellCharges(const engine::Ref<SpellConfig>& spell, int count);
    void SteerHero(GameController& driver);
    /// Where the hero should be: at a Neander that got past the dinos, at a pickup worth
    /// collecting, else at the nearest enemy ahead, leading the dinos.
    float HeroGoalX(GameController& driver);

    /// The level driver, once found (a Handle of the base: the driver's header stays out).
    engine::Handle<engine::Component> driver;
    bool isLevelRunning = false;
    bool isHeroAlive = true;
    /// Remaining buy cooldown per buy slot.
    std::vector<float> slotCooldowns;
    /// Remaining reload per shot slot.
    std::vector<float> shotReloads;
    std::vector<SpellSlot> spells;
    /// The steering axis last set (-1, 0, 1).
    float steering = 0.f;
    /// x of the pickup the hero is sent to; rechecked every few frames.
    std::optional<float> pickupX;
    int framesToPickupScan = 0;
};

} // namespace fern

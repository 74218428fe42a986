#pragma once
#include "app/autoplay/BotAction.h"

namespace fern {

class GameController;
class SpellsPanel;

/// Carries out a bot action through the HUD, as a player's finger would: a tap on the buy
/// button holding the dino, a shot button dragged onto the target (or tapped), a tap on the
/// spell button, a tap on the apple tree's upgrade button, a tap on the tutorial's speech
/// bubble; the hero is steered through its
/// steering axis, as the arrow keys steer it. The widgets post the ingame actions and start
/// their own cooldowns, so the HUD shows what the bot did.
struct BattleActions {
    /// False (with a logged error) when no widget offers the action at this moment (the dino
    /// is not in the hand, the shot is reloading, the spell is blocked): a replay that no
    /// longer matches the battle. `spells` may be null (no spell column).
    static bool Perform(GameController& driver, SpellsPanel* spells, const BotAction& action);
};

} // namespace fern

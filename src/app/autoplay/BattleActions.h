#pragma once
#include "app/autoplay/BotAction.h"

namespace fern {

class GameController;

/// Carries out a bot action the way the HUD would: the dino and the shot are taken from the
/// buy panel's hand and the shots panel (so a replay acts on what the buttons hold at that
/// moment), and every action is posted through the ingame bus's send operations; the hero is
/// steered through its steering axis, as the keyboard's arrows steer it.
struct BattleActions {
    /// False (with a logged error) when the action names a dino or shot that the HUD does not
    /// offer at this moment: a replay that no longer matches the battle.
    static bool Perform(GameController& driver, const BotAction& action);
};

} // namespace fern

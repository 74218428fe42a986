#pragma once
#include <functional>

#include "app/autoplay/BotAction.h"

namespace fern {

class GameController;
class SpellsPanel;

/// The battle bot's reading of the battle tutorial: it does what each step asks, as a player
/// who follows the tutorial would. It reads a blocking speech bubble for a while and then taps
/// it (nothing else can be pressed while it blocks), and while a step waits for an action it
/// does that action through the HUD: buys the dino the arrow points at, taps the highlighted
/// shot button, casts the asked-for spell, grows the tree, runs the hero to the apples or to the
/// right until the camera has followed. Whatever a step does not ask for is left to the bot.
class TutorialFollower {
public:
    /// Real seconds a player takes to read one page of a blocking bubble.
    static constexpr float kReadingSeconds = 1.5f;

    /// What the tutorial takes over in this frame.
    struct Claim {
        /// A blocking bubble is up: the bot does nothing else.
        bool everything = false;
        /// The step waits for apples to go into the tree: the bot buys no dinos.
        bool apples = false;
        /// The step moves the hero.
        bool hero = false;
    };

    /// One frame of following; `act` carries an action out through the HUD (and records it).
    Claim Follow(GameController& game, SpellsPanel* spells, const std::function<void(BotAction)>& act);

private:
    float readingTime = 0.f;
    float steering = 0.f;
};

} // namespace fern

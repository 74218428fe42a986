#pragma once
#include <optional>
#include <string>

#include "engine/core/Vector.h"

namespace fern {

/// One thing the player bot did, at one frame: what a player's tap or drag on the HUD would
/// have posted. A list of these replays a battle without the bot.
struct BotAction {
    enum class Kind {
        /// Tap on the buy button holding the dino `name`.
        BuyDino = 0,
        /// Shot `name` dragged onto `target` (or tapped, without a target).
        FireShot = 1,
        /// Tap on the spell button of spell `name`.
        CastSpell = 2,
        /// Tap on the apple tree's upgrade button.
        UpgradeAppleTree = 3,
        /// The hero's steering axis set to `axis`: > 0 runs forward, < 0 back, 0 stops.
        SteerHero = 4,
        /// Tap on the battle tutorial's speech bubble (turns its page).
        TapTutorialDialog = 5,
    };

    /// Engine frame (Time::frameCount) in whose update the action was taken.
    int frame = 0;
    Kind kind = Kind::BuyDino;
    /// The asset name of the dino, shot or spell; empty for the others.
    std::string name;
    std::optional<engine::Vector2> target;
    /// SteerHero only.
    float axis = 0.f;

    static BotAction BuyDino(std::string dinoName);
    static BotAction FireShot(std::string shotName, std::optional<engine::Vector2> target);
    static BotAction CastSpell(std::string spellName);
    static BotAction UpgradeAppleTree();
    static BotAction SteerHero(float axis);
    static BotAction TapTutorialDialog();

    /// "frame 120: buy Snappy", "frame 300: shot Rock Shot at (812, 90)": for logs and failures.
    std::string ToString() const;
    /// Same frame, kind, name, target and axis.
    bool operator==(const BotAction& other) const;
};

} // namespace fern

#pragma once
#include <string>
#include <vector>

#include "app/autoplay/BotAction.h"
#include "config/LevelId.h"

namespace fern {

/// What one autoplayed battle came to.
struct AutoplayResult {
    LevelId level;
    int seed = 0;
    bool isWon = false;
    /// Stars of the result (0 when lost or not finished).
    int stars = 0;
    /// Seconds on the star timer when the level ended.
    int completionTime = 0;
    int gatesDestroyed = 0;
    /// Engine frames run, the level start included.
    int frames = 0;
    /// "won", "lost" (the egg fell) or "frame limit" (no result within the frames allowed).
    std::string reason;
    /// What the player did (the bot's actions, or the replayed ones).
    std::vector<BotAction> actions;

    /// One line of JSON, keys in this order:
    /// {"level":"1-1","won":true,"stars":3,"completionTime":41,"gatesDestroyed":2,
    ///  "frames":2710,"seed":0,"reason":"won","actions":57}
    std::string ToJsonLine() const;
};

} // namespace fern

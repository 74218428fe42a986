#pragma once

namespace fern::engine {
class Button;
class Scene;
} // namespace fern::engine

namespace fern {

class BotFinger;

/// The campaign player's reading of the world map's tutorial. While topics wait in the map's
/// queue it keeps the map player from choosing the next level (windows of the tasks before them
/// stay the map player's to close), so the tutorial gets its turn before the next battle. While a topic runs it reads the speech panel
/// and taps it on, presses the button the tutorial highlights (the upgrade window's element the
/// step points at, or the one holding the tutorial lock), and otherwise waits while a step
/// counts its time or its window element is not there yet; a step waiting for something the
/// player does anyway (a chest opened) leaves the map to the campaign player. A step pointing at
/// the deck selection's boosters is remembered for the map player, who then ticks them.
class CampaignTutorialFollower {
public:
    /// Real seconds a player takes to read one page.
    static constexpr float kReadingSeconds = 1.5f;
    /// Real seconds it waits for a queued topic at most before it plays on without it.
    static constexpr float kPatienceSeconds = 60.f;

    /// One frame on the map; true when the tutorial has the player's attention this frame.
    bool Play(engine::Scene& scene, BotFinger& finger);
    /// Whether a step pointed at the deck selection's boosters since the last call.
    bool TakeBoosterRequest();

private:
    static void Press(BotFinger& finger, engine::Button& button);

    float readingTime = 0.f;
    float waitingTime = 0.f;
    bool isAskingForBoosters = false;
};

} // namespace fern

#pragma once
// The campaign player's hands on the start-up screens and the battle's result screen: one
// small class per screen, each tapping that screen's widgets through the BotFinger, as a
// person would. Each Play is called once per frame while its screen is the one showing and
// returns what the player did.

namespace fern::engine {
class Scene;
}

namespace fern {

class BotFinger;

/// "Start Scene": the start button.
class StartScreenPlayer {
public:
    void Reset() { didPress = false; }
    void Play(engine::Scene& scene, BotFinger& finger);

private:
    bool didPress = false;
};

/// "Intro Scene": a first touch anywhere shows the skip button, then skip.
class IntroPlayer {
public:
    void Reset() { didTouch = didSkip = false; }
    void Play(engine::Scene& scene, BotFinger& finger);

private:
    bool didTouch = false;
    bool didSkip = false;
};

/// The battle's result screen: opens the presented star chests, taps on through their cards,
/// then, once the result has been shown for a moment, presses continue (back to the map).
class ResultScreenPlayer {
public:
    /// Frames the result view is left showing before continue is pressed.
    static constexpr int kLookFrames = 90;

    void Reset() {
        framesShown = 0;
        didContinue = false;
    }
    /// True once continue has been pressed.
    bool Play(engine::Scene& scene, BotFinger& finger);

private:
    int framesShown = 0;
    bool didContinue = false;
};

} // namespace fern

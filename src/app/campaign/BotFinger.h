#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace fern::engine {
class Button;
class GameObject;
class Scene;
} // namespace fern::engine

namespace fern {

/// The campaign player's finger: taps and swipes the screen through the engine's input queue,
/// so the UI event system delivers them exactly as it delivers a mouse (a tap: the pointer moves
/// there and goes down in one frame, comes up in the next; a swipe: down, a few moves, up, a
/// frame each). Needs the screen's event system (a headless screen will do). Call Update once
/// per frame before touching.
class BotFinger {
public:
    /// Sends the next step of a touch begun earlier. True while a touch is under way: nothing
    /// else should be touched in this frame.
    bool Update();
    bool IsBusy() const { return !steps.empty(); }

    /// Taps the centre of `button` if a tap there reaches it (it is the topmost thing under the
    /// point, active and interactable). False (nothing tapped) otherwise.
    bool Tap(engine::Button& button);
    /// Taps a screen point (pixels, y down).
    void TapAt(engine::Vector2 screenPoint);
    /// Drags from one screen point to another (a scroll of the map).
    void Swipe(engine::Vector2 from, engine::Vector2 to);

    /// The active, interactable button named `name` in `scene` (under `within` when given), or
    /// nullptr.
    static engine::Button* FindButton(engine::Scene& scene, const std::string& name,
                                      const engine::GameObject* within = nullptr);
    /// Whether a tap at the centre of `object` would reach it.
    static bool IsReachable(engine::GameObject& object);

private:
    struct Step {
        bool isUp = false;
        engine::Vector2 at;
    };
    std::vector<Step> steps;  // the next one first
};

} // namespace fern

#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

#include <vector>

namespace fern::engine {
class Animator;
class Image;
class RectTransform;
} // namespace fern::engine

namespace fern {

class StarTimerConfig;

/// The star timer: counts game time from the level's start and takes a star away when the
/// time passes the 3-star and then the 2-star limit. It stops when the final gate falls, or at
/// the 2-star limit (one star is left and cannot be lost).
class StarTimerPanel : public engine::Component {
public:
    struct View {
        /// Optional: trigger "DecreaseStars", "Cancel" and bool "IsClose".
        engine::Animator* animation = nullptr;
        /// The time left until the two-star limit, as a horizontal fill.
        engine::Image* timeFill = nullptr;
        /// The mark on the bar where the third star is lost (anchored along the bar).
        engine::RectTransform* threeStarMark = nullptr;
        /// The three stars, left to right; lost ones are greyed out.
        std::vector<engine::Image*> stars;
    };
    struct Model {
        engine::Ref<StarTimerConfig> starTimerConfig;
        float starTime2Stars = 0.f;
        float starTime3Stars = 0.f;
    };
    struct State {
        bool isStopped = true;
        float time = 0.f;
        int starsRemaining = 3;
    };

    View view;
    Model model;
    State state;

    void UpdateModel(const engine::Ref<StarTimerConfig>& starTimerConfig, float starTime2Stars, float starTime3Stars);
    /// Running from time 0 with 3 stars.
    void StartCountDown();
    void StopCountDown();
    void Update() override;
    /// The elapsed time rounded to a whole second, halves to even.
    int CompletionTime() const;
    int StarsRemaining() const { return state.starsRemaining; }

    /// One frame's step of `dt` seconds (Update passes the scaled frame time).
    void Advance(float dt);
    /// Whether the next star is about to be lost ("IsClose").
    bool IsClose() const { return isClose; }

private:
    void Redraw();

    bool isClose = false;
};

} // namespace fern

#pragma once
// The level bar of a reward card: the unit's level, "collected / required" cards and a bar that
// fills towards the next level-up. Cards just gained run into the bar: the count starts at what
// the player had before and climbs to what they have now, a white bar showing at once where it
// will end; once the count reaches the requirement the bar turns green (a level-up is ready).
// A maxed unit shows a full blue bar and the maxed label instead of the count.
//
// It lives in the reward card template (assets/templates/ui/reward-card.json, "Level Bar") and
// is filled by RewardCardController; fill it directly only for a bar outside a card:
//
//     CardLevelBarController::Model bar;
//     bar.level = 3; bar.cardsCollected = 12; bar.cardsRequired = 10; bar.cardsJustGained = 4;
//     levelBar.UpdateModel(bar, /*animate*/ true, /*animDelay*/ 1.f);
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
class RectTransform;
class Text;
} // namespace fern::engine

namespace fern {

class CardLevelBarController : public engine::Component {
public:
    /// Seconds the count takes to climb to the cards collected.
    static constexpr float kCountSeconds = 0.3f;

    struct View {
        /// Optional: the level number.
        engine::Text* levelLabel = nullptr;
        /// "{collected} / {required}".
        engine::Text* progressLabel = nullptr;
        engine::GameObject* maxedOutLabel = nullptr;
        /// The fill while short of the requirement; its width is a share of the green bar's.
        engine::RectTransform* blueBar = nullptr;
        /// Optional: where the fill will end, shown while cards were just gained.
        engine::RectTransform* whiteBar = nullptr;
        /// The full bar shown once a level-up is ready; its authored width is the bar's full width.
        engine::RectTransform* greenBar = nullptr;
        /// Optional: the "ready to level up" arrow.
        engine::GameObject* greenArrowIcon = nullptr;
        FERN_FIELDS(View, levelLabel, progressLabel, maxedOutLabel, blueBar, whiteBar, greenBar, greenArrowIcon)
    };

    struct Model {
        int level = 1;
        int cardsCollected = 0;
        int cardsRequired = 0;
        int cardsJustGained = 0;
        bool isMaxed = false;
        bool operator==(const Model&) const = default;
    };

    View view;
    FERN_COMPONENT(CardLevelBarController, engine::Component, view)

    /// Shows `model`; animated, the count climbs from before the gain to the cards collected in
    /// kCountSeconds after `animDelay` seconds (unscaled: the bar also runs on paused screens).
    void UpdateModel(const Model& model, bool animate, float animDelay);
    const Model& model() const { return current; }
    /// The count shown now (fractional while it climbs).
    float shownCount() const { return animatedCardsCollected; }
    /// True while the count climbs.
    bool isAnimating() const { return countAnimation.isRunning; }

    void Awake() override;
    void Update() override;

private:
    struct CountAnimation {
        bool isRunning = false;
        float from = 0.f;
        float delay = 0.f;
        float elapsed = 0.f;
    };

    /// The bar's full width: the green bar's authored width.
    float FullWidth() const;
    /// Draws count `c`: the label, the blue bar's width and, at the requirement, green for blue.
    void ShowCount(float c);

    Model current;
    float animatedCardsCollected = 0.f;
    float fullWidth = 0.f;
    CountAnimation countAnimation;
};

} // namespace fern

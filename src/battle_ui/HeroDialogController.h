#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/utils/BasicTimer.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Button;
class Canvas;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class HeroController;
class PopAnimation;

/// The hero's speech bubble of the battle tutorial: one or more pages of text above the hero.
///
/// A blocking dialog darkens the battle (unless told not to), swallows every tap and turns its
/// page on a tap on the background; a non-blocking one lets the player play on and turns its
/// pages by itself. Taps are ignored for a moment after each page appears, so a tap meant for
/// the battle does not skip the text. Its timers run on real time: the game is often paused
/// while it shows.
class HeroDialogController : public engine::Component {
public:
    static constexpr float kPreventClickSeconds = 0.3f;

    struct View {
        /// The bubble itself (opened, closed and popped on every page).
        engine::GameObject* bubble = nullptr;
        PopAnimation* speechBubbleAnimation = nullptr;
        engine::Text* text = nullptr;
        /// Full-screen button over the veil: a tap turns the page.
        engine::Button* backgroundButton = nullptr;
        /// Dark veil behind the bubble; also the surface that catches the taps.
        engine::Image* darkenBackgroundImage = nullptr;
        /// The canvas the bubble is laid out in (to follow the hero on the screen).
        engine::Canvas* canvas = nullptr;
        /// Horizontal offset of the bubble from the hero, in world units.
        float heroXOffset = 0.f;
    };
    struct Model {
        std::string text;
        /// The pages still to come.
        std::vector<std::string> moreText;
        bool transparentBackground = false;
        bool blockInput = true;
        std::function<void()> onClose;
        bool lowerPosition = false;
        HeroController* hero = nullptr;
        /// Seconds per page when the dialog turns its pages itself; 0 = never.
        float autoContinueDelay = 0.f;
    };

    View view;
    Model model;
    BasicTimer preventClickTimer;
    BasicTimer autoContinueTimer;

    void Show(bool isShown, Model newModel);
    void UpdateModel(Model newModel);
    /// Hides the bubble (the hero stops talking); onClose is not called.
    void Hide();
    /// Hides the bubble and calls onClose.
    void Close();
    /// What a tap on the background does: turns the page unless the page just appeared.
    void OnBackgroundClicked();

    bool IsOpen() const { return isOpen; }
    /// Whether a tap on the background turns the page now.
    bool AcceptsTap() const { return isOpen && model.blockInput && !preventClickTimer.IsRunning(); }

    void Awake() override;
    void Update() override;

private:
    void NextText();
    void Apply();
    void SetHeroTalking(bool isTalking);
    void FollowHero();

    bool isOpen = false;
};

} // namespace fern

#pragma once
#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Button;
class Text;
} // namespace fern::engine

namespace fern {

class SfxConfig;
class TutorialArrowController;

/// The game's button: a UI button with an optional label and tutorial arrow, and the one
/// tutorial lock of the whole game. While a button holds the lock, every other button
/// ignores taps, so a tutorial can make the player press exactly the highlighted one.
class ButtonController : public engine::Component {
public:
    struct HighlightModel {
        bool showTutorialArrow = false;
        /// Show the arrow without taking the lock.
        bool dontBlockOtherInput = false;
        static const HighlightModel NoHighlight;
    };
    struct View {
        engine::Button* button = nullptr;
        engine::Text* label = nullptr;
        TutorialArrowController* tutorialArrow = nullptr;
    };
    struct Model {
        std::string labelText;
        std::function<void()> onClick;
        /// Set the button's interactability to isInteractable (else it is left as it is).
        bool overrideInteractable = false;
        bool isInteractable = true;
        HighlightModel highlightModel;
        int notificationCount = 0;
    };

    View view;
    Model model;
    /// Played on every accepted click; none plays nothing.
    engine::Ref<SfxConfig> clickSound;

    /// The button holding the tutorial lock, or nullptr.
    static ButtonController* HighlightedTutorialButton() { return highlightedTutorialButton; }

    /// A fresh interactable model that calls `onClick`.
    void Init(std::function<void()> onClick);
    void UpdateModel(Model newModel);
    /// What a tap does: ignored while another button holds the lock, else calls onClick and
    /// gives the lock up if this button held it.
    void Click();
    bool IsLockedOut() const { return highlightedTutorialButton && highlightedTutorialButton != this; }
    /// The button a tap lands on while it is on screen and interactable; nullptr otherwise.
    engine::Button* TapTarget() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RequestLock();
    void ReleaseLock();
    void Listen(bool listen);

    static inline ButtonController* highlightedTutorialButton = nullptr;
    bool isListening = false;
};

} // namespace fern

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class HeroDialogController;
class MetagameTutorialSpeakerConfig;

/// The world map's speech panel: a speaker's portrait and name beside the battle tutorial's
/// speech bubble, whose pages, taps and veil it uses as they are (it does not follow a hero).
class TutorialSpeechPanel : public engine::Component {
public:
    struct View {
        HeroDialogController* dialog = nullptr;
        engine::Image* portrait = nullptr;
        engine::Text* speakerName = nullptr;
        /// Behind the name; hidden with no speaker.
        engine::GameObject* speakerPlate = nullptr;
    };
    struct Model {
        std::string text;
        std::vector<std::string> moreText;
        bool blockInput = true;
        bool transparentBackground = true;
        std::function<void()> onClose;
        float autoContinueDelay = 0.f;
        /// Stand at the top of the screen: the step points at something low in a window (the
        /// upgrade window's buttons, the deck selection's boosters) that the bubble would hide
        /// at the bottom.
        bool atTop = false;
    };

    /// Canvas units between the screen's edge and the bubble and the portrait.
    static constexpr float kEdgeDistance = 40.f;

    View view;

    void Show(const MetagameTutorialSpeakerConfig* speaker, Model model);
    /// Hides the panel; onClose is not called.
    void Hide();
    bool IsOpen() const;
    /// Whether a tap on the background turns the page now.
    bool AcceptsTap() const;
    /// What a tap on the background does.
    void Tap();
};

} // namespace fern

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
    /// Where the bubble and the speaker stand.
    enum class Placement {
        /// Low in the middle: over the map, clear of its top bar.
        Bottom,
        /// At the top: the step points at something low that the bubble would hide (the deck
        /// selection's boosters).
        Top,
        /// In the bottom-left corner: inside the upgrade window, whose title and unit name
        /// stand at the top, the elements pointed at (tabs, cards, buy and skip buttons, close)
        /// above or right of it, and whose left column below the card picture holds no name.
        BottomLeft,
    };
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
        Placement placement = Placement::Bottom;
    };

    /// Canvas units between the screen's edge and the bubble and the portrait.
    static constexpr float kEdgeDistance = 40.f;
    /// The same in the bottom-left corner, where a window's frame comes close to the edge.
    static constexpr float kCornerDistance = 10.f;

    View view;

    void Show(const MetagameTutorialSpeakerConfig* speaker, Model model);
    /// Hides the panel; onClose is not called.
    void Hide();
    bool IsOpen() const;
    /// Whether a tap on the background turns the page now.
    bool AcceptsTap() const;
    /// What a tap on the background does.
    void Tap();

private:
    void Place(Placement placement);
};

} // namespace fern

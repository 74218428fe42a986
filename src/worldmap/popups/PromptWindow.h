#pragma once
// The two prompts the map offers at authored moments: "give us feedback" and "rate this game".
// The main button closes the prompt and tells the metagame (FeedbackClickedEvent /
// RateThisAppClickedEvent), which marks the prompt done and opens the configured link;
// "Maybe later" and the close button only close it.
//
// Pressable objects (for the bots): "Prompt Button", "Maybe Later Button", "Close Button".
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class Text;
}

namespace fern {

class ButtonController;

class PromptWindow : public engine::WindowController {
public:
    FERN_NESTED_ENUM(Kind, GiveUsFeedback, RateThisApp)

    struct View {
        engine::Text* text = nullptr;
        ButtonController* mainButton = nullptr;
        ButtonController* maybeLaterButton = nullptr;
    };

    Kind kind = Kind::GiveUsFeedback;
    View view;

    void Awake() override;
    void HandleMainButton();
    void HandleMaybeLaterButton();
};

} // namespace fern

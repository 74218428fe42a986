#pragma once
#include <functional>

#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class WindowsManager;
}

namespace fern {

class ButtonController;

/// The world map's answer to the back key (Escape) when no window is open: a window asking
/// whether to keep playing, go back to the title screen or quit the game. Quitting writes a
/// change of the save still waiting for the end of the frame, then ends the game; the title
/// screen leaves the map for "Start Scene". The back key on the dialog itself closes it.
class QuitDialog : public engine::WindowController {
public:
    ButtonController* keepPlayingButton = nullptr;
    ButtonController* titleScreenButton = nullptr;
    ButtonController* quitGameButton = nullptr;
    /// What quitting does after the save; the running engine's Quit unless replaced (tests).
    std::function<void()> quitGame;

    /// Adds the dialog to `manager`'s window layer and opens it on the layer's back key
    /// without a window.
    static QuitDialog& AttachTo(engine::WindowsManager& manager);

    void OnOpening() override;
    void KeepPlaying();
    void BackToTitleScreen();
    void QuitGame();
};

} // namespace fern

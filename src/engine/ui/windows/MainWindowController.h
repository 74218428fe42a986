#pragma once
#include "engine/core/Component.h"

namespace fern::engine {

class Animator;
class Text;

/// A window frame with an optional title ribbon, played by its own animator (triggers "Open",
/// "OpenNoTitle", "TitleOut"). Not managed by a WindowsManager: its owner (the result screen)
/// opens and resets it.
class MainWindowController : public Component {
public:
    /// The frame's animator, found on its object at Awake.
    Animator* stateMachine = nullptr;
    /// The title's label; its owner writes the text.
    Text* titleLabel = nullptr;

    /// Activates the frame and plays it in, with or without its title.
    void Open(bool withTitle);
    /// Plays the title out (`animated` is not consulted: the clip decides).
    void HideTitle(bool animated);
    /// Deactivates the frame and sends its animator back to its entry state, so the next Open
    /// plays from the start.
    void Reset();

    void Awake() override;
};

} // namespace fern::engine

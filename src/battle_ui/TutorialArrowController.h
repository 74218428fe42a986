#pragma once
#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
}

namespace fern {

class ButtonController;

/// The pointer arrow that tutorials and hints put next to a button. It bobs while shown.
class TutorialArrowController : public engine::Component {
public:
    /// Stores the flag; showing activates the arrow's object, hiding deactivates it.
    /// `animated` lets it bob in from its rest position instead of appearing at the top.
    void Show(bool isShown, bool animated);
    bool IsShown() const { return isShown; }

    /// Buttons built without an arrow get one when a tutorial first points at them: above the
    /// button, pointing down, hidden, not catching taps. A button with an arrow keeps its own.
    static TutorialArrowController& AttachTo(ButtonController& button);
    /// A hidden arrow pointing down at `parent`, its tip `gap` canvas units over the parent's
    /// top; or, `pointsUp` (for what stands at the top of the screen), pointing up from below.
    static TutorialArrowController& Create(engine::GameObject& parent, float gap = 15.f, bool pointsUp = false);

    void Update() override;

private:
    bool isShown = false;
    float phase = 0.f;
    bool hasRest = false;
    float restY = 0.f;
    /// +1: it bobs up and down from its rest (pointing down); -1: down and up (pointing up).
    float bobDirection = 1.f;
};

} // namespace fern

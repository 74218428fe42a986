#pragma once
#include "engine/core/Component.h"

namespace fern {

/// The pointer arrow that tutorials and hints put next to a button. It bobs while shown.
class TutorialArrowController : public engine::Component {
public:
    /// Stores the flag; showing activates the arrow's object, hiding deactivates it.
    /// `animated` lets it bob in from its rest position instead of appearing at the top.
    void Show(bool isShown, bool animated);
    bool IsShown() const { return isShown; }

    void Update() override;

private:
    bool isShown = false;
    float phase = 0.f;
    bool hasRest = false;
    float restY = 0.f;
};

} // namespace fern

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern {

/// A panel that slides off its screen edge when hidden and back when shown (a sixth of a
/// second, sine in-out), for the map's top and bottom bars while windows are open.
class SlidingPanel : public engine::Component {
public:
    /// Where the hidden panel sits relative to its shown place (canvas units).
    engine::Vector2 hiddenOffset{0.f, -160.f};

    /// Nothing when already in that state, so repeated window shows do not restart the slide.
    void Show(bool show, bool animated);
    bool IsShown() const { return isShown; }

private:
    void CaptureOriginalPosition();
    bool isShown = true;
    bool hasOriginal = false;
    engine::Vector2 originalPosition;
};

} // namespace fern

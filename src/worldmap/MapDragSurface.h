#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventHandlers.h"

namespace fern {

class WorldMapCameraController;

/// The full-screen surface under the map's islands and dots that turns swipes into camera
/// motion: the map follows the finger one to one and keeps its speed when let go. A swipe that
/// starts on a level dot moves the map too (the dot is not pressed then). The mouse wheel over
/// the map scrolls it.
class MapDragSurface : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IScrollHandler {
public:
    bool isDragging = false;
    /// Canvas units the camera should move for the drag events of this frame.
    engine::Vector2 lastDragDelta;
    WorldMapCameraController* worldMapCamera = nullptr;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnScroll(engine::PointerEventData& data) override;
    void Update() override;

private:
    float ScreenToCanvas() const;
};

} // namespace fern

#pragma once
// Interfaces a component implements to receive pointer events from the EventSystem. Every
// method has an empty default; derive from the ones you need next to Component:
//     class ShotButton : public Component, public IBeginDragHandler, public IDragHandler,
//                        public IEndDragHandler { ... };
// An event goes to the first object, from the one under the pointer up through its parents,
// that has an active and enabled component implementing the interface, and to every such
// component on that object. Handlers run inside step 1 of the frame (input); they may create,
// destroy, enable and disable objects (destruction is deferred as always). An exception
// escaping a handler is logged and the other deliveries go on.

namespace fern::engine {

struct PointerEventData;

/// The pointer moved onto the object or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) {}
};

/// The pointer left the object and its children.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) {}
};

/// The pointer went down over the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) {}
};

/// The pointer that went down over the object came up (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) {}
};

/// The pointer went down and came up over the object without dragging.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) {}
};

/// The pointer went down over a drag handler; a drag may follow.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) {}
};

/// The pointer moved past the drag threshold while down.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) {}
};

/// Every frame the dragging pointer moved (also the frame the drag began).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) {}
};

/// The dragging pointer came up (or the drag was cancelled).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) {}
};

/// A drag ended over the object.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) {}
};

/// The wheel turned over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) {}
};

} // namespace fern::engine

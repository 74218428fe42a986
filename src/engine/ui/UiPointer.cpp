/*
 * Simulates a pointer by queuing events on Input and stepping the engine after each action. Clicks
 * and drags are built from MoveTo, Down and Up, all in screen pixels, with canvas points and
 * widgets converted by ScreenPoint first. The last position is kept in `at`, which Up uses for its
 * release.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

UiPointer::UiPointer(Engine& engine_, float frameSeconds) : engine(engine_), dt(frameSeconds) {}

Vector2 UiPointer::ScreenPoint(const Canvas& canvas, Vector2 canvasPoint) { return canvas.CanvasToScreen(canvasPoint); }

Vector2 UiPointer::ScreenPoint(const RectTransform& widget) {
    Canvas* canvas = widget.canvas();
    Vector2 centre = widget.LocalToCanvas().Apply(widget.rect().center());
    // With no canvas the centre is returned unconverted, in the units LocalToCanvas gives.
    return canvas ? canvas->CanvasToScreen(centre) : centre;
}

void UiPointer::Frame() { engine.Step(dt); }

void UiPointer::ClickScreen(Vector2 screenPoint) {
    MoveTo(screenPoint);
    Down(screenPoint);
    Up();
}

void UiPointer::DragScreen(Vector2 from, Vector2 to, int steps) {
    MoveTo(from);
    Down(from);
    // At least one move is made, so the drag reaches `to` even when `steps` is zero or negative.
    // Five steps stop at 20, 40, 60, 80 and 100 percent of the way.
    int n = std::max(steps, 1);
    for (int i = 1; i <= n; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    Up();
}

void UiPointer::Drag(const Canvas& canvas, Vector2 from, Vector2 to, int steps) {
    DragScreen(ScreenPoint(canvas, from), ScreenPoint(canvas, to), steps);
}

void UiPointer::Down(Vector2 screenPoint) {
    at = screenPoint;
    Input::QueuePointer(PointerAction::Down, at);
    Frame();
}

void UiPointer::MoveTo(Vector2 screenPoint) {
    at = screenPoint;
    Input::QueuePointer(PointerAction::Move, at);
    Frame();
}

void UiPointer::Up() {
    Input::QueuePointer(PointerAction::Up, at);
    Frame();
}

void UiPointer::Scroll(Vector2 screenPoint, Vector2 delta) {
    at = screenPoint;
    // The move is queued ahead of the wheel in the same frame, so the scroll comes with the
    // pointer already at the new point.
    Input::QueuePointer(PointerAction::Move, at);
    Input::QueueScroll(delta);
    Frame();
}

void UiPointer::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

} // namespace fern::engine

#pragma once
#include "engine/core/Vector.h"

namespace fern::engine {

class Canvas;
class Engine;
class RectTransform;

/// Drives the UI the way a player's pointer does, for tests, scenario runs and the bot: it
/// queues pointer events on Input and steps the engine one frame per action, so the event
/// system (step 1) delivers them exactly as it would live input. The engine needs the
/// InputSystem (or another system calling Input::BeginFrame) and the EventSystem added.
///
/// Usage:
///     UiPointer pointer(engine);
///     pointer.Click(*buyButtonRect);                 // at its centre
///     pointer.Drag(canvas, {200, 100}, {640, 500});  // canvas units
class UiPointer {
public:
    explicit UiPointer(Engine& engine, float frameSeconds = 1.0f / 60.0f);

    /// Where a canvas point or a widget's centre is on the screen (pixels, y down).
    static Vector2 ScreenPoint(const Canvas& canvas, Vector2 canvasPoint);
    static Vector2 ScreenPoint(const RectTransform& widget);

    /// Moves there (a frame), goes down (a frame) and up (a frame).
    void ClickScreen(Vector2 screenPoint);
    void Click(const Canvas& canvas, Vector2 canvasPoint) { ClickScreen(ScreenPoint(canvas, canvasPoint)); }
    void Click(const RectTransform& widget) { ClickScreen(ScreenPoint(widget)); }

    /// Down at `from`, `steps` moves to `to` (a frame each), up at `to`.
    void DragScreen(Vector2 from, Vector2 to, int steps = 5);
    void Drag(const Canvas& canvas, Vector2 from, Vector2 to, int steps = 5);
    void Drag(const RectTransform& widget, Vector2 toScreen, int steps = 5) {
        DragScreen(ScreenPoint(widget), toScreen, steps);
    }

    /// Single actions, each followed by one frame.
    void Down(Vector2 screenPoint);
    void MoveTo(Vector2 screenPoint);
    void Up();
    /// Turns the wheel over a point (y positive away from the user).
    void Scroll(Vector2 screenPoint, Vector2 delta);
    /// Runs frames without input.
    void Wait(int frames);

    Vector2 position() const { return at; }

private:
    void Frame();

    Engine& engine;
    float dt;
    Vector2 at;
};

} // namespace fern::engine

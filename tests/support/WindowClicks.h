#pragma once
// Mouse input for tests that open a real window (under xvfb-run): events pushed onto SDL's
// queue reach the game exactly as a person's mouse would.
#include <cstdint>

#include "engine/core/Vector.h"

namespace fern::engine {
class Engine;
class GameObject;
} // namespace fern::engine

namespace fern::testing {

/// Whether the test may open a window: a display and FERNMOOR_WINDOWED_TESTS=1.
bool MayOpenWindows();
/// Pushes one SDL mouse event (SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP).
void PushMouse(std::uint32_t type, engine::Vector2 at, std::uint32_t windowId);
/// Moves to, presses and releases at the centre of `widget`, one frame each.
void ClickInWindow(engine::Engine& engine, engine::GameObject& widget, std::uint32_t windowId);

} // namespace fern::testing

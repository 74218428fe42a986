#include "support/WindowClicks.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

namespace fern::testing {

bool MayOpenWindows() {
    const char* display = std::getenv("DISPLAY");
    const char* asked = std::getenv("FERNMOOR_WINDOWED_TESTS");
    return display && *display && asked && std::string(asked) == "1";
}

void PushMouse(std::uint32_t type, engine::Vector2 at, std::uint32_t windowId) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
    } else {
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
    }
    SDL_PushEvent(&e);
}

void ClickInWindow(engine::Engine& engine, engine::GameObject& widget, std::uint32_t windowId) {
    const engine::Vector2 at = engine::UiPointer::ScreenPoint(engine::RectTransform::Of(widget));
    for (std::uint32_t type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        PushMouse(type, at, windowId);
        engine.Step(1.f / 60.f);
    }
}

} // namespace fern::testing

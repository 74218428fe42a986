#pragma once
// Key presses at given frames, fed in as the keyboard would: for scripted checks of the
// windowed game (the Xvfb audio check presses Escape, Tab and Enter like a player).
//
//     auto keys = ScriptedKeys::Parse("300:Escape,310:Tab,320:Return");   // throws GameError
//     engine.AddSystem(*keys);
//
// A key goes down at the start of its frame and up one frame later.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/Input.h"

namespace fern::engine {

class ScriptedKeys : public EngineSystem {
public:
    struct Press {
        int frame = 0;
        KeyCode key = KeyCode::None;
    };

    /// "FRAME:KEY" entries separated by commas; KEY as KeyName writes it ("Return", "Tab",
    /// "Escape", "Space", "A", "1", "F11", ...), or keys held together joined by '+'
    /// ("LeftShift+Tab"). Throws GameError naming the bad entry.
    static std::unique_ptr<ScriptedKeys> Parse(std::string_view script);
    explicit ScriptedKeys(std::vector<Press> presses) : presses(std::move(presses)) {}

    void Input() override;
    bool IsDone() const;

private:
    std::vector<Press> presses;
};

/// The name of a key ("Return", "Alpha1" is "1", "GamepadA"); "" for None.
std::string KeyName(KeyCode key);
/// The key of a name as KeyName writes it; None for an unknown name.
KeyCode KeyFromName(std::string_view name);

} // namespace fern::engine

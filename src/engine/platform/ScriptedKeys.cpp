#include "engine/platform/ScriptedKeys.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/GameError.h"
#include "engine/core/Time.h"

namespace fern::engine {

namespace {

constexpr std::array<const char*, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape", "Backspace", "Tab",
    "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "Minus", "Equals", "Comma", "Period", "Slash", "Backquote", "GamepadA",
    "GamepadB", "GamepadX", "GamepadY", "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadLeftTrigger",
    "GamepadRightTrigger", "GamepadBack", "GamepadStart", "GamepadDpadLeft", "GamepadDpadRight", "GamepadDpadUp",
    "GamepadDpadDown"};

} // namespace

std::string KeyName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : "";
}

KeyCode KeyFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::unique_ptr<ScriptedKeys> ScriptedKeys::Parse(std::string_view script) {
    std::vector<Press> presses;
    while (!script.empty()) {
        const std::size_t comma = script.find(',');
        const std::string_view entry = script.substr(0, comma);
        script = comma == std::string_view::npos ? std::string_view() : script.substr(comma + 1);
        const std::size_t colon = entry.find(':');
        int frame = 0;
        const bool numberOk = colon != std::string_view::npos &&
                              std::from_chars(entry.data(), entry.data() + colon, frame).ptr == entry.data() + colon && frame >= 0;
        std::vector<Press> chord;
        std::string_view keys = numberOk ? entry.substr(colon + 1) : std::string_view();
        while (numberOk) {
            const std::size_t plus = keys.find('+');
            const KeyCode key = KeyFromName(keys.substr(0, plus));
            if (key == KeyCode::None) {
                chord.clear();
                break;
            }
            chord.push_back({frame, key});
            if (plus == std::string_view::npos) break;
            keys = keys.substr(plus + 1);
        }
        if (chord.empty())
            throw GameError("a key press is FRAME:KEY like 300:Escape or 60:LeftShift+Tab, not '" + std::string(entry) + "'");
        presses.insert(presses.end(), chord.begin(), chord.end());
    }
    std::stable_sort(presses.begin(), presses.end(), [](const Press& a, const Press& b) { return a.frame < b.frame; });
    return std::make_unique<ScriptedKeys>(std::move(presses));
}

void ScriptedKeys::Input() {
    const int frame = Time::frameCount();
    for (const Press& press : presses) {
        if (press.frame == frame) engine::Input::QueueKey(press.key, true);
        if (press.frame + 1 == frame) engine::Input::QueueKey(press.key, false);
    }
}

bool ScriptedKeys::IsDone() const { return presses.empty() || presses.back().frame + 1 < Time::frameCount(); }

} // namespace fern::engine

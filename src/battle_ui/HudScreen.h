#pragma once
#include <string>

#include "common/events/EventListenerComponents.h"

namespace fern::engine {
class WindowsManager;
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace fern::engine

namespace fern {

/// The HUD's frame: the pause button and, in builds with cheats, the level captions that slide
/// in at the start of a level and out again after a few seconds.
class HudScreen : public IngameEventListenerComponent {
public:
    struct View {
        engine::Button* pauseButton = nullptr;
        engine::GameObject* levelCaptionPanel = nullptr;
        engine::Text* islandCaption = nullptr;
        engine::Text* levelCaption = nullptr;
        engine::Text* dropTableCaption = nullptr;
        /// The windows over the battle (the settings menu): while one shows or animates, the
        /// back key is theirs and does not resume the game.
        engine::WindowsManager* windows = nullptr;
    };
    /// Seconds the captions stay before they slide out.
    static constexpr float kCaptionStay = 6.f;

    View view;
    bool isShowingLevelStartInfos = false;
    std::string islandCaption;
    std::string levelCaption;
    std::string dropTableCaption;

    void ShowLevelStartInfos(const std::string& islandName, const std::string& levelName,
                             const std::string& dropTableName);
    void HideStartLevelInfos();
    /// The pause button's action: pauses a running game and resumes a paused one. Whether the
    /// game is paused is the pause screen's state, not the time scale: a tutorial that stops
    /// time while the player reads can still be paused.
    void OnPauseButton();
    /// Follows the pause requests (from the button, the key and the pause screen's own buttons).
    void HandleEvent(IngameEvent& ingameEvent) override;
    bool IsPaused() const { return isPaused; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool isPaused = false;
    void Listen(bool listen);
    void PlaceCaptions();

    bool isListening = false;
    /// Seconds since the captions were shown (game time), < 0 when not sliding.
    float captionTime = -1.f;
    float panelRestX = 0.f;
    float captionRestX[3] = {0.f, 0.f, 0.f};
    bool hasRest = false;
};

} // namespace fern

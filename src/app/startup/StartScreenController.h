#pragma once
#include <string>

#include "common/events/EventListenerComponents.h"
#include "app/startup/DebugCheatsMenu.h"
#include "app/startup/StartLevelDropdown.h"
#include "engine/assets/Asset.h"

namespace fern::engine {
class GameObject;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class RootConfig;
struct PlatformServices;

/// The start screen of "Start Scene": loads the player's record at creation (every later scene
/// relies on it), shows the version and build date, and starts the game: a player with a star
/// anywhere on the map goes to "WorldMapScene", one who has never won a level to "Intro Scene".
///
/// The view's texts are what its labels show; the widgets are those StartScreenView builds
/// (any of them may be missing: the screen then works without showing it).
class StartScreenController : public MetagameEventListenerComponent {
public:
    struct View {
        std::string buildInfoText;
        std::string buildDateText;
        bool isDebugUIButtonShown = false;
        /// Where a returning player is: "Stars: 5 - last played level 1-4"; empty for a new one.
        std::string progressText;
        DebugCheatsMenu debugCheatsMenu;
        StartLevelDropdown startLevelDropdown;

        engine::Text* buildInfoLabel = nullptr;
        engine::Text* buildDateLabel = nullptr;
        engine::Text* progressLabel = nullptr;
        ButtonController* startGameButton = nullptr;
        /// Shown only while cheats are enabled; opens and closes the debug menu's panel.
        ButtonController* debugUIButton = nullptr;
        engine::GameObject* debugMenuPanel = nullptr;
        ButtonController* addEnergyButton = nullptr;
        ButtonController* addDiamondsButton = nullptr;
        ButtonController* testAnalyticsEventButton = nullptr;
        ButtonController* resetSaveGameButton = nullptr;
    };
    struct Model {
        engine::Ref<RootConfig> rootConfig;
        PlatformServices* services = nullptr;
    };

    View view;
    Model model;

    /// Loads the save record (PlayerSaveData::Load). A record that cannot be read is logged and
    /// the game goes on with the record as it was: the unreadable text stays in the store and
    /// is kept aside before it is ever replaced.
    void Awake() override;
    void Start() override;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// The start button; only its first press counts.
    void StartGame();
    void ResetSaveGame();
    /// The debug controls' events need the metagame controller, which the start screen does
    /// not have: one is put into this scene for them (and goes with it).
    void EnsureMetagameController();
    /// The returning player's line: the stars over the world's levels (each at most three) and
    /// the last played level when the world has it; empty without stars.
    static std::string ProgressText(const RootConfig& root);
    static constexpr int kMaxStarsPerLevel = 3;
    /// Debug controls only.
    void TestErrorLogging();
    [[noreturn]] void TestExceptionLogging();

    bool IsMainHandler() override { return false; }
    /// Shows or hides the debug button on EnableDebugCheatsEvent.
    void HandleEvent(MetagameEvent& metagameEvent) override;

private:
    /// Puts the view's texts and the debug button's visibility on the widgets.
    void ShowView();

    bool hasStarted = false;
};

} // namespace fern

#pragma once
#include <string>

#include "common/events/EventListenerComponents.h"
#include "app/startup/DebugCheatsMenu.h"
#include "app/startup/StartLevelDropdown.h"
#include "engine/assets/Asset.h"

namespace fern {

class RootConfig;
struct PlatformServices;

/// The start screen of "Start Scene": loads the player's record at creation (every later scene
/// relies on it), shows the version and build date, and starts the game: a player with a star
/// anywhere on the map goes to "WorldMapScene", one who has never won a level to "Intro Scene".
///
/// The view holds what the screen's widgets show; the drawing is left to the screen's UI.
class StartScreenController : public MetagameEventListenerComponent {
public:
    struct View {
        std::string buildInfoText;
        std::string buildDateText;
        bool isDebugUIButtonShown = false;
        DebugCheatsMenu debugCheatsMenu;
        StartLevelDropdown startLevelDropdown;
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
    /// The start button.
    void StartGame();
    void ResetSaveGame();
    /// The debug controls' events need the metagame controller, which the start screen does
    /// not have: one is put into this scene for them (and goes with it).
    void EnsureMetagameController();
    /// Debug controls only.
    void TestErrorLogging();
    [[noreturn]] void TestExceptionLogging();

    bool IsMainHandler() override { return false; }
    /// Shows or hides the debug button on EnableDebugCheatsEvent.
    void HandleEvent(MetagameEvent& metagameEvent) override;
};

} // namespace fern

#pragma once
// The world-map scene's driver. On the scene's first frame it builds the map from the save
// record (islands, level dots, panels, camera), starts the music, then runs the task queue for
// as long as the scene lives: queued presentations (unlock windows, island unlock pans, island
// chests, tutorials, offers) play one at a time, smallest ordering first (MetagameTask).
//
// Producers (the metagame tutorial among them) add tasks only through EnqueueTask.
#include <optional>
#include <string>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"
#include "worldmap/MetagameTask.h"
#include "worldmap/TaskPriorityQueue.h"

namespace fern::engine {
class GameObject;
class Text;
class WindowController;
} // namespace fern::engine

namespace fern {

class DinoUnitConfig;
class FeatureUnlockConfig;
class GiveUsFeedbackConfig;
class RateThisAppConfig;
class IslandConfig;
class IslandsController;
class LevelDotsPanel;
class MainUIController;
class MusicService;
class PlayerSaveData;
class RootConfig;
class ShopGroupConfig;
class SpecialOfferBundleShopItemConfig;
class StarterPackConfig;
class UnlockableConfig;
class WorldMapCameraController;
class WorldMapWindowsManager;

class WorldMapController : public MetagameEventListenerComponent {
public:
    struct View {
        LevelDotsPanel* levelDotsPanel = nullptr;
        IslandsController* islandsController = nullptr;
        WorldMapCameraController* cameraController = nullptr;
        WorldMapWindowsManager* windowsManager = nullptr;
        MainUIController* mainUIController = nullptr;
        /// Swallows taps while a task that blocks input runs.
        engine::GameObject* inputBlocker = nullptr;
        /// Lists the running and pending tasks while the build allows cheats.
        engine::Text* debugTerminal = nullptr;
    };
    struct Config {
        engine::Ref<RootConfig> rootConfig;
        engine::Ref<MusicService> musicService;
        engine::Ref<ShopGroupConfig> diamondsShopGroup;
        engine::Ref<ShopGroupConfig> coinsShopGroup;
        /// The prompts and the moments (feature unlocks) at which the map offers them; none: never.
        engine::Ref<GiveUsFeedbackConfig> giveUsFeedback;
        engine::Ref<RateThisAppConfig> rateThisApp;
    };
    struct FeatureUnlocks {
        /// Opens the upgrade menu; none: the menu is always open.
        engine::Ref<FeatureUnlockConfig> upgrades;
    };

    /// Seconds of game time the map waits for a dot's newly won stars before anything else.
    static constexpr float kStarWaitSeconds = 3.2f;
    static constexpr float kIslandPanSpeed = 0.25f;

    View view;
    Config config;
    FeatureUnlocks featureUnlocks;
    engine::Ref<IslandConfig> justUnlockedIslandChestIsland;
    std::optional<MetagameTask> currentTask;
    TaskPriorityQueue<MetagameTask> pqueue;

    /// Queues a task with priority task.GetOrdering().
    void EnqueueTask(MetagameTask task);
    void HandleEvent(MetagameEvent& e) override;

    bool IsRewardTrackUnlocked() const;
    bool IsShopUnlocked() const;
    bool IsUpgradesUnlocked() const;
    bool IsStarterPackAvailable() const;
    bool IsLegendaryPackAvailable() const;
    bool DebugCheatsEnabled() const;
    int CountRewardTrackNotifications() const;
    int CountShopNotifications() const;
    int CountUpgradeNotifications() const;

    /// The map has been built (the first frame's set-up is done).
    bool IsBuilt() const { return built; }

    // Task producers.
    void ShowUnlockWindow(const engine::Ref<UnlockableConfig>& unlockable, bool needsClaiming = true);
    void ShowDinoUnlockWindow(const engine::Ref<DinoUnitConfig>& dino);
    void ShowUnlockIslandAnimation(const engine::Ref<IslandConfig>& island, const engine::Ref<IslandConfig>& previous);
    void ShowUnlockIslandByPurchaseAnimation(const engine::Ref<IslandConfig>& island);
    void ShowUnlockIslandChestAnimation(const engine::Ref<IslandConfig>& island);
    /// The pack offer, feedback and rating windows (plugged into the windows manager by their
    /// screens), each queued in its layer and done when its window closes.
    void ShowPackWindow(const engine::Ref<StarterPackConfig>& pack);
    void ShowGiveUsFeedbackWindow();
    void ShowRateThisAppWindow();
    /// The special offer of a claimed special-offer unlock, queued in its layer.
    void ShowSpecialOfferWindow(const engine::Ref<SpecialOfferBundleShopItemConfig>& bundle);
    /// False when the bundle sells a premium skin the player already owns.
    bool IsSpecialOfferValid(const SpecialOfferBundleShopItemConfig& bundle) const;

    void Start() override;

private:
    engine::Task StartAsync();
    engine::Task UpdateTasksAsync();
    engine::Task DebugPrinter();
    void BuildMap();

    engine::Ref<IslandConfig> FindJustUnlockedIslandChestIsland() const;
    void WarnAboutProgressOutsideTheWorld() const;
    void UpdateResourcesPanel();
    void UpdateMainButtonPanel();
    void UpdateMainUI();
    void UpdateWindowManager();
    void CheckForStarterPack();
    void CreateLevelDots();
    void InitializeCameraPosition();
    void HandleFeatureUnlock(const FeatureUnlockConfig& feature);

    engine::Task UnlockIslandTask(engine::Ref<IslandConfig> island, engine::Ref<IslandConfig> previous, bool purchased);
    engine::Task IslandChestTask(engine::Ref<IslandConfig> island);
    void EnqueueWindowTask(MetagameTask::Layer layer, std::string source, engine::WindowController* window, const char* what);

    PlayerSaveData* Save() const;
    bool built = false;
};

} // namespace fern

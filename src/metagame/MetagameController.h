#pragma once
// The one authority that changes the player's progress: a component of the world-map scene and
// of the battle scene, and the only main handler of the metagame bus, so every window, panel
// and analytics service sees the player record after the controller has applied an event.
//
// Lifecycle:
//   Awake      the energy refill clock runs once (energy earned while the game was closed).
//   OnEnable   subscribes as main handler, switches the bus to once-per-frame save
//              announcements and starts the routine that sends them at the end of every frame,
//              prepares the player record for the catalogue, then lets the rule modules react.
//   Start      the audio mixer follows the settings; the localization service starts with the
//              stored language; timerConfigs gets the faster-shots boost.
//   Update     energy, finished trainings, the end of the faster-shots boost, remote values
//              (once), then the modules.
//   OnDisable  unsubscribes; save announcements are sent at once again.
// Set rootConfig before the object is first activated (the scene builder does).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "config/LevelId.h"
#include "metagame/MetagameContext.h"
#include "metagame/MetagameHint.h"
#include "metagame/MetagameRules.h"

namespace fern::engine {
class AudioMixer;
class Scene;
}

namespace fern {

class GiveUsFeedbackConfig;
class ITimeBasedEvent;
class LinkOpener;
class LocalizationService;
class RateThisAppConfig;
class RemoteConfigService;
class LevelConfig;
class PlayerSaveData;
class RootConfig;
class SpellConfig;
class UnlockableConfig;
struct LevelCompletedEvent;

class MetagameController : public MetagameEventListenerComponent {
public:
    /// Music toggles in a row, then as many sound toggles in a row, reveal hidden debug cheats.
    static constexpr int kDebugGestureToggleCount = 5;

    engine::Ref<RootConfig> rootConfig;
    /// rootConfig.playerSaveData, cached when enabled.
    engine::Ref<PlayerSaveData> playerSaveData;
    /// The real-time boosts whose end is checked every frame: the faster-shots boost.
    std::vector<engine::Ref<ITimeBasedEvent>> timerConfigs;
    /// The mixer with "Music Volume" and "Sound Volume"; the running audio system's when unset.
    engine::AudioMixer* audioMixer = nullptr;
    bool remoteValuesApplied = false;
    int musicToggleCount = 0;
    int soundToggleCount = 0;

    /// The platform services the controller uses; each may stay null (then that duty is skipped).
    /// The scene builder sets them before the object is activated.
    RemoteConfigService* remoteConfigService = nullptr;
    LocalizationService* localizationService = nullptr;
    LinkOpener* linkOpener = nullptr;
    /// Where the feedback and rating prompts send the player.
    engine::Ref<GiveUsFeedbackConfig> giveUsFeedbackConfig;
    engine::Ref<RateThisAppConfig> rateThisAppConfig;

    MetagameController();
    ~MetagameController() override;

    /// Puts a controller for `root` into a metagame scene ("WorldMapScene", "IngameScene") on an
    /// object of its own; in a loaded scene it is enabled at once.
    static MetagameController& AddTo(engine::Scene& scene, engine::Ref<RootConfig> root);

    bool IsMainHandler() override { return true; }
    /// Carries the event out (level flow here, everything else in the rule modules). Errors of
    /// the save records propagate to the sender.
    void HandleEvent(MetagameEvent& metagameEvent) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // ---- Level flow ----
    /// Stores the last played level, writes the run state, spends one energy, loads the battle.
    /// Throws engine::GameError for a level that is not in the world, before changing anything.
    void StartLevel(LevelId levelId, const std::vector<engine::Ref<SpellConfig>>& spellBooster);
    static void InitLevel(RootConfig& rootConfig, LevelId levelId,
                          const std::vector<engine::Ref<SpellConfig>>& spellBooster);
    void UpdateLastPlayedLevel(LevelId levelId);
    /// Records a result: star chests first (listeners of the gains still see the old stars),
    /// then stars, unlocks, the island chest, the upgrade hint, track progress, gate coins.
    void LevelCompleted(const LevelCompletedEvent& completedEvent, bool rewardsNeedClaiming);
    /// Records the unlockable and makes what it names available; repeats the effect when it was
    /// already recorded.
    void Unlock(const UnlockableConfig& unlockable);
    void CheckForUpgradeHint(LevelId levelId, const LevelConfig& level, int oldStars, int newStars);
    bool AreUpgradesAvailable(const LevelConfig& level);
    void ShowHint(MetagameHint hint);
    /// Debug: completes every level before the target with three stars, without claiming.
    void Cheat_UnlockLevel(LevelId targetLevelId);

    // ---- Per frame ----
    void UpdateEnergy();
    void UpdateTrainingDinos();
    void UpdateTrainingHeroStat();
    void UpdateIRealtimeTimer();
    /// Until it has succeeded once: applies the remote values to the world as soon as the
    /// remote service reports them ready.
    void UpdateRemoteValues();

    // ---- Settings ----
    void UpdateAudioMixer();
    /// 0 dB when enabled, -80 dB when not; logs "'<name>' could not be set" when refused.
    void EnableAudioParam(const std::string& paramName, bool isEnabled, float volume = 1.f);
    void UpdateDebug(std::optional<bool> music, std::optional<bool> sound);

    /// What the rule modules work on. Throws engine::GameError without a root config or record.
    MetagameContext Context();

    /// The owned rule module of that type, or null.
    template <class T>
    T* FindRules() const {
        for (const auto& module : rules)
            if (auto* found = dynamic_cast<T*>(module.get())) return found;
        return nullptr;
    }

    /// The newest enabled controller is the one that acts; an older one still enabled while its
    /// scene is being replaced ignores events and skips its clocks.
    bool IsActing() const;

private:
    PlayerSaveData& Save();
    /// Offers the event to the modules in their fixed order; true when one handled it.
    bool DispatchToRules(MetagameEvent& metagameEvent);
    bool HandleLevelFlowEvent(MetagameEvent& metagameEvent);
    /// Opens a prompt's link; a missing link or opener is logged, never fatal.
    void OpenPromptLink(const std::string& what, const std::string& url);

    std::vector<std::unique_ptr<MetagameRules>> rules;
};

} // namespace fern

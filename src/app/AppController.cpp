#include "app/AppController.h"

#include <fstream>

#include "common/scenes/SceneNames.h"
#include "common/scenes/LoadingHelper.h"
#include "app/startup/PlatformServices.h"
#include "services/localization/GameStrings.h"
#include "config/RootConfig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "services/audio/GameAudioMixer.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

/// The machine's identifier (diagnostics only); "unknown" where the system has none.
std::string DeviceIdentifier() {
    std::ifstream file("/etc/machine-id");
    std::string id;
    if (file) std::getline(file, id);
    return id.empty() ? "unknown" : id;
}

} // namespace

void AppController::Awake() {
    if (!services || !config.rootConfig) {
        engine::Time::SetTargetFrameRate(kFrameRate);
        return;
    }
    RootConfig& root = *config.rootConfig;
    if (!root.playerSaveData) {
        engine::Log::Error("AppController: the root config has no player save data");
        return;
    }
    PlayerSaveData& save = *root.playerSaveData;
    engine::Log::Info("Device Identifier: " + DeviceIdentifier());
    if (const StringTables* tables = GameStrings::Tables()) {
        services->localization.UseTables(*tables, GameStrings::Language());
        if (GameStrings::IsForced()) services->localization.ForceLocale(GameStrings::Language());
    }
    services->progressionAnalytics.Initialize(save);
    services->eventAnalytics.Initialize(save, root.buildService.get());
    // The event analytics start the remote configuration once they are ready; the local form
    // is ready at once.
    services->remoteConfig.Initialize(services->DataFolder());
    services->notifications.Initialize(services->DataFolder());
    InitializeCloudServices();
    services->ads.Initialize(root.buildService.get(), save.unlockables);
    engine::Time::SetTargetFrameRate(kFrameRate);
    hadFocus = engine::Input::hasFocus();
    LoadingHelper::LoadingProcess(nullptr, SceneNames::Start);
}

void AppController::InitializeCloudServices() {
    // Awake still has the ads and the scene change to do; an exception let through here would skip
    // both.
    try {
        services->cloud.Initialize(CloudServicesCore::InitializationOptions{cloudServicesEnvironment});
    } catch (const std::exception& error) {
        // Start-up goes on without cloud services.
        engine::Log::Error(error.what());
    }
}

void AppController::Update() {
    if (!services) return;
    services->ads.Update(engine::Time::unscaledDeltaTime());
    FollowAudioSettings();
    const bool hasFocus = engine::Input::hasFocus();
    if (hasFocus != hadFocus) OnApplicationFocus(hasFocus);
}

void AppController::FollowAudioSettings() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio || !config.rootConfig || !config.rootConfig->playerSaveData) return;
    const SettingsSaveData& settings = config.rootConfig->playerSaveData->settings;
    if (appliedAudioSettings && appliedAudioSettings->music == settings.music && appliedAudioSettings->soundFx == settings.soundFx &&
        appliedAudioSettings->musicVolume == settings.musicVolume && appliedAudioSettings->soundVolume == settings.soundVolume)
        return;
    appliedAudioSettings = settings;
    GameAudioMixer::EnableAudioParam(&audio->Mixer(), GameAudioMixer::kSoundVolume, settings.soundFx, settings.soundVolume);
    GameAudioMixer::EnableAudioParam(&audio->Mixer(), GameAudioMixer::kMusicVolume, settings.music, settings.musicVolume);
}

void AppController::OnApplicationFocus(bool hasFocus) {
    // Stored before the early return, so that without a root config Update does not see the same
    // change again in the next frame.
    hadFocus = hasFocus;
    if (!services || !config.rootConfig) return;
    if (!hasFocus)
        services->notifications.ScheduleNotifications(*config.rootConfig);
    else if (services->notifications.HasPlatformImplementation())
        services->notifications.CancelNotifications();
}

} // namespace fern

#pragma once
#include <optional>

#include "save/SettingsSaveData.h"
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern {

class RootConfig;
struct PlatformServices;

/// The entry component of "App Scene", which is loaded at launch and stays loaded for the
/// whole run. At creation it starts the platform services in a fixed order (progression
/// analytics, event analytics, notifications, cloud services, ads), sets the frame rate and
/// goes to "Start Scene". While the run lasts it schedules the reminders when the game loses
/// focus, cancels them when it comes back, and drives the built-in ad.
///
/// Without services (the one-level bot, which starts its battle itself) it only sets the frame
/// rate. Set the fields before the object is first activated.
class AppController : public engine::Component {
public:
    static constexpr int kFrameRate = 60;

    struct Config {
        engine::Ref<RootConfig> rootConfig;
    };
    Config config;
    std::string cloudServicesEnvironment = "development";
    PlatformServices* services = nullptr;

    void Awake() override;
    void Update() override;

    /// What a change of the application's focus does.
    void OnApplicationFocus(bool hasFocus);

private:
    void InitializeCloudServices();
    /// Keeps the mixer in step with the settings record from the moment the start screen has
    /// read it, so a player who switched the sound off never hears a click before the first
    /// metagame scene (whose controller keeps it in step from then on).
    void FollowAudioSettings();
    bool hadFocus = true;
    std::optional<SettingsSaveData> appliedAudioSettings;
};

} // namespace fern

#pragma once
#include <functional>

#include "common/events/IngameEventService.h"
#include "common/events/MetagameEventService.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "metagame/MetagameEvents.h"

namespace fern {

class DebugPauseScreen;
class RootConfig;

/// Opens the battle's full-screen overlays: the pause screen when a pause is asked for, the
/// result screen two seconds (game time) after the level was completed. It listens to both
/// buses while enabled and is never a main handler.
class IngameScreenManager : public engine::Component, public IngameEventListener, public MetagameEventListener {
public:
    /// Seconds between the completion event and the result screen.
    static constexpr float kResultScreenDelay = 2.f;

    engine::Ref<RootConfig> rootConfig;
    DebugPauseScreen* pauseScreen = nullptr;
    /// Opens the result screen for a completed level (set by the result screen's builder).
    std::function<void(const LevelCompletedEvent&)> showResultScreen;

    void HandleEvent(IngameEvent& ingameEvent) override;
    void HandleEvent(MetagameEvent& metagameEvent) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task OpenResultScreen(LevelCompletedEvent completed);
};

} // namespace fern

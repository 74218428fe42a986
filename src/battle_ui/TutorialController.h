#pragma once
#include "common/events/EventListenerComponents.h"
#include "config/LevelId.h"
#include "engine/assets/Asset.h"

namespace fern {

class BuildingConfig;
class HeroController;
class NeanderUnitConfig;
class UnitConfig;

/// The scripted battle tutorial of the first levels.
class TutorialController : public IngameEventListenerComponent {
public:
    struct Model {
        bool isReplay = false;
        int currentLevelNumber = 0;
        LevelId currentLevelId;
        HeroController* hero = nullptr;
    };

    Model model;
    bool isTutorialRunning = false;
    /// The unit config a running step waits to see in view, or none.
    engine::Ref<UnitConfig> waitingForUnitInView;

    /// Called once by the level driver after the hero is spawned (official levels only).
    void UpdateModel(const Model& newModel);
    bool IsTutorialRunning() const { return isTutorialRunning; }
    engine::Ref<UnitConfig> WaitingForUnitInView() const { return waitingForUnitInView; }
    void HandleNeanderInTrigger(const engine::Ref<NeanderUnitConfig>& neanderConfig);
    void HandleBuildingInViewTrigger(const engine::Ref<BuildingConfig>& buildingConfig);
    void HandleEvent(IngameEvent& ingameEvent) override;
};

} // namespace fern

#pragma once
#include <functional>

#include "engine/assets/Asset.h"

namespace fern {

class EventAnalyticsService;
class RootConfig;

/// The start screen's debug menu: what its buttons do.
class DebugCheatsMenu {
public:
    static constexpr int kCheatEnergy = 100;
    static constexpr int kCheatDiamonds = 14000;

    struct Model {
        engine::Ref<RootConfig> rootConfig;
        EventAnalyticsService* eventAnalytics = nullptr;
        /// Makes sure the metagame controller hears the cheats' events.
        std::function<void()> ensureMetagame;
    };

    void UpdateModel(Model newModel) { model = std::move(newModel); }
    const Model& CurrentModel() const { return model; }

    /// 100 energy from the Cheat source, not to be claimed.
    void AddEnergy();
    /// 14000 diamonds from the Cheat source, not to be claimed.
    void AddDiamonds();
    void TestAnalyticsEvent();
    /// A new game. Throws engine::GameError without a root config.
    void ResetSaveGame();

private:
    Model model;
};

} // namespace fern

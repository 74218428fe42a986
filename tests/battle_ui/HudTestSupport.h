#pragma once
// The real HUD (as the battle builds it) in a scene of its own, without a level driver, and a
// recorder of what it posts on the ingame bus.
#include <memory>
#include <vector>

#include "common/events/IngameEventService.h"
#include "battle/IngameEvents.h"
#include "battle_ui/IngameHudBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace fern::test {

/// Keeps a copy of every ingame event of the kinds the HUD sends.
class IngameRecorder : public IngameEventListener {
public:
    IngameRecorder() { IngameEventService::Instance().AddListener(*this); }
    ~IngameRecorder() override { IngameEventService::Instance().RemoveListener(*this); }

    void HandleEvent(IngameEvent& e) override {
        if (auto* buy = dynamic_cast<BuyDinoAction*>(&e)) bought.push_back(*buy);
        if (auto* shot = dynamic_cast<FireShotAction*>(&e)) fired.push_back(*shot);
        if (auto* cast = dynamic_cast<CastSpellAction*>(&e)) casts.push_back(*cast);
        if (auto* pause = dynamic_cast<PauseGameAction*>(&e)) paused.push_back(pause->paused);
        if (auto* upgrade = dynamic_cast<UpgradeAppleTreeEvent*>(&e)) upgrades.push_back(upgrade->isFreeUpgrade);
        if (dynamic_cast<RestartLevelAction*>(&e)) ++restarts;
        if (auto* trigger = dynamic_cast<TutorialTriggerEvent*>(&e)) triggers.push_back(trigger->trigger);
    }

    std::vector<BuyDinoAction> bought;
    std::vector<FireShotAction> fired;
    std::vector<CastSpellAction> casts;
    std::vector<bool> paused;
    std::vector<bool> upgrades;
    std::vector<TutorialTrigger> triggers;
    int restarts = 0;
};

/// The HUD built into a scene of a headless engine; Step advances game time.
class HudFixture {
public:
    engine::LogCapture log;
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("HUD Test");
    IngameHud hud = IngameHudBuilder::Build(scene, nullptr, nullptr);
    IngameRecorder bus;

    HudFixture() { engine.Step(1.f / 60.f); }
    ~HudFixture() { engine::Time::SetTimeScale(1.f); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.f / 60.f);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }
};

} // namespace fern::test

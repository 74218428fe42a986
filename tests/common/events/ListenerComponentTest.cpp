#include <gtest/gtest.h>

#include "common/events/EventListenerComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern {
namespace {

struct Ping : IngameEvent {};

struct CountingIngameListener : IngameEventListenerComponent {
    void HandleEvent(IngameEvent&) override { ++received; }
    int received = 0;
};

struct CountingMetagameListener : MetagameEventListenerComponent {
    void HandleEvent(MetagameEvent& e) override {
        if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e)) ++saves;
    }
    int saves = 0;
};

/// Starts the end-of-frame dispatch routine while enabled, as the metagame controller does.
struct Dispatcher : engine::Component {
    void OnEnable() override {
        MetagameEventService::EnableOncePerFrameDispatching(true);
        StartRoutine(DispatchMetagameEventsAtEndOfFrames());
    }
    void OnDisable() override { MetagameEventService::EnableOncePerFrameDispatching(false); }
};

/// Changes the save data a number of times in its Update.
struct Changer : engine::Component {
    void Update() override {
        for (int i = 0; i < changesPerFrame; ++i) MetagameEventService::SaveDataWasUpdated();
    }
    int changesPerFrame = 0;
};

class ListenerComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        IngameEventService::DestroyInstance();
        MetagameEventService::DestroyInstance();
        MetagameEventService::wasSaveDataUpdated = false;
        MetagameEventService::isOncePerFrameDispatchingEnabled = false;
        scene = &engine.Scenes().CreateScene("Test");
    }
    void TearDown() override {
        MetagameEventService::wasSaveDataUpdated = false;
        MetagameEventService::isOncePerFrameDispatchingEnabled = false;
    }
    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

TEST_F(ListenerComponentTest, IngameListenerIsSubscribedExactlyWhileEnabled) {
    auto& listener = scene->CreateGameObject("L").AddComponent<CountingIngameListener>();
    Ping ping;
    IngameEventService::Instance().Send(ping);
    listener.SetEnabled(false);
    IngameEventService::Instance().Send(ping);
    listener.SetEnabled(true);
    IngameEventService::Instance().Send(ping);
    EXPECT_EQ(listener.received, 2);
    EXPECT_EQ(IngameEventService::Instance().ListenerCount(), 1);
}

TEST_F(ListenerComponentTest, MetagameListenerKeptWhileDisabledIsSubscribedOnceAndLeavesOnDestroy) {
    auto& object = scene->CreateGameObject("L");
    auto& listener = object.AddComponent<CountingMetagameListener>();
    listener.KeepListeningToMetagameEventsWhileDisabled(true);
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    EXPECT_EQ(MetagameEventService::Instance().ListenerCount(), 1);
    MetagameEventService::SaveDataWasUpdated();
    EXPECT_EQ(listener.saves, 1);

    listener.SetEnabled(false);
    MetagameEventService::SaveDataWasUpdated(); // hidden, but still current
    EXPECT_EQ(listener.saves, 2);
    engine::Object::Destroy(&object);
    engine.Step(1.f / 60.f);
    EXPECT_EQ(MetagameEventService::Instance().ListenerCount(), 0);
}

TEST_F(ListenerComponentTest, ChangesOfOneFrameAreAnnouncedOnceAtItsEnd) {
    auto& listener = scene->CreateGameObject("L").AddComponent<CountingMetagameListener>();
    auto& changer = scene->CreateGameObject("C").AddComponent<Changer>();
    auto& dispatcher = scene->CreateGameObject("D").AddComponent<Dispatcher>();
    changer.changesPerFrame = 3;
    engine.Step(1.f / 60.f);
    EXPECT_EQ(listener.saves, 1);
    changer.changesPerFrame = 0;
    engine.Step(1.f / 60.f);
    EXPECT_EQ(listener.saves, 1); // a frame without changes announces nothing

    // With the dispatcher gone, changes are announced at once again.
    dispatcher.SetEnabled(false);
    changer.changesPerFrame = 2;
    engine.Step(1.f / 60.f);
    EXPECT_EQ(listener.saves, 3);
}

} // namespace
} // namespace fern

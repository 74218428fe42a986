#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/events/IngameEventService.h"
#include "common/events/MetagameEventService.h"

namespace fern {
namespace {

struct PingEvent : IngameEvent {
    int value = 0;
};

struct RecordingListener : IngameEventListener {
    RecordingListener(std::string name, std::vector<std::string>& log, bool isMain = false)
        : name(std::move(name)), log(log), isMain(isMain) {}
    bool IsMainHandler() override { return isMain; }
    void HandleEvent(IngameEvent&) override {
        log.push_back(name);
        if (onEvent) onEvent();
    }
    std::string name;
    std::vector<std::string>& log;
    bool isMain;
    std::function<void()> onEvent;
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        IngameEventService::DestroyInstance();
        MetagameEventService::DestroyInstance();
        MetagameEventService::wasSaveDataUpdated = false;
        MetagameEventService::ignoreSaveDataUpdates = false;
        MetagameEventService::isOncePerFrameDispatchingEnabled = false;
    }
    void TearDown() override { SetUp(); }
    std::vector<std::string> log;
};

TEST_F(EventBusTest, SendingWithoutSubscribersCreatesTheBusAndDoesNothing) {
    EXPECT_FALSE(IngameEventService::HasInstance());
    PingEvent event;
    IngameEventService::Instance().Send(event);
    EXPECT_TRUE(IngameEventService::HasInstance());
}

TEST_F(EventBusTest, MainHandlerFirstWhateverTheSubscriptionOrder) {
    RecordingListener a("a", log), main("main", log, true), b("b", log);
    auto& bus = IngameEventService::Instance();
    bus.AddListener(a);
    bus.AddListener(main);
    bus.AddListener(b);
    PingEvent event;
    bus.Send(event);
    EXPECT_EQ(log, (std::vector<std::string>{"main", "a", "b"}));
}

TEST_F(EventBusTest, TwiceSubscribedReceivesTwiceAndRemoveTakesOne) {
    RecordingListener a("a", log);
    auto& bus = IngameEventService::Instance();
    bus.AddListener(a);
    bus.AddListener(a);
    PingEvent event;
    bus.Send(event);
    bus.RemoveListener(a);
    bus.Send(event);
    bus.RemoveListener(a);
    bus.RemoveListener(a); // nothing left: nothing happens
    bus.Send(event);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
}

TEST_F(EventBusTest, ChannelSnapshotsAreTakenWhenTheirTurnBegins) {
    auto& bus = IngameEventService::Instance();
    RecordingListener main("main", log, true), victim("victim", log), late("late", log), remover("remover", log);
    // A main handler removing a listener stops it receiving the current event.
    main.onEvent = [&] { bus.RemoveListener(victim); };
    bus.AddListener(victim);
    bus.AddListener(main);
    PingEvent event;
    bus.Send(event);
    EXPECT_EQ(log, (std::vector<std::string>{"main"}));

    // A change made during the listener channel counts from the next send.
    log.clear();
    main.onEvent = nullptr;
    remover.onEvent = [&] {
        bus.AddListener(late);
        remover.onEvent = nullptr;
    };
    bus.AddListener(remover);
    bus.Send(event);
    EXPECT_EQ(log, (std::vector<std::string>{"main", "remover"}));
    log.clear();
    bus.Send(event);
    EXPECT_EQ(log, (std::vector<std::string>{"main", "remover", "late"}));
}

TEST_F(EventBusTest, NestedSendsAreDeliveredCompletelyFirst) {
    auto& bus = IngameEventService::Instance();
    RecordingListener a("a", log), b("b", log);
    int depth = 0;
    a.onEvent = [&] {
        if (depth++ == 0) {
            PingEvent inner;
            bus.Send(inner);
        }
    };
    bus.AddListener(a);
    bus.AddListener(b);
    PingEvent event;
    bus.Send(event);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST_F(EventBusTest, AFailingHandlerStopsTheDeliveryAndReachesTheSender) {
    auto& bus = IngameEventService::Instance();
    RecordingListener a("a", log), b("b", log);
    a.onEvent = [] { throw std::runtime_error("boom"); };
    bus.AddListener(a);
    bus.AddListener(b);
    PingEvent event;
    EXPECT_THROW(bus.Send(event), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

struct SaveCounter : MetagameEventListener {
    void HandleEvent(MetagameEvent& e) override {
        if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e)) {
            ++saves;
            if (changeWhileHandling) MetagameEventService::SaveDataWasUpdated();
        }
    }
    int saves = 0;
    bool changeWhileHandling = false;
};

TEST_F(EventBusTest, SaveAnnouncementsAreImmediateCoalescedOrSuppressed) {
    SaveCounter counter;
    MetagameEventService::Instance().AddListener(counter);

    MetagameEventService::SaveDataWasUpdated();
    EXPECT_EQ(counter.saves, 1);

    MetagameEventService::EnableOncePerFrameDispatching(true);
    counter.changeWhileHandling = true; // a change made by a handler of the announcement itself
    for (int i = 0; i < 3; ++i) MetagameEventService::SaveDataWasUpdated();
    EXPECT_EQ(counter.saves, 1);
    MetagameEventService::DispatchOncePerFrameEvents();
    EXPECT_EQ(counter.saves, 2);
    MetagameEventService::DispatchOncePerFrameEvents(); // a frame without changes
    EXPECT_EQ(counter.saves, 2);
    counter.changeWhileHandling = false;

    MetagameEventService::DisableSaveDataUpdatedEvents(true);
    MetagameEventService::SaveDataWasUpdated();
    MetagameEventService::DisableSaveDataUpdatedEvents(false);
    EXPECT_FALSE(MetagameEventService::wasSaveDataUpdated);
    MetagameEventService::DispatchOncePerFrameEvents();
    EXPECT_EQ(counter.saves, 2);

    MetagameEventService::Instance().RemoveListener(counter);
}

} // namespace
} // namespace fern

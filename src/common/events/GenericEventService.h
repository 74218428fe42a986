#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"

namespace fern {

/// Receives the events of one bus. A listener must answer IsMainHandler() the same way for its
/// whole life: it decides the channel both when subscribing and when unsubscribing.
template <class TEvent>
class GenericEventListener {
public:
    virtual ~GenericEventListener() = default;
    /// True puts the listener on the main-handler channel, which is delivered first.
    virtual bool IsMainHandler() { return false; }
    /// Called synchronously for every event sent while subscribed.
    virtual void HandleEvent(TEvent& gameEvent) = 0;
};

/// A publish/subscribe bus. Delivery is synchronous: first every main handler, then every other
/// listener, each in subscription order. Each channel's list is taken when its turn begins, so a
/// change made by a main handler already counts for the listener channel of the same event; a
/// change made during the listener channel counts from the next send. A handler that throws
/// stops the delivery of that event; the error reaches the sender.
template <class TEvent, class TService>
class GenericEventService : public engine::Asset {
public:
    using Listener = GenericEventListener<TEvent>;

    /// The one bus of this kind, created on first use (and again after DestroyInstance).
    static TService& Instance() {
        auto& slot = InstanceSlot();
        if (!slot) {
            slot = std::make_shared<TService>();
            slot->name = TService::kBusName;
        }
        return *slot;
    }

    /// Drops the bus with all its subscriptions; the next use creates a fresh one.
    static void DestroyInstance() { InstanceSlot().reset(); }
    static bool HasInstance() { return InstanceSlot() != nullptr; }

    void AddListener(Listener& listener) {
        if (listener.IsMainHandler()) {
            engine::Log::Info("Adding Main Handler");
            Append(onEventMain, &listener);
        } else {
            Append(onEvent, &listener);
        }
    }

    void RemoveListener(Listener& listener) {
        RemoveMostRecent(listener.IsMainHandler() ? onEventMain : onEvent, &listener);
    }

    void Send(TEvent& gameEvent) {
        Deliver(onEventMain, gameEvent);
        Deliver(onEvent, gameEvent);
    }

    int MainHandlerCount() const { return onEventMain ? static_cast<int>(onEventMain->size()) : 0; }
    int ListenerCount() const { return onEvent ? static_cast<int>(onEvent->size()) : 0; }

private:
    // The list is replaced as a whole on every change, so a delivery in progress keeps iterating
    // the list it started with.
    using Channel = std::shared_ptr<const std::vector<Listener*>>;

    static engine::Ref<TService>& InstanceSlot() {
        static engine::Ref<TService> instance;
        return instance;
    }

    static void Append(Channel& channel, Listener* listener) {
        auto next = channel ? std::make_shared<std::vector<Listener*>>(*channel)
                            : std::make_shared<std::vector<Listener*>>();
        next->push_back(listener);
        channel = std::move(next);
    }

    static void RemoveMostRecent(Channel& channel, Listener* listener) {
        if (!channel) return;
        for (auto i = channel->size(); i-- > 0;) {
            if ((*channel)[i] == listener) {
                auto next = std::make_shared<std::vector<Listener*>>(*channel);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                channel = std::move(next);
                return;
            }
        }
    }

    static void Deliver(const Channel& channel, TEvent& gameEvent) {
        if (!channel) return;
        Channel snapshot = channel;
        for (Listener* listener : *snapshot) listener->HandleEvent(gameEvent);
    }

    Channel onEventMain;
    Channel onEvent;
};

} // namespace fern

#pragma once
#include "common/events/AudioEventService.h"
#include "common/events/IngameEventService.h"
#include "common/events/MetagameEventService.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace fern {

/// A scene component subscribed to the ingame bus exactly while it is enabled.
class IngameEventListenerComponent : public engine::Component, public IngameEventListener {
public:
    void OnEnable() override { IngameEventService::Instance().AddListener(*this); }
    void OnDisable() override { IngameEventService::Instance().RemoveListener(*this); }
};

/// A scene component subscribed to the audio bus exactly while it is enabled.
class AudioEventListenerComponent : public engine::Component, public AudioEventListener {
public:
    void OnEnable() override { AudioEventService::Instance().AddListener(*this); }
    void OnDisable() override { AudioEventService::Instance().RemoveListener(*this); }
};

/// A scene component subscribed to the metagame bus while enabled, or, with
/// keepListeningWhileDisabled, from its first enabling until it is destroyed.
/// Subclasses that override OnEnable/OnDisable/OnDestroy must call these.
class MetagameEventListenerComponent : public engine::Component, public MetagameEventListener {
public:
    bool keepListeningWhileDisabled = false;
    bool isListening = false;

    void KeepListeningToMetagameEventsWhileDisabled(bool keepListening) { keepListeningWhileDisabled = keepListening; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

/// The routine that announces coalesced save-data changes: at the end of every frame it calls
/// MetagameEventService::DispatchOncePerFrameEvents, forever. The metagame controller runs it
/// while it is enabled.
engine::Task DispatchMetagameEventsAtEndOfFrames();

} // namespace fern

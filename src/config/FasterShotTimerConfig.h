#pragma once
#include <string>

#include "config/LevelUpgradeCostsConfig.h"
#include "engine/assets/Fields.h"

namespace fern {

/// A boost that runs for a fixed real time once bought; its save-side half is an
/// ITimeBasedEventSaveData record.
class ITimeBasedEvent {
public:
    virtual ~ITimeBasedEvent() = default;
    virtual std::string LocalizationId() const = 0;
    virtual WaitDuration TimerDuration() const = 0;
};

/// The faster-shots boost: while its timer runs, every shot's cooldown is scaled by
/// shotCooldownMultiplier in battle.
class FasterShotTimerConfig : public engine::Asset, public ITimeBasedEvent {
public:
    float shotCooldownMultiplier = 0.5f;
    std::string _localizationId;
    WaitDuration _timerDuration;

    std::string LocalizationId() const override { return _localizationId; }
    void SetLocalizationId(std::string id) { _localizationId = std::move(id); }
    WaitDuration TimerDuration() const override { return _timerDuration; }
    void SetTimerDuration(WaitDuration duration) { _timerDuration = duration; }

    FERN_ASSET(FasterShotTimerConfig, engine::Asset, shotCooldownMultiplier, _localizationId, _timerDuration)
};

} // namespace fern

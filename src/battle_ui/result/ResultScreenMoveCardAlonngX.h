#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern {

/// Slides a reward card along x to targetPosX at a steady speed, then removes itself. Cards
/// that come out of a chest one after the other spread into a row this way.
class ResultScreenMoveCardAlonngX : public engine::Component {
public:
    /// Canvas units per second.
    static constexpr float kSpeed = 500.f;
    /// Close enough: the mover removes itself within this distance of the target.
    static constexpr float kArrivalDistance = 7.f;

    float targetPosX = 0.f;
    FERN_COMPONENT(ResultScreenMoveCardAlonngX, engine::Component, targetPosX)

    void Start() override;
    void Update() override;

private:
    float startPosX = 0.f;
    float direction = 1.f;
    bool hasArrived = false;
};

} // namespace fern

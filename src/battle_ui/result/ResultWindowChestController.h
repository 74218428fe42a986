#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class GameObject;
class Image;
} // namespace fern::engine

namespace fern {

/// One star chest of the result screen. Its "animation" answers the triggers the chest
/// sequence fires ("moveChestDown", "OpenChest", "SpitOutNewCard", "HideChest"); opening and
/// spitting report the moment a card comes out through AnimationEvent_SpitOutCard, which the
/// sequence waits for.
class ResultWindowChestController : public engine::Component {
public:
    /// Canvas units the chest moves down before it opens.
    static constexpr float kMoveDownDistance = 180.f;
    /// Seconds from a trigger to the card coming out.
    static constexpr float kOpenSeconds = 0.35f;
    static constexpr float kSpitSeconds = 0.25f;

    struct View {
        engine::Image* chest = nullptr;
        engine::GameObject* glow = nullptr;
    };
    View view;
    /// Set by the spit-out event; the sequence clears it when it has seen it.
    bool spitoutEventHappened = false;

    /// Fires one of the chest's triggers by name; unknown names do nothing.
    void SetTrigger(const char* trigger);
    /// The chest animation's spit-out moment.
    void AnimationEvent_SpitOutCard() { spitoutEventHappened = true; }

    bool isOpen() const { return opened; }
    /// Back to closed, full size, at its place.
    void ResetChest();

    void Awake() override;

private:
    engine::Task SpitAfter(float seconds);

    bool opened = false;
    float homeY = 0.f;
};

} // namespace fern

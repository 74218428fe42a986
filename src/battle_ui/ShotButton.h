#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "save/CheatsSaveData.h"

namespace fern::engine {
class Button;
class Image;
} // namespace fern::engine

namespace fern {

class PopAnimation;
class ShotConfig;
class TutorialArrowController;

/// One shot slot. Tapping a ready button fires at the level driver's default target;
/// dragging it onto the battlefield and letting go above the ground fires at that point.
/// Every firing starts a reload, counted in game time.
class ShotButton : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    /// A release must be above this world y to fire (below is the ground and the HUD).
    static constexpr float kMinTargetY = 20.f;

    struct View {
        engine::Button* button = nullptr;
        engine::Image* iconImage = nullptr;
        /// Reload overlay, filled 1 - fill.
        engine::Image* fillImage = nullptr;
        PopAnimation* animation = nullptr;
        TutorialArrowController* tutorialArrow = nullptr;
    };
    struct Model {
        /// Reload progress, 1 = ready.
        float fill = 1.f;
        engine::Ref<ShotConfig> shotConfig;
        CheatsSaveData cheats;
        bool showTutorialArrow = false;
    };

    View view;
    Model model;

    void UpdateModel(const Model& newModel, bool animated);
    /// Starts the reload: 1 second with the fast-shots cheat, else the shot's cooldown.
    void GoIntoCooldown();
    bool IsReady() const { return model.fill >= 1.f && cooldownTimer <= 0.f; }
    float CooldownTimer() const { return cooldownTimer; }
    bool IsDragging() const { return isDragging; }

    /// What a tap does: reload, then fire with no target.
    void Tap();
    /// What letting go of a drag at a world point does: fire there when ready and above the ground.
    void ReleaseAt(engine::Vector2 worldPoint);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen(bool listen);
    void SnapBack();
    void ShowArrow();

    float cooldownTimer = 0.f;
    bool isDragging = false;
    bool isListening = false;
    bool hasDrawn = false;
};

} // namespace fern

#pragma once
// The ingame camera: it follows the hero horizontally, looking ahead in the direction the hero
// last moved, stays inside the level's borders, keeps the 16:9 horizontal view on narrower
// screens by zooming out, shakes on heavy hits and pans to the fallen egg in slow motion.
//
// The rig: the controller's object is what follows (its x is the camera's x for every game
// rule); the engine camera sits on a child ("Lens") that the shake clips move, so a shake never
// disturbs following.
#include <optional>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/ComponentFields.h"
#include "engine/tween/Ease.h"

namespace fern::engine {
class Animator;
class Camera;
class Scene;
class SpriteRenderer;
} // namespace fern::engine

namespace fern {

class HeroController;
class LevelConfig;

class CameraController : public IngameEventListenerComponent {
public:
    /// Screens wider than this (width / height) count as wide.
    static constexpr float kWideScreenAspect = 1.65f;
    /// The aspect whose horizontal view every screen keeps.
    static constexpr float kReferenceAspect = 16.f / 9.f;

    /// The engine camera (found at creation on this object or below it).
    engine::Camera* cameraComponent = nullptr;
    /// Plays the shakes ("shakeBig", "shakeSmall"); found at creation; optional.
    engine::Animator* animation = nullptr;
    /// The followed unit (given by the level driver).
    HeroController* hero = nullptr;
    /// The level's ends; either may be missing (that side is not clamped).
    engine::SpriteRenderer* leftLevelBorder = nullptr;
    engine::SpriteRenderer* rightLevelBorder = nullptr;
    /// Remaining gap between the camera and its goal (diagnostic).
    float easingOffsetX = 0.f;
    /// Smoothing strength; 0 or less follows without smoothing.
    int easing = 5;
    /// Hero x in the previous frame.
    std::optional<float> previousHeroX;
    /// Camera x − hero x while the hero moves right or stands.
    int frontOffset = 300;
    /// Camera x − hero x after the hero moved left (usually negative).
    int backOffset = 0;
    /// The offset currently aimed for.
    float targetOffset = 300.f;
    /// The offset in use; it eases towards targetOffset.
    float currentOffset = 300.f;
    /// Set when panning to the egg; following stops for good.
    std::optional<float> panTargetX;
    /// Duration, ease and delay of the change to a negative (back) or non-negative (front) offset.
    float camSwitchDurationBack = 1.f;
    float camSwitchDurationFront = 0.5f;
    engine::Ease camSwitchEaseBack = engine::Ease::InOutSine;
    engine::Ease camSwitchEaseFront = engine::Ease::InOutSine;
    float camSwitchDelayBack = 0.f;
    float camSwitchDelayFront = 0.f;
    /// The authored orthographic size (read at creation): the size on 16:9 and wider screens.
    float wideScreenSize = 0.f;

    FERN_COMPONENT(CameraController, IngameEventListenerComponent, cameraComponent, animation, leftLevelBorder,
                   rightLevelBorder, easing, frontOffset, backOffset, targetOffset, currentOffset,
                   camSwitchDurationBack, camSwitchDurationFront, camSwitchEaseBack, camSwitchEaseFront,
                   camSwitchDelayBack, camSwitchDelayFront)

    /// Builds the battle's camera rig in `scene`: the following object with this controller
    /// and the shake animator, the engine camera below it (tagged "MainCamera"), and the level
    /// borders placed from the level's length (none on the right for a level without gates).
    static CameraController& CreateIngameCamera(engine::Scene& scene, const LevelConfig* level);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void HandleEvent(IngameEvent& ingameEvent) override;

    /// Screen width / height.
    float AspectRatio() const;
    bool IsWideScreen() const { return AspectRatio() > kWideScreenAspect; }
    /// Half the visible width (orthographic size × aspect).
    float ExtentX() const;
    float X() const;
    float Left() const { return X() - ExtentX(); }
    float Right() const { return X() + ExtentX(); }
    /// Where the camera stops on each side; none without that border.
    std::optional<float> LeftStop() const;
    std::optional<float> RightStop() const;
    /// x kept inside the stops.
    float ClampToStops(float x) const;
    /// True while the slow-motion pan to the egg runs.
    bool IsPanning() const { return pan.isRunning; }

    /// The orthographic size for an authored size on a screen of this aspect.
    static float ZoomedSize(float wideScreenSize, float aspect);

private:
    /// A value easing from where it was when its delay ran out to `to`.
    struct Easing {
        bool isRunning = false;
        float from = 0.f;
        float to = 0.f;
        float delay = 0.f;
        float duration = 0.f;
        float elapsed = 0.f;
        bool hasStarted = false;
        engine::Ease ease = engine::Ease::Linear;
    };

    void ApplyZoom();
    void Follow();
    void SwitchOffset(float offset);
    void AdvanceOffsetSwitch(float dt);
    void AdvancePan(float dt);
    void StartPan(float x);
    void EndSlowMotion();
    void SetX(float x);

    // The camera runs its two easings itself, in its own LateUpdate before following: the
    // follow step must see the offset after it moved this frame, and the camera must work in
    // scenes without a tween player.
    Easing offsetSwitch;
    Easing pan;
    bool isSlowMotion = false;
};

} // namespace fern

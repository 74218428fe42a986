#include "battle/CameraController.h"

#include <algorithm>
#include <cmath>

#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "config/SimpleLevelConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(CameraController)

namespace {

/// The camera's height over the floor and its authored size: the floor sits in the lower part
/// of a 16:9 view, with the sky above the gates, and high enough that the units and the egg
/// stand above the HUD's bottom row of buttons (a fifth of the screen) rather than behind it.
constexpr float kCameraY = 320.f;
constexpr float kCameraZ = -10.f;
constexpr float kAuthoredSize = 540.f;
/// The left end of every level lies this far left of x = 0 (behind the egg at −400 and the
/// dinos' entry).
constexpr float kLeftBorderX = -1100.f;
/// The cave stands 500 beyond the last gate; the right end lies a little behind it so that the
/// Neanders are seen leaving it.
constexpr float kRightBorderBeyondLastGate = 800.f;
/// A pan shorter than this does not move the camera.
constexpr float kPanMinDistance = 200.f;
constexpr float kPanSeconds = 0.5f;
constexpr float kPanTimeScale = 0.1f;
/// Steps smaller than this jump to the goal, so easing ends instead of creeping.
constexpr float kMinEasingStep = 0.0001f;

engine::SpriteRenderer& MakeBorder(engine::Scene& scene, const char* name, const char* sprite, float x) {
    engine::GameObject& border = scene.CreateGameObject(name);
    border.transform().SetPosition({x, kCameraY, 0.f});
    auto& renderer = border.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::SpriteRef{sprite};
    renderer.sortingLayerName = "Foreground";
    renderer.orderInLayer = 100;
    return renderer;
}

} // namespace

CameraController& CameraController::CreateIngameCamera(engine::Scene& scene, const LevelConfig* level) {
    engine::GameObject& rig = scene.CreateGameObject("Main Camera");
    rig.transform().SetPosition({0.f, kCameraY, kCameraZ});
    engine::GameObject& lens = scene.CreateGameObject("Lens", &rig.transform());
    lens.tag = "MainCamera";
    lens.transform().SetLocalPosition({0.f, 0.f, 0.f});
    auto& camera = lens.AddComponent<engine::Camera>();
    camera.orthographicSize = kAuthoredSize;
    camera.backgroundColor = {0.55f, 0.78f, 0.93f, 1.f};
    // The shake clips move the lens, so the animator binds after it exists.
    if (auto controller = engine::AnimatorControllerLibrary::Shared().Load("camera/ingame-camera.json"))
        rig.AddComponent<engine::Animator>().SetController(std::move(controller));

    engine::SpriteRenderer& left =
        MakeBorder(scene, "Left Level Border", "background/common/left-border.svg", kLeftBorderX);
    engine::SpriteRenderer* right = nullptr;
    if (auto* simple = dynamic_cast<const SimpleLevelConfig*>(level); simple && !simple->gates.empty()) {
        float length = 0.f;
        for (const auto& gate : simple->gates) length += static_cast<float>(gate.distance);
        right = &MakeBorder(scene, "Right Level Border", "background/common/right-border.svg",
                            length + kRightBorderBeyondLastGate);
    }

    // The lens exists before the controller, which finds it at creation.
    CameraController& controller = rig.AddComponent<CameraController>();
    controller.leftLevelBorder = &left;
    controller.rightLevelBorder = right;
    // Stepping back, the hero sees as far behind as it sees ahead when advancing.
    controller.backOffset = -300;
    return controller;
}

// ---- derived values ----

float CameraController::AspectRatio() const { return engine::Screen::aspect(); }

float CameraController::ExtentX() const {
    return cameraComponent ? cameraComponent->orthographicSize * AspectRatio() : 0.f;
}

float CameraController::X() const { return transform().position().x; }

std::optional<float> CameraController::LeftStop() const {
    if (!leftLevelBorder) return std::nullopt;
    return leftLevelBorder->transform().position().x + ExtentX();
}

std::optional<float> CameraController::RightStop() const {
    if (!rightLevelBorder) return std::nullopt;
    return rightLevelBorder->transform().position().x - ExtentX();
}

float CameraController::ClampToStops(float x) const {
    std::optional<float> left = LeftStop();
    std::optional<float> right = RightStop();
    // A level narrower than the view: both stops cross; the camera shows its middle.
    if (left && right && *left > *right) return (*left + *right) * 0.5f;
    if (left) x = std::max(x, *left);
    if (right) x = std::min(x, *right);
    return x;
}

float CameraController::ZoomedSize(float authored, float aspect) {
    if (!(aspect > 0.f)) return authored;
    return std::max(authored, std::nearbyint(authored * kReferenceAspect / aspect));
}

// ---- engine callbacks ----

void CameraController::Awake() {
    if (!cameraComponent) cameraComponent = GetComponentInChildren<engine::Camera>(true);
    if (!animation) animation = GetComponent<engine::Animator>();
    if (cameraComponent) wideScreenSize = cameraComponent->orthographicSize;
    ApplyZoom();
}

void CameraController::Update() { ApplyZoom(); }

void CameraController::LateUpdate() {
    AdvancePan(engine::Time::unscaledDeltaTime());
    AdvanceOffsetSwitch(engine::Time::deltaTime());
    Follow();
}

void CameraController::OnDisable() {
    // A camera that goes away mid-pan must not leave the game in slow motion.
    EndSlowMotion();
    pan.isRunning = false;
    IngameEventListenerComponent::OnDisable();
}

void CameraController::HandleEvent(IngameEvent& ingameEvent) {
    if (auto* shake = dynamic_cast<ShakeCameraEvent*>(&ingameEvent)) {
        if (animation) animation->SetTrigger(shake->isBigShake ? "shakeBig" : "shakeSmall");
    } else if (auto* panTo = dynamic_cast<PanCameraEvent*>(&ingameEvent)) {
        StartPan(panTo->targetPositionX);
    }
}

// ---- rules ----

void CameraController::ApplyZoom() {
    if (!cameraComponent || !(wideScreenSize > 0.f)) return;
    cameraComponent->orthographicSize = ZoomedSize(wideScreenSize, AspectRatio());
}

void CameraController::Follow() {
    if (panTargetX || !hero) return;
    float heroX = hero->transform().position().x;

    float offset = static_cast<float>(frontOffset);
    if (previousHeroX && heroX < *previousHeroX) offset = static_cast<float>(backOffset);
    previousHeroX = heroX;
    if (offset != targetOffset) SwitchOffset(offset);

    float x = X();
    float gap = heroX + currentOffset - x;
    float step = gap;
    if (currentOffset == targetOffset && easing > 0) {
        // Frame-rate independent: the same share of the gap closes per 1/60 s at any frame time.
        float keep = static_cast<float>(easing) / 10.f * 0.19f + 0.8f;
        step = gap * (1.f - std::pow(keep, engine::Time::deltaTime() * 60.f));
        if (std::abs(step) < kMinEasingStep) step = gap;
    }
    float wanted = x + step;
    float clamped = ClampToStops(wanted);
    easingOffsetX = clamped == wanted ? gap - step : 0.f;
    SetX(clamped);
}

void CameraController::SwitchOffset(float offset) {
    offsetSwitch.isRunning = false;
    bool isBack = offset < 0.f;
    float duration = isBack ? camSwitchDurationBack : camSwitchDurationFront;
    if (duration > 0.f) {
        offsetSwitch = Easing{};
        offsetSwitch.isRunning = true;
        offsetSwitch.to = offset;
        offsetSwitch.duration = duration;
        offsetSwitch.delay = std::max(0.f, isBack ? camSwitchDelayBack : camSwitchDelayFront);
        offsetSwitch.ease = isBack ? camSwitchEaseBack : camSwitchEaseFront;
    } else {
        // Without a duration the switch is immediate; otherwise the camera would snap to the
        // old offset forever, as an unfinished switch follows without smoothing.
        currentOffset = offset;
    }
    targetOffset = offset;
}

void CameraController::AdvanceOffsetSwitch(float dt) {
    Easing& tween = offsetSwitch;
    if (!tween.isRunning) return;
    tween.elapsed += dt;
    if (tween.elapsed < tween.delay) return;
    if (!tween.hasStarted) {
        tween.hasStarted = true;
        tween.from = currentOffset;
    }
    float t = std::min(1.f, (tween.elapsed - tween.delay) / tween.duration);
    currentOffset = t >= 1.f ? tween.to : tween.from + (tween.to - tween.from) * engine::Easing::Evaluate(tween.ease, t);
    if (t >= 1.f) tween.isRunning = false;
}

void CameraController::StartPan(float x) {
    float target = ClampToStops(x);
    panTargetX = target;
    if (std::abs(target - X()) <= kPanMinDistance) return;
    offsetSwitch.isRunning = false;
    pan = Easing{};
    pan.isRunning = true;
    pan.hasStarted = true;
    pan.from = X();
    pan.to = target;
    pan.duration = kPanSeconds;
    pan.ease = engine::Ease::Linear;
    engine::Time::SetTimeScale(kPanTimeScale);
    isSlowMotion = true;
}

void CameraController::AdvancePan(float dt) {
    if (!pan.isRunning) return;
    pan.elapsed += dt;
    float t = std::min(1.f, pan.elapsed / pan.duration);
    SetX(pan.from + (pan.to - pan.from) * t);
    if (t < 1.f) return;
    pan.isRunning = false;
    EndSlowMotion();
}

void CameraController::EndSlowMotion() {
    if (!isSlowMotion) return;
    isSlowMotion = false;
    // Only the camera's own slow motion is undone: a pause that came in meanwhile stays.
    if (engine::Time::timeScale() == kPanTimeScale) engine::Time::SetTimeScale(1.f);
}

void CameraController::SetX(float x) {
    engine::Vector3 position = transform().position();
    position.x = x;
    transform().SetPosition(position);
}

} // namespace fern

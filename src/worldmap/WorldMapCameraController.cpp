#include "worldmap/WorldMapCameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "worldmap/IslandController.h"
#include "worldmap/IslandsController.h"
#include "worldmap/LevelDotController.h"
#include "worldmap/LevelDotsPanel.h"

namespace fern {

void WorldMapCameraController::SetPositionX(float value) {
    x = value;
    Apply();
}

void WorldMapCameraController::Apply() {
    if (mapContent) engine::RectTransform::Of(*mapContent).anchoredPosition.x = -x;
}

float WorldMapCameraController::AspectRatio() {
    const int h = engine::Screen::height();
    return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.f;
}

bool WorldMapCameraController::EaseToPosition(float targetX, float easeFactor) {
    if (std::abs(targetX - x) > 0.01f) {
        MoveBy((targetX - x) * easeFactor);
        return true;
    }
    SetPositionX(targetX);
    return false;
}

void WorldMapCameraController::LookAtLevelDot(const LevelId& levelId) {
    engine::Log::Warning("LookAtLevelDot " + levelId.AsAnalyticsIdentifier());
    if (!levelDotsPanel) return;
    if (LevelDotController* dot = levelDotsPanel->FindLevelDotByLevelId(levelId))
        SetPositionX(engine::RectTransform::Of(dot->gameObject()).anchoredPosition.x);
}

float WorldMapCameraController::ComputeIslandCameraPositionX(const IslandController* island) const {
    return island ? island->MapX() : x;
}

float WorldMapCameraController::ComputeIslandCameraPositionX(const IslandConfig* island) const {
    const IslandController* controller = islandsController ? islandsController->FindIslandControllerByConfig(island) : nullptr;
    return ComputeIslandCameraPositionX(controller);
}

engine::Task WorldMapCameraController::PanToIslandAsync(const IslandConfig* island, float speed, float offsetRatio) {
    isPanAnimating = true;
    float target = ComputeIslandCameraPositionX(island);
    if (offsetRatio > 0.f && islandsController) {
        if (const IslandController* next = islandsController->FindFollowingIslandControllerByConfig(island))
            target += offsetRatio * (ComputeIslandCameraPositionX(next) - target);
    }
    float ease = speed * 0.05f;
    while (EaseToPosition(target, std::min(ease, 1.f))) {
        ease *= std::pow(1.04f, engine::Time::deltaTime() * 30.f);
        co_await engine::NextFrame();
    }
    isPanAnimating = false;
}

void WorldMapCameraController::Update() {
    // Desktop: the arrow keys (or A/D) steer with the same inertia as a fling.
    const float steer = engine::Input::GetAxisRaw("Horizontal");
    if (steer != 0.f && !isPanAnimating && (!keysAllowed || keysAllowed()))
        velocity = steer * kKeySpeed * engine::Time::unscaledDeltaTime();

    if (!isPlayerSwiping && islandsController)
        EaseToPosition(islandsController->ClampCameraPosition(x), 0.1f);
    if (std::abs(velocity) >= 0.001f) {
        MoveBy(velocity);
        velocity *= std::pow(0.05f, engine::Time::unscaledDeltaTime());
    } else {
        velocity = 0.f;
    }
}

} // namespace fern

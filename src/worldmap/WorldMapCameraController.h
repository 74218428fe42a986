#pragma once
#include <functional>

#include "config/LevelId.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace fern {

class IslandConfig;
class IslandController;
class IslandsController;
class LevelDotsPanel;

/// The world map's camera: where along the map the middle of the screen looks (canvas units,
/// the islands' x). It moves the map's content under the screen. The player flings it with
/// inertia or turns the mouse wheel over the map (MapDragSurface), or holds the arrow keys; it eases back inside
/// the islands that exist; scripted pans move it to an island.
class WorldMapCameraController : public engine::Component {
public:
    /// The moving part: its x is minus the camera's.
    engine::GameObject* mapContent = nullptr;
    IslandsController* islandsController = nullptr;
    LevelDotsPanel* levelDotsPanel = nullptr;
    /// Canvas units per frame; decays to 5 % per second once the finger is off.
    float velocity = 0.f;
    bool isPlayerSwiping = false;
    bool isPanAnimating = false;
    /// Whether the keys may move the camera now (not while a window or a task holds the screen).
    std::function<bool()> keysAllowed;

    /// Canvas units per second the arrow keys move the camera, and per wheel notch.
    static constexpr float kKeySpeed = 1400.f;
    static constexpr float kWheelStep = 45.f;

    float PositionX() const { return x; }
    void SetPositionX(float value);
    /// Screen width / height.
    static float AspectRatio();
    static bool IsWideScreen() { return AspectRatio() > 1.65f; }
    /// Moves a `factor` of the way to targetX; false (and there) once within 0.01.
    bool EaseToPosition(float targetX, float easeFactor);
    void SetVelocity(float value) { velocity = value; }
    void MoveBy(float deltaX) { SetPositionX(x + deltaX); }
    void LookAtLevelDot(const LevelId& levelId);
    /// Pans to the island, starting slowly and speeding up; completes when it arrives.
    engine::Task PanToIslandAsync(const IslandConfig* island, float speed, float offsetRatio);
    float ComputeIslandCameraPositionX(const IslandController* island) const;
    float ComputeIslandCameraPositionX(const IslandConfig* island) const;

    void Update() override;

private:
    void Apply();
    float x = 0.f;
};

} // namespace fern

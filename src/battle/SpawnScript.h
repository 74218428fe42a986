#pragma once
// Spawn scripts: which Neanders come while a gate is the active one, and when.
#include <vector>

#include "config/SpawnStepConfig.h"

namespace fern {

class GameController;

/// A running spawn script of the active gate. The level driver advances it every frame.
class SpawnScriptInstance {
public:
    virtual ~SpawnScriptInstance() = default;
    /// Seconds of game time since the script started.
    virtual float TotalTime() const = 0;
    /// Advances the script by one frame (Time::deltaTime()).
    virtual void Update(GameController& gameController) = 0;
};

/// A looping list of timed steps: each step spawns its Neander (if any) at its beginning and
/// then lasts `delay` seconds; after the last step the list starts again. `onlyOnce` steps spawn
/// in the first pass only but keep their delay on later passes. Time beyond a step's delay is
/// dropped, so each step starts within a frame of its nominal time.
class SimpleNeanderSpawnScriptInstance : public SpawnScriptInstance {
public:
    explicit SimpleNeanderSpawnScriptInstance(std::vector<SimpleNeanderSpawnStep> spawnList)
        : spawnList(std::move(spawnList)) {}

    std::vector<SimpleNeanderSpawnStep> spawnList;
    int currentIndex = 0;
    float currentStepTime = 0.f;
    /// Completed passes through the list.
    int cycle = 0;
    float totalTime = 0.f;

    float TotalTime() const override { return totalTime; }
    /// Spawns through SpawnNeanderEvent, so that every listener sees the spawn request.
    void Update(GameController& gameController) override;
    /// The same step with an explicit frame time (the driver passes Time::deltaTime()).
    void Advance(float deltaTime);
};

} // namespace fern

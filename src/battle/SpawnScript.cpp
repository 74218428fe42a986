/*
 * Plays a looping list of timed spawn steps, where Update feeds frame time to Advance and
 * currentIndex, cycle and currentStepTime hold the place in the list.
 */
#include "battle/SpawnScript.h"

#include "battle/IngameEvents.h"
#include "engine/core/Time.h"

namespace fern {

void SimpleNeanderSpawnScriptInstance::Update(GameController&) { Advance(engine::Time::deltaTime()); }

void SimpleNeanderSpawnScriptInstance::Advance(float deltaTime) {
    if (spawnList.empty()) return;
    if (currentIndex >= static_cast<int>(spawnList.size())) currentIndex = 0;
    const SimpleNeanderSpawnStep& step = spawnList[static_cast<std::size_t>(currentIndex)];
    // A step acts only at its very beginning; onlyOnce steps act on the first pass only.
    if (currentStepTime == 0.f && (!step.onlyOnce || cycle == 0)) {
        if (step.neander) IngameEvents::SpawnNeander(step.neander);
    }
    totalTime += deltaTime;
    currentStepTime += deltaTime;
    if (currentStepTime >= step.delay) {
        ++currentIndex;
        if (currentIndex >= static_cast<int>(spawnList.size())) {
            currentIndex = 0;
            ++cycle;
        }
        // Has to be exactly 0, since that value marks the beginning of the next step and lets it
        // spawn.
        currentStepTime = 0.f;
    }
}

} // namespace fern

#pragma once
// Spawn areas: where units enter the battlefield. Each area owns a pool of unit objects per
// template, chooses a position (exact, or scattered inside a band so that crowds do not stack),
// scales the unit to its authored height and binds it to its configs. Spawning does not join the
// unit to the game; the caller (the level driver) does that.
#include <memory>

#include "common/utils/ObjectPool.h"
#include "config/UnitConfig.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern::engine {
class GameObject;
class SpriteRenderer;
struct Template;
} // namespace fern::engine

namespace fern {

class UnitController;

/// A rectangle given by its centre and size.
struct SpawnRect {
    engine::Vector2 center;
    engine::Vector2 size;
};

/// A spawn area: its centre is the object's position, its size `areaSize` (the size of the
/// area's sprite as authored in the scene).
class BaseSpawnArea : public engine::Component {
public:
    /// Number of vertical slices random positions are scattered over.
    static constexpr int areaSlices = 5;

    /// Optional picture of the area (authoring aid); found on the object at creation.
    engine::SpriteRenderer* areaSprite = nullptr;
    /// Width and height of the area in world units.
    engine::Vector2 areaSize{100.f, 100.f};
    /// Spawn picks a random position in the unit's lane band instead of the exact centre.
    bool useRandomPosition = false;
    int currentSlice = 0;
    /// y of the last and of the second-to-last random position.
    float lastY1 = 0.f;
    float lastY2 = 0.f;

    FERN_COMPONENT(BaseSpawnArea, engine::Component, areaSize, useRandomPosition)

    void Awake() override;

    /// With useRandomPosition: SpawnInRange over the full width; else SpawnAt the centre.
    UnitController* Spawn(const engine::Ref<UnitConfig>& patchedUnit, const engine::Ref<UnitConfig>& originalUnit);
    /// Takes an object for the unit's template from the pool, places it and initialises it.
    /// A flying Neander is placed 400 further right (flying Neanders enter further out).
    UnitController* SpawnAt(const engine::Ref<UnitConfig>& patchedUnit, const engine::Ref<UnitConfig>& originalUnit,
                            engine::Vector3 position);
    /// SpawnAt with an explicit template instead of the unit's own (cages).
    UnitController* SpawnAtWith(const engine::Template& recipe, const engine::Ref<UnitConfig>& patchedUnit,
                                const engine::Ref<UnitConfig>& originalUnit, engine::Vector3 position);
    /// Scatters inside the band of the unit's lane over [centerX - width/2, centerX + width/2].
    UnitController* SpawnInRange(const engine::Ref<UnitConfig>& patchedUnit,
                                 const engine::Ref<UnitConfig>& originalUnit, float centerX, float width);
    /// Scatters inside the given rectangle.
    UnitController* SpawnInArea(const engine::Ref<UnitConfig>& patchedUnit, const engine::Ref<UnitConfig>& originalUnit,
                                engine::Vector2 center, engine::Vector2 size);

    /// The band of a lane: Medium is the whole area, High a 25 high strip above it, Low a 20
    /// high strip below it (with a 2 unit gap).
    SpawnRect GetAreaForLane(MovementConfig::Lane lane, float centerX, float width) const;
    /// The point with y clamped into the lane's band; x unchanged.
    engine::Vector2 ClampPointToLane(MovementConfig::Lane lane, engine::Vector2 position) const;
    /// A scattered point in the rectangle: x from the next slice of 0, 2, 4, 1, 3, y the farther
    /// of two draws from the y chosen two spawns ago.
    engine::Vector2 ChooseRandomStartPosition(engine::Vector2 center, engine::Vector2 size);

    /// Binds the object's UnitController to its configs and scales it to the config's height.
    /// Throws GameError when the object has no UnitController.
    static UnitController& InitializeUnit(engine::GameObject& unitObject, const engine::Ref<UnitConfig>& patchedUnit,
                                          const engine::Ref<UnitConfig>& originalUnit);

    engine::Vector2 Center() const;
    float Left() const;
    float Right() const;
    float Top() const;
    float Bottom() const;
    /// Moves the area horizontally, keeping its width.
    void SetLeft(float left);
    void SetRight(float right);

    /// The pool of unit objects (created with the area).
    ObjectPool& Pool();

private:
    std::unique_ptr<ObjectPool> pool;
};

/// Next to the egg: the player's dinos enter here.
class DinoSpawnArea : public BaseSpawnArea {
public:
    FERN_COMPONENT(DinoSpawnArea, BaseSpawnArea)
};

/// Where Neanders enter; the level driver moves its left edge during play.
class NeanderSpawnArea : public BaseSpawnArea {
public:
    FERN_COMPONENT(NeanderSpawnArea, BaseSpawnArea)
};

/// Where the hero is placed at level start, or reappears after dying.
class HeroSpawnPoint : public BaseSpawnArea {
public:
    FERN_COMPONENT(HeroSpawnPoint, BaseSpawnArea)
};

} // namespace fern

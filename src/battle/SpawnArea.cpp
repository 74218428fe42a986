/*
 * Places units on the battlefield and prepares their objects for use. The spawn methods narrow
 * down step by step: Spawn picks centre or scatter, SpawnInRange and SpawnInArea pick a point, and
 * all of them end in SpawnAtWith, which takes an object from the pool and lets InitializeUnit bind
 * and scale it. The scatter state (currentSlice, lastY1, lastY2) belongs to the area and is shared
 * by its lanes and rectangles. The returned unit is not in the game until the caller joins it.
 */
#include "battle/SpawnArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleTemplates.h"
#include "battle/UnitController.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(BaseSpawnArea)
FERN_COMPONENT_IMPL(DinoSpawnArea)
FERN_COMPONENT_IMPL(NeanderSpawnArea)
FERN_COMPONENT_IMPL(HeroSpawnPoint)

namespace {

/// The order in which scattered spawns use the slices: alternating sides of the area.
constexpr int kSliceOrder[BaseSpawnArea::areaSlices] = {0, 2, 4, 1, 3};

/// Height of the unit's collider as authored: its capsule, else its box, else 0.
float ColliderHeight(const engine::GameObject& unitObject) {
    // Uses the collider's own size and not its bounds, so a pooled object that was scaled before
    // gets the same scale again instead of a compounded one.
    if (auto* capsule = unitObject.GetComponent<engine::CapsuleCollider2D>()) return capsule->size.y;
    if (auto* box = unitObject.GetComponent<engine::BoxCollider2D>()) return box->size.y;
    return 0.f;
}

} // namespace

void BaseSpawnArea::Awake() {
    if (!areaSprite) areaSprite = GetComponent<engine::SpriteRenderer>();
}

ObjectPool& BaseSpawnArea::Pool() {
    // Pooled units are roots of the scene: moving an area must not move the units it spawned.
    if (!pool) pool = std::make_unique<ObjectPool>(gameObject().scene());
    return *pool;
}

engine::Vector2 BaseSpawnArea::Center() const { return transform().position().xy(); }
float BaseSpawnArea::Left() const { return Center().x - areaSize.x * 0.5f; }
float BaseSpawnArea::Right() const { return Center().x + areaSize.x * 0.5f; }
float BaseSpawnArea::Top() const { return Center().y + areaSize.y * 0.5f; }
float BaseSpawnArea::Bottom() const { return Center().y - areaSize.y * 0.5f; }

void BaseSpawnArea::SetLeft(float left) {
    engine::Vector3 p = transform().position();
    // The width stays, so the right edge moves along: left 500 with width 100 puts the centre at
    // 550 and the right edge at 600.
    p.x = left + areaSize.x * 0.5f;
    transform().SetPosition(p);
}

void BaseSpawnArea::SetRight(float right) {
    engine::Vector3 p = transform().position();
    p.x = right - areaSize.x * 0.5f;
    transform().SetPosition(p);
}

UnitController* BaseSpawnArea::Spawn(const engine::Ref<UnitConfig>& patchedUnit,
                                     const engine::Ref<UnitConfig>& originalUnit) {
    if (useRandomPosition) return SpawnInRange(patchedUnit, originalUnit, Center().x, areaSize.x);
    return SpawnAt(patchedUnit, originalUnit, transform().position());
}

UnitController* BaseSpawnArea::SpawnAt(const engine::Ref<UnitConfig>& patchedUnit,
                                       const engine::Ref<UnitConfig>& originalUnit, engine::Vector3 position) {
    if (!patchedUnit) throw engine::GameError("cannot spawn a unit without config");
    // The null test has to come first, because the config is dereferenced here to find its
    // template.
    return SpawnAtWith(BattleTemplates::ForUnit(*patchedUnit), patchedUnit, originalUnit, position);
}

UnitController* BaseSpawnArea::SpawnAtWith(const engine::Template& recipe, const engine::Ref<UnitConfig>& patchedUnit,
                                           const engine::Ref<UnitConfig>& originalUnit, engine::Vector3 position) {
    if (!patchedUnit) throw engine::GameError("cannot spawn a unit without config");
    // Flying Neanders enter further out.
    if (patchedUnit->faction == Faction::Neander && patchedUnit->movement.isFlying) position.x += 400.f;
    // A reused object may rejoin the game by itself when it is activated, so InitializeUnit has to
    // follow and undo that before the unit is placed.
    engine::GameObject& unitObject = Pool().Request(recipe);
    UnitController& unit = InitializeUnit(unitObject, patchedUnit, originalUnit);
    unitObject.transform().SetPosition(position);
    return &unit;
}

UnitController* BaseSpawnArea::SpawnInRange(const engine::Ref<UnitConfig>& patchedUnit,
                                            const engine::Ref<UnitConfig>& originalUnit, float centerX, float width) {
    if (!patchedUnit) throw engine::GameError("cannot spawn a unit without config");
    SpawnRect band = GetAreaForLane(patchedUnit->movement.lane, centerX, width);
    engine::Vector2 at = ChooseRandomStartPosition(band.center, band.size);
    return SpawnAt(patchedUnit, originalUnit, engine::Vector3(at));
}

UnitController* BaseSpawnArea::SpawnInArea(const engine::Ref<UnitConfig>& patchedUnit,
                                           const engine::Ref<UnitConfig>& originalUnit, engine::Vector2 center,
                                           engine::Vector2 size) {
    engine::Vector2 at = ChooseRandomStartPosition(center, size);
    return SpawnAt(patchedUnit, originalUnit, engine::Vector3(at));
}

SpawnRect BaseSpawnArea::GetAreaForLane(MovementConfig::Lane lane, float centerX, float width) const {
    switch (lane) {
    // With a top edge at 50 the High band covers y 62.5 to 87.5; with a bottom edge at -50 the Low
    // band covers y -82 to -62. Medium leaves the switch and gets the full height.
    case MovementConfig::Lane::High: return {{centerX, Top() + 25.f}, {width, 25.f}};
    case MovementConfig::Lane::Low: return {{centerX, Bottom() - 20.f - 2.f}, {width, 20.f}};
    case MovementConfig::Lane::Medium: break;
    }
    return {{centerX, Center().y}, {width, areaSize.y}};
}

engine::Vector2 BaseSpawnArea::ClampPointToLane(MovementConfig::Lane lane, engine::Vector2 position) const {
    // Only the band's y limits are used, so the width passed here does not matter. A High band of
    // 62.5 to 87.5 turns y 10 into 62.5.
    SpawnRect band = GetAreaForLane(lane, position.x, areaSize.x);
    float low = band.center.y - band.size.y * 0.5f;
    float high = band.center.y + band.size.y * 0.5f;
    return {position.x, std::clamp(position.y, low, high)};
}

engine::Vector2 BaseSpawnArea::ChooseRandomStartPosition(engine::Vector2 center, engine::Vector2 size) {
    float sliceWidth = size.x / static_cast<float>(areaSlices);
    // The double modulo keeps the index in range even for a negative currentSlice: -1 becomes 4.
    // For centre 100 and width 500, currentSlice 1 picks slice 2, which covers x 50 to 150.
    int slice = kSliceOrder[((currentSlice % areaSlices) + areaSlices) % areaSlices];
    float sliceLeft = center.x - size.x * 0.5f + static_cast<float>(slice) * sliceWidth;
    float x = engine::Random::Range(sliceLeft, sliceLeft + sliceWidth);

    float bottom = center.y - size.y * 0.5f;
    float top = center.y + size.y * 0.5f;
    // Example: if the y of two spawns ago was 10 and the draws are 40 and -30, the distances are
    // 30 and 40, so -30 is taken. A tie goes to the first draw.
    float y1 = engine::Random::Range(bottom, top);
    float y2 = engine::Random::Range(bottom, top);
    // The farther of two candidates from the y of two spawns ago keeps neighbours apart.
    float y = std::abs(y2 - lastY2) > std::abs(y1 - lastY2) ? y2 : y1;

    // The older value has to be shifted before lastY1 is overwritten, or both would hold the new
    // y.
    lastY2 = lastY1;
    lastY1 = y;
    currentSlice = (currentSlice + 1) % areaSlices;
    return {x, y};
}

UnitController& BaseSpawnArea::InitializeUnit(engine::GameObject& unitObject, const engine::Ref<UnitConfig>& patchedUnit,
                                              const engine::Ref<UnitConfig>& originalUnit) {
    auto* unit = unitObject.GetComponent<UnitController>();
    if (!unit) throw engine::GameError(unitObject.name + " has no UnitController");
    // A reused pool object joins again with its old config when it is activated; take it out
    // again so that the caller joins it with the new one (full health of the new config).
    if (unit->isAlive) unit->LeaveGame();
    unit->unitConfig = patchedUnit;
    // Without a separate original, the patched config serves as both.
    unit->originalUnitConfig = originalUnit ? originalUnit : patchedUnit;

    float colliderHeight = ColliderHeight(unitObject);
    if (patchedUnit && patchedUnit->height > 0 && colliderHeight > 0.f) {
        // A height of 180 on a collider 90 high gives a scale of 2. Without a height or a collider
        // the object keeps the scale it has, which for a reused object is the one from its last
        // use.
        float scale = static_cast<float>(patchedUnit->height) / colliderHeight;
        unitObject.transform().SetLocalScale({scale, scale, 1.f});
    } else {
        engine::Log::Info(unitObject.name + " is " + std::to_string(colliderHeight) + " cm in height");
    }
    return *unit;
}

} // namespace fern

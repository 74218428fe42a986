#include "battle_ui/HealthBarController.h"

#include <algorithm>
#include <cmath>

#include "battle/UnitController.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(HealthBarController)

namespace {

constexpr float kTrailDuration = 0.25f;
constexpr const char* kBarSprite = "ui/hud/healthbar.svg";
// The bar picture is this many pixels wide and high; the parts are scaled from it.
constexpr float kSpriteWidth = 100.f;
constexpr float kSpriteHeight = 10.f;

engine::SpriteRenderer& MakePart(engine::GameObject& bar, const char* name, engine::Color color, int order) {
    engine::GameObject& part = bar.scene().CreateGameObject(name, &bar.transform());
    auto& sprite = part.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::SpriteRef{kBarSprite};
    sprite.color = color;
    sprite.sortingLayerName = "Effects";
    sprite.orderInLayer = order;
    return sprite;
}

} // namespace

void HealthBarController::Awake() { EnsureParts(); }

void HealthBarController::EnsureParts() {
    // The frame stands for all three parts: once it is set, a second call makes no duplicates.
    if (frame) return;
    frame = &MakePart(gameObject(), "Frame", {0.08f, 0.07f, 0.06f, 0.85f}, 100);
    damageBar = &MakePart(gameObject(), "Damage", {1.f, 0.93f, 0.7f, 1.f}, 101);
    fillBar = &MakePart(gameObject(), "Fill", {0.35f, 0.85f, 0.3f, 1.f}, 102);
    Redraw();
}

void HealthBarController::ChangeSizeByMaxHealth(int maxHealth) {
    // A logistic curve: 0 health gives 260 + 40 - 260 = 40, 1000 health about 238, and very large
    // health nears 520 + 40 - 260 = 300.
    width = 520.f / (1.f + std::exp(-0.002f * static_cast<float>(maxHealth))) + 40.f - 260.f;
    // With a parent scaled -1 and the normal factor of 1.5, the bar gets -1.5 and the two signs
    // cancel. A parent scale of 0 is treated as 1 to avoid dividing by zero.
    float parentScaleX = 1.f;
    if (engine::Transform* parent = transform().parent()) parentScaleX = parent->localScale().x;
    if (parentScaleX == 0.f) parentScaleX = 1.f;
    float factor = (biggerBar ? 20.f : 15.f) * 0.1f;
    transform().SetLocalScale({factor / parentScaleX, factor, 0.1f});
    Redraw();
}

void HealthBarController::ChangeFill(float newFill, bool animated) {
    float previous = fill;
    fill = std::clamp(newFill, 0.f, 1.f);
    if (fill > 0.f) hiddenAfterEmptying = false;
    if (fill < previous) {
        StopTrail();
        if (animated) {
            // The tween starts where the trailing bar stands now, not at the previous fill, so a
            // second hit during a trail goes on without a jump.
            trailFrom = damageFill;
            trailTo = fill;
            // With the slide of 0.25 s, an emptied bar is done after 0.35 s, other drops after
            // 0.75 s.
            trailDelay = fill <= 0.f ? 0.1f : 0.5f;
            trailTime = 0.f;
        } else {
            damageFill = fill;
        }
    } else if (fill > damageFill) {
        StopTrail();
        damageFill = fill;
    }
    Redraw();
}

void HealthBarController::GiveDamage(int damage, int extraDamage, int newHealth, int maxHealth, bool showDebugText) {
    ChangeFill(maxHealth > 0 ? static_cast<float>(newHealth) / static_cast<float>(maxHealth) : 0.f, true);
    damageDebugText.clear();
    if (showDebugText) {
        damageDebugText = std::to_string(damage) + " ";
        if (extraDamage > 0)
            damageDebugText += "(+" + std::to_string(extraDamage) + ")";
        else if (extraDamage < 0)
            damageDebugText += '(' + std::to_string(extraDamage) + ")";
    }
}

void HealthBarController::Update() {
    if (trailTime < 0.f) return;
    trailTime += engine::Time::deltaTime();
    // During the delay t is held at 0. With a delay of 0.5 s, a trailTime of 0.6 s gives 0.1 /
    // 0.25 = 0.4 of the way.
    float t = std::clamp((trailTime - trailDelay) / kTrailDuration, 0.f, 1.f);
    damageFill = trailFrom + (trailTo - trailFrom) * t;
    if (t >= 1.f) {
        StopTrail();
        // An emptied bar goes away with its unit.
        if (fill <= 0.f) hiddenAfterEmptying = true;
    }
    Redraw();
}

void HealthBarController::Redraw() {
    if (!frame) return;
    bool visible = IsVisible();
    float length = width * kUnitsPerBarUnit;
    // At width 100 the length is 40. A fill of 0.5 with inset 2 is then 20 - 4 = 16 wide, centred
    // at -20 + 2 + 8 = -10, and 14 - 4 = 10 high.
    auto place = [&](engine::SpriteRenderer& part, float amount, float inset) {
        part.gameObject().SetActive(visible && amount > 0.f);
        float w = std::max(0.f, length * amount - inset * 2.f);
        float h = kBarHeight - inset * 2.f;
        // Parts grow from the bar's left end.
        part.transform().SetLocalPosition({-length / 2.f + inset + w / 2.f, 0.f, 0.f});
        part.transform().SetLocalScale({w / kSpriteWidth, h / kSpriteHeight, 1.f});
    };
    place(*frame, 1.f, 0.f);
    place(*damageBar, damageFill, 2.f);
    place(*fillBar, fill, 2.f);
    // Neanders' bars are red, the player's side green.
    if (auto* unit = GetComponentInParent<UnitController>(true); unit && unit->unitConfig)
        fillBar->color = unit->unitConfig->faction == Faction::Neander ? engine::Color{0.9f, 0.22f, 0.18f, 1.f}
                                                                       : engine::Color{0.35f, 0.85f, 0.3f, 1.f};
}

} // namespace fern

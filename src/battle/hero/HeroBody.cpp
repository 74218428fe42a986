#include "battle/hero/HeroBody.h"

#include <string>

#include "battle/ObjectTags.h"
#include "battle/ShootingController.h"
#include "battle/effects/ShieldFX.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

namespace {

/// A child part; with a sprite it is drawn in the units layer at `order` (higher on top).
engine::GameObject& Part(engine::GameObject& parent, const char* name, engine::Vector3 position,
                         const char* sprite = nullptr, int order = 0) {
    engine::GameObject& part = parent.scene().CreateGameObject(name, &parent.transform());
    part.transform().SetLocalPosition(position);
    if (sprite) {
        auto& renderer = part.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::SpriteRef{std::string("units/hero/") + sprite};
        renderer.sortingLayerName = "Units";
        renderer.orderInLayer = order;
    }
    return part;
}

} // namespace

void HeroBody::BuildParts(engine::GameObject& root) {
    // Pickups are collected when a collider with this tag touches them.
    root.tag = ObjectTags::Hero;
    // Local positions match the template file and the art's pivots: feet on the root's
    // position, hips 60 up, body centre 90 up, head centre 52 above it, shoulder 24 above it,
    // the weapon's grip in the hand 44 below the shoulder.
    Part(root, "Shadow", {0.f, 0.f, 0.f}, "shadow.svg", 0);
    Part(root, "LegBack", {-10.f, 60.f, 0.f}, "leg.svg", 1);
    Part(root, "LegFront", {10.f, 60.f, 0.f}, "leg.svg", 3);
    engine::GameObject& body = Part(root, "Body", {0.f, 90.f, 0.f}, "body.svg", 2);
    Part(body, "Head", {0.f, 52.f, 0.f}, "head.svg", 4);
    engine::GameObject& arm = Part(body, "Arm", {14.f, 24.f, 0.f}, "arm.svg", 6);
    // The blade leans forward, clear of the face.
    Part(arm, "Weapon", {0.f, -44.f, 0.f}, "weapon.svg", 5).transform().SetLocalRotation(-40.f);

    engine::GameObject& shield = Part(root, "Shield", {0.f, 85.f, 0.f});
    shield.AddComponent<ShieldFX>();
    shield.SetActive(false);

    engine::GameObject& sling = Part(root, "Sling", {30.f, 120.f, 0.f});
    auto& launcher = sling.AddComponent<ShootingController>();
    launcher.projectileTemplate = engine::TemplateRef{kSlingProjectile};
    launcher.shotOrigin = &sling.transform();
}

} // namespace fern

#pragma once
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

class SfxConfig;
class SpellConfig;

/// Something a defeated Neander drops for the hero to collect. Only the kinds below are authored.
class PickupConfig : public engine::Asset {
protected:
    PickupConfig() = default;

public:
    engine::SpriteRef icon;
    /// The pickup's scene object (with its pickup component); "template" in asset files.
    engine::TemplateRef template_;
    engine::Ref<SfxConfig> pickupSound;
    /// The pickup jumps to the left or right of where it dropped.
    bool jumpsLeftAndRight = false;

    FERN_ABSTRACT_ASSET(PickupConfig, engine::Asset, icon, template_, pickupSound, jumpsLeftAndRight)
};

/// Apples for the apple tree.
class ApplePickupConfig : public PickupConfig {
public:
    int appleCount = 5;
    FERN_ASSET(ApplePickupConfig, PickupConfig, appleCount)
    void Validate(engine::AssetValidation& validation) const override;
};

/// One charge of a spell.
class SpellPickupConfig : public PickupConfig {
public:
    engine::Ref<SpellConfig> spellConfig;
    FERN_ASSET(SpellPickupConfig, PickupConfig, spellConfig)
    void Validate(engine::AssetValidation& validation) const override;
};

/// A coin; only shown flying.
class CoinPickupConfig : public PickupConfig {
public:
    FERN_ASSET(CoinPickupConfig, PickupConfig)
};

/// Grows the apple tree one level for free.
class AppleTreeLevelUpPickupConfig : public PickupConfig {
public:
    FERN_ASSET(AppleTreeLevelUpPickupConfig, PickupConfig)
};

} // namespace fern

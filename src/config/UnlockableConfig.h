#pragma once
#include "config/ChestConfig.h"
#include "config/PatchableConfig.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

class DinoUnitConfig;
class ShotConfig;
class SpellConfig;

/// Something the player gains by progressing: a dino, shot, spell, chest, feature, offer or
/// tutorial topic. The save record identifies it by its asset name. Only the kinds below are
/// authored.
class UnlockableConfig : public PatchableConfig {
protected:
    UnlockableConfig() = default;

public:
    FERN_ABSTRACT_ASSET(UnlockableConfig, PatchableConfig)

    /// The icon on a level dot or in the unlock window; none in the base.
    virtual engine::SpriteRef GetIcon() const { return {}; }
    /// Whether level dots show this unlockable: false for features, special offers and tutorials.
    virtual bool IsShownOnLevelDot() const { return true; }
    /// The same for a possibly missing unlockable (a missing one counts as shown).
    static bool IsShownOnLevelDot(const UnlockableConfig* unlockable) {
        return !unlockable || unlockable->IsShownOnLevelDot();
    }
};

class DinoUnlockConfig : public UnlockableConfig {
public:
    engine::Ref<DinoUnitConfig> dino;
    FERN_ASSET(DinoUnlockConfig, UnlockableConfig, dino)
    engine::SpriteRef GetIcon() const override;
    void Validate(engine::AssetValidation& validation) const override;
};

class ShotUnlockConfig : public UnlockableConfig {
public:
    engine::Ref<ShotConfig> shot;
    FERN_ASSET(ShotUnlockConfig, UnlockableConfig, shot)
    engine::SpriteRef GetIcon() const override;
    void Validate(engine::AssetValidation& validation) const override;
};

class SpellUnlockConfig : public UnlockableConfig {
public:
    engine::Ref<SpellConfig> spell;
    /// Boosters added when the unlock is claimed.
    int boosterGainOnUnlock = 2;
    FERN_ASSET(SpellUnlockConfig, UnlockableConfig, spell, boosterGainOnUnlock)
    engine::SpriteRef GetIcon() const override;
    void Validate(engine::AssetValidation& validation) const override;
};

/// A chest that is opened when the unlock is claimed (island chests, level chests).
class ChestUnlockConfig : public UnlockableConfig {
public:
    engine::Ref<ChestConfig> chestVisual;
    /// Authoring preview, set from the visual's levelDotIcon.
    engine::SpriteRef preview;
    LevelChestConfig contents;
    FERN_ASSET(ChestUnlockConfig, UnlockableConfig, chestVisual, preview, contents)

    /// The visual's levelDotIcon.
    engine::SpriteRef GetIcon() const override;
    /// Authoring: copies the visual's levelDotIcon into preview.
    void SetupPreview();
    void Validate(engine::AssetValidation& validation) const override;
};

/// Switches a game feature on (shop, reward track, upgrade menu, packs, ads, prompts).
class FeatureUnlockConfig : public UnlockableConfig {
public:
    FERN_ASSET(FeatureUnlockConfig, UnlockableConfig)
    bool IsShownOnLevelDot() const override { return false; }
};

class SpecialOfferBundleShopItemConfig;

/// Makes a special offer available: claiming it on the world map presents the bundle in the
/// special-offer window (unless the player already owns a premium skin the bundle sells).
class SpecialOfferUnlockConfig : public UnlockableConfig {
public:
    engine::Ref<SpecialOfferBundleShopItemConfig> specialOfferBundle;
    FERN_ASSET(SpecialOfferUnlockConfig, UnlockableConfig, specialOfferBundle)
    bool IsShownOnLevelDot() const override { return false; }
    void Validate(engine::AssetValidation& validation) const override;
};

/// Starts a metagame tutorial topic when claimed. Its topic is added with the metagame tutorial.
class MetagameTutorialUnlockConfig : public UnlockableConfig {
public:
    /// The topic (a MetagameTutorialTopicConfig of the world map) that claiming this starts.
    engine::Ref<engine::Asset> topic;
    FERN_ASSET(MetagameTutorialUnlockConfig, UnlockableConfig, topic)
    bool IsShownOnLevelDot() const override { return false; }
};

} // namespace fern

#include "config/UnlockableConfig.h"

#include <string>

#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShopItemConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(UnlockableConfig)
FERN_ASSET_IMPL(DinoUnlockConfig)
FERN_ASSET_IMPL(ShotUnlockConfig)
FERN_ASSET_IMPL(SpellUnlockConfig)
FERN_ASSET_IMPL(ChestUnlockConfig)
FERN_ASSET_IMPL(FeatureUnlockConfig)
FERN_ASSET_IMPL(SpecialOfferUnlockConfig)
FERN_ASSET_IMPL(MetagameTutorialUnlockConfig)

engine::SpriteRef DinoUnlockConfig::GetIcon() const { return dino ? dino->icon : engine::SpriteRef{}; }

void DinoUnlockConfig::Validate(engine::AssetValidation& validation) const {
    if (!dino) validation.Error("dino", "required");
}

engine::SpriteRef ShotUnlockConfig::GetIcon() const { return shot ? shot->icon : engine::SpriteRef{}; }

void ShotUnlockConfig::Validate(engine::AssetValidation& validation) const {
    if (!shot) validation.Error("shot", "required");
}

engine::SpriteRef SpellUnlockConfig::GetIcon() const { return spell ? spell->icon : engine::SpriteRef{}; }

void SpellUnlockConfig::Validate(engine::AssetValidation& validation) const {
    if (!spell) validation.Error("spell", "required");
    // Zero is accepted and means that the unlock brings no boosters.
    if (boosterGainOnUnlock < 0) validation.Error("boosterGainOnUnlock", "must not be negative");
}

engine::SpriteRef ChestUnlockConfig::GetIcon() const {
    return chestVisual ? chestVisual->levelDotIcon : engine::SpriteRef{};
}

// The preview is a stored copy, so it has to be set up again after chestVisual changes. Without a
// visual it becomes empty.
void ChestUnlockConfig::SetupPreview() { preview = GetIcon(); }

void ChestUnlockConfig::Validate(engine::AssetValidation& validation) const {
    if (!chestVisual) validation.Error("chestVisual", "required");
    if (contents.maxDifferentRewards < 1) validation.Error("contents.maxDifferentRewards", "must be at least 1");
    if (contents.rewardPacks.empty()) validation.Error("contents.rewardPacks", "a chest needs at least one pack");
    // Null packs are reported one by one with their index, apart from the error for a list with no
    // packs at all.
    for (std::size_t i = 0; i < contents.rewardPacks.size(); ++i)
        if (!contents.rewardPacks[i])
            validation.Error("contents.rewardPacks[" + std::to_string(i) + "]", "empty entry");
}

void SpecialOfferUnlockConfig::Validate(engine::AssetValidation& validation) const {
    if (!specialOfferBundle) validation.Error("specialOfferBundle", "required");
}

} // namespace fern

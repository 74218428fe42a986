#pragma once
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"

namespace fern {

class RewardPackConfig;

/// The look of a chest.
class ChestConfig : public engine::Asset {
public:
    std::string chestName;
    LocalizedString chestNameLocalized;
    engine::Color color;
    engine::SpriteRef levelDotIcon;
    engine::SpriteRef rewardTrackIcon;
    /// Instantiated by the chest unlock window; "template" in asset files.
    engine::TemplateRef template_;
    FERN_ASSET(ChestConfig, engine::Asset, chestName, chestNameLocalized, color, levelDotIcon, rewardTrackIcon,
               template_)

    std::string ChestName() const;
};

/// The contents of a chest.
struct LevelChestConfig {
    std::vector<engine::Ref<RewardPackConfig>> rewardPacks;
    /// The most different rewards the chest window can show.
    int maxDifferentRewards = 7;
    FERN_FIELDS(LevelChestConfig, rewardPacks, maxDifferentRewards)

    std::vector<engine::Ref<RewardPackConfig>> GetAggregatedRewardPacks() const;
    /// The combined packs' overview, limited to maxDifferentRewards lines.
    std::string Overview() const;
};

} // namespace fern

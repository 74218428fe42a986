/*
 * Resolves a shot's display texts, reports bad field values and builds the levelled form of a
 * shot. Levelling runs through the StatConfig entries in the upgrade list, which write their
 * results into a copy, so the shot it is called on keeps its authored values.
 */
#include "config/ShotConfig.h"

#include "config/LevelUpgradeCostsConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(ShotConfig)

std::string ShotConfig::ShotTitle() const { return LocalizedStringLookup::WithFallback(shotTitleLocalized, shotTitle); }

std::string ShotConfig::ShotDescription() const {
    return LocalizedStringLookup::WithFallback(shotDescriptionLocalized, shotDescription);
}

engine::Ref<ShotConfig> ShotConfig::PatchInLevelUpgrades(int level) const {
    // Stats of the same kind build on each other: with damage 100 and two Attack stats of 10%
    // each, level 2 gives 110 and then 121. Empty entries are skipped here, though Validate
    // reports them.
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(SharedThis<ShotConfig>());
    for (const auto& stat : copy->upgrade.stats)
        if (stat) stat->PatchShotConfig(*copy, level);
    return copy;
}

void ShotConfig::Validate(engine::AssetValidation& validation) const {
    if (cooldown < 0.f) validation.Error("cooldown", "must not be negative");
    attack.Validate(validation, "attack");
    const auto& stats = upgrade.stats;
    for (std::size_t i = 0; i < stats.size(); ++i) {
        std::string path = "upgrade.stats[" + std::to_string(i) + "]";
        if (!stats[i])
            validation.Error(path, "empty entry");
        else if (stats[i]->stat == StatConfig::Stat::Health || stats[i]->stat == StatConfig::Stat::Magic)
            validation.Error(path, "stat '" + stats[i]->name + "' changes nothing on a shot (only Attack and "
                                   "SpawnLevel do)");
    }
}

} // namespace fern

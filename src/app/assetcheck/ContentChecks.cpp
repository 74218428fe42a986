// The checks of what loads cleanly and still breaks play: a unit, shot, pickup or background
// without the template it is played with, an island without levels, a level whose stored id is
// not its place in the world.
#include <string>

#include "app/GameAssets.h"
#include "app/assetcheck/AssetCheckContext.h"
#include "app/assetcheck/AssetChecks.h"
#include "config/BackgroundConfig.h"
#include "config/IslandConfig.h"
#include "config/LevelConfig.h"
#include "config/PickupConfig.h"
#include "config/ShotConfig.h"
#include "config/UnitConfig.h"
#include "config/WorldConfig.h"

namespace fern {

namespace {

/// The file an asset was read from ("assets/config/..."), or its name for one made at run time.
std::string FileOf(const AssetCheckContext& context, const engine::Asset* asset) {
    for (const auto& entry : context.assets.database->Entries())
        if (entry.asset.get() == asset) return entry.displayPath;
    return asset ? asset->name : std::string("(none)");
}

/// The template an asset of these kinds is instantiated from; null for other kinds.
const engine::TemplateRef* PlayedTemplate(const engine::Asset& asset, const char*& what) {
    if (const auto* unit = dynamic_cast<const UnitConfig*>(&asset)) return what = "unit", &unit->template_;
    if (const auto* shot = dynamic_cast<const ShotConfig*>(&asset)) return what = "shot", &shot->template_;
    if (const auto* pickup = dynamic_cast<const PickupConfig*>(&asset)) return what = "pickup", &pickup->template_;
    if (const auto* background = dynamic_cast<const BackgroundConfig*>(&asset))
        return what = "background", &background->template_;
    return nullptr;
}

} // namespace

void CheckPlayedTemplates(AssetCheckContext& context) {
    for (const auto& entry : context.assets.database->Entries()) {
        const char* what = "";
        const engine::TemplateRef* played = PlayedTemplate(*entry.asset, what);
        // A template that is named but missing or broken is reported with the references.
        if (played && played->IsEmpty())
            context.Report(entry.displayPath, "template",
                           std::string("required: the ") + what + " is built from it in the battle");
    }
}

void CheckWorldLayout(AssetCheckContext& context) {
    for (const auto& world : context.assets.database->All<WorldConfig>()) {
        std::string worldFile = FileOf(context, world.get());
        for (std::size_t i = 0; i < world->islands.size(); ++i) {
            const auto& island = world->islands[i];
            if (!island) continue;  // reported by the world's own validation
            if (island->levels.empty())
                context.Report(FileOf(context, island.get()), "levels",
                               "an island needs at least one level (islands[" + std::to_string(i) + "] of " +
                                   worldFile + ")");
            for (std::size_t l = 0; l < island->levels.size(); ++l) {
                const auto& level = island->levels[l].levelConfig;
                if (!level) continue;
                LevelId place(static_cast<int>(i), static_cast<int>(l));
                std::optional<LevelId> stored = level->GetLevelId();
                // Save records and the map find a level by its stored id.
                if (stored && *stored != place)
                    context.Report(FileOf(context, level.get()), "levelId",
                                   "is " + stored->AsIdString() + ", but the level stands at " + place.AsIdString() +
                                       " in the world (" + worldFile + ": islands[" + std::to_string(i) +
                                       "].levels[" + std::to_string(l) + "])");
            }
        }
    }
}

} // namespace fern

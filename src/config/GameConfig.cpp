/*
 * Checks the battle's global settings: the star timer's two durations must not be negative, and
 * the game config must have its core references. Only their presence is tested here, not the
 * contents of the referenced assets.
 */
#include "config/GameConfig.h"

#include "config/AppleTreeConfig.h"
#include "config/DropTableConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/HintsConfig.h"
#include "config/IngameInventoryConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(StarTimerConfig)
FERN_ASSET_IMPL(GameConfig)

void StarTimerConfig::Validate(engine::AssetValidation& validation) const {
    if (itsCloseTime < 0.f) validation.Error("itsCloseTime", "must not be negative");
    if (easierOnReplayTimeBonus < 0.f) validation.Error("easierOnReplayTimeBonus", "must not be negative");
}

void GameConfig::Validate(engine::AssetValidation& validation) const {
    if (!hero) validation.Error("hero", "required");
    if (!appleTree) validation.Error("appleTree", "required");
    if (!inventory) validation.Error("inventory", "required");
    if (!dropTable) validation.Error("dropTable", "required");
    // The list ends here without hints, because that reference is optional.
    if (!starTimer) validation.Error("starTimer", "required");
}

} // namespace fern

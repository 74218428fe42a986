#include "config/RootConfig.h"

#include "common/build/BuildService.h"
#include "common/time/TimeService.h"
#include "config/FasterShotTimerConfig.h"

#include "config/EnergyConfig.h"
#include "config/GameConfig.h"
#include "config/RewardTrackConfig.h"
#include "config/ShopConfig.h"
#include "config/StarterPackConfig.h"
#include "config/TutorialConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/FieldIO.h"
#include "save/PlayerSaveData.h"

namespace fern {

FERN_ASSET_IMPL(RootConfig)

void RootConfig::Validate(engine::AssetValidation& validation) const {
    if (!game) validation.Error("game", "required");
    if (!world) validation.Error("world", "required");
    if (!energy) validation.Error("energy", "required");
}

} // namespace fern

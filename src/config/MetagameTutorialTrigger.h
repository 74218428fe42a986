#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// What starts or ends a step of the map tutorial.
FERN_ENUM(MetagameTutorialTrigger, None, Timeout, ChestOpened, UpgradeMenuClicked, UpgradeMenuDinoTabOpened,
          UpgradeMenuDetailsOpened, UpgradeMenuSpittyEquiped, UpgradeMenuTutorialDinoTrainingStarted,
          UpgradeMenuDetailsClosed, UpgradeMenuClosed, UpgradeMenuTutorialDinoTrainingFinished)

} // namespace fern

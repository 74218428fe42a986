#include "metagame/MetagameContext.h"

#include "common/build/BuildService.h"
#include "common/time/TimeService.h"
#include "config/RootConfig.h"
#include "engine/core/GameError.h"

namespace fern {

engine::DateTime MetagameContext::Now() const { return timeService.GetLocalTime(); }

WorldConfig& MetagameContext::World() const {
    if (!rootConfig.world) throw engine::GameError("the root config has no world");
    return *rootConfig.world;
}

SingleBuildConfig* MetagameContext::CurrentBuild() const {
    return buildService ? &buildService->CurrentBuild() : nullptr;
}

bool MetagameContext::AreCheatsEnabled() const {
    const SingleBuildConfig* build = CurrentBuild();
    return build && build->AreCheatsEnabled();
}

} // namespace fern

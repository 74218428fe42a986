/*
 * Checks the environment name before storing anything, so a refused call leaves the earlier state
 * as it was and writes no log record.
 */
#include "services/cloud/CloudServicesCore.h"

#include "engine/core/GameError.h"

namespace fern {

void CloudServicesCore::Initialize(const InitializationOptions& options) {
    if (options.environmentName.empty()) throw engine::GameError("cloud services need an environment name");
    environmentName = options.environmentName;
    isInitialized = true;
    log.Write("initialize", "\"environment\":" + LocalServiceLog::Quote(environmentName));
}

} // namespace fern

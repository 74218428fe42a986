#pragma once
#include <string>

#include "services/analytics/LocalServiceLog.h"

namespace fern {

/// The cloud-services core. This local form records the initialisation in "cloud.jsonl".
class CloudServicesCore {
public:
    struct InitializationOptions {
        std::string environmentName;
    };

    LocalServiceLog log{"cloud.jsonl"};

    /// Initialises the core for an environment. Throws engine::GameError for an empty
    /// environment name (the core has nothing to connect to).
    void Initialize(const InitializationOptions& options);
    bool IsInitialized() const { return isInitialized; }
    const std::string& EnvironmentName() const { return environmentName; }

private:
    bool isInitialized = false;
    std::string environmentName;
};

} // namespace fern

#include "common/build/BuildService.h"

#include "engine/assets/FieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern {

FERN_ASSET_IMPL(BuildConfig)
FERN_ASSET_IMPL(SingleBuildConfig)
FERN_ASSET_IMPL(MultiBuildConfig)
FERN_ASSET_IMPL(AndroidBuildConfig)
FERN_ASSET_IMPL(IOSBuildConfig)
FERN_ASSET_IMPL(WindowsBuildConfig)
FERN_ASSET_IMPL(LinuxBuildConfig)
FERN_ASSET_IMPL(BuildService)

std::string BuildVersion::ApplicationVersion() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(buildNumber);
}

std::string BuildVersion::BuildName() const { return ApplicationVersion() + "-" + descriptor; }

void BuildVersion::IncrementVersion() {
    minor += 1;
    buildNumber = 0;
}

void BuildVersion::IncrementBuildNumber() { buildNumber += 1; }

SingleBuildConfig& BuildService::CurrentBuild() const {
    if (auto single = std::dynamic_pointer_cast<SingleBuildConfig>(buildConfig)) return *single;
    if (auto multi = std::dynamic_pointer_cast<MultiBuildConfig>(buildConfig)) {
        if (!multi->buildConfigs.empty() && multi->buildConfigs.front()) return *multi->buildConfigs.front();
    }
    throw engine::GameError("bad build config");
}

void BuildService::ApplyBuildVariant(std::string_view variant, std::string_view compiledOn) {
    std::string wanted = std::string(variant) + " Build Config";
    bool found = false;
    for (const auto& entry : multiBuildEntries) {
        if (entry.build && entry.build->name == wanted) {
            buildConfig = entry.build;
            found = true;
            break;
        }
    }
    if (!found) engine::Log::Warning("No build configuration named '" + wanted + "'; keeping " +
                                     (buildConfig ? buildConfig->name : std::string("none")));
    if (buildDate.empty()) buildDate = std::string(compiledOn);
}

void BuildService::Validate(engine::AssetValidation& validation) const {
    try {
        (void)CurrentBuild();
    } catch (const engine::GameError& error) {
        validation.Error("buildConfig", error.what());
    }
}

} // namespace fern

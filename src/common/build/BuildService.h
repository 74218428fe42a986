#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/build/BuildConfig.h"
#include "engine/assets/Fields.h"

namespace fern {

/// Version numbers of a build.
struct BuildVersion {
    int major = 0;
    int minor = 0;
    int buildNumber = 0;
    std::string descriptor;
    FERN_FIELDS(BuildVersion, major, minor, buildNumber, descriptor)

    /// "major.minor.buildNumber", e.g. "1.4.27".
    std::string ApplicationVersion() const;
    /// ApplicationVersion + "-" + descriptor, e.g. "2.0.9-rc".
    std::string BuildName() const;
    void IncrementVersion();
    void IncrementBuildNumber();
};

/// One build configuration the pipeline can produce.
struct MultiBuildEntry {
    engine::Ref<SingleBuildConfig> build;
    FERN_FIELDS(MultiBuildEntry, build)
};

/// Which kind of build this is: version, build date and the current build configuration.
class BuildService : public engine::Asset {
public:
    BuildVersion buildVersion;
    bool multiBuild = false; ///< build pipeline only
    engine::Ref<BuildConfig> buildConfig;
    std::vector<MultiBuildEntry> multiBuildEntries; ///< build pipeline only
    std::string buildDate;

    /// The configuration in force: a single one, or the first of a multi-build.
    /// Throws GameError("bad build config") when there is none.
    SingleBuildConfig& CurrentBuild() const;

    /// What the build pipeline does when it builds `variant` ("Development" or "Release"): picks
    /// the entry of multiBuildEntries named "<variant> Build Config" as the build configuration
    /// and stamps the build date when the asset has none. Unknown variants keep the authored
    /// configuration and log a warning.
    void ApplyBuildVariant(std::string_view variant, std::string_view compiledOn);

    FERN_ASSET(BuildService, engine::Asset, buildVersion, multiBuild, buildConfig, multiBuildEntries, buildDate)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

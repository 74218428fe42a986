#pragma once
#include <string>
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

/// Says which kind of build this is. Only its subclasses are authored.
class BuildConfig : public engine::Asset {
    FERN_ASSET(BuildConfig, engine::Asset)
};

/// One build configuration: development or release, cheats, hidden cheats.
class SingleBuildConfig : public BuildConfig {
public:
    bool showBuildFolder = false; ///< build pipeline only
    bool developmentBuild = false;
    bool debugCheats = false;
    bool debugCheatsHidden = false;
    /// Set at run time when the hidden gesture enables the cheats; never stored, false at launch.
    bool hiddenDebugCheatsEnabled = false;
    bool resetSavegame = false; ///< build pipeline only

    /// Cheats are available when the build has them and they are not hidden, or were revealed.
    bool AreCheatsEnabled() const { return debugCheats && (!debugCheatsHidden || hiddenDebugCheatsEnabled); }

    FERN_ASSET(SingleBuildConfig, BuildConfig, showBuildFolder, developmentBuild, debugCheats, debugCheatsHidden,
               resetSavegame)
};

/// A pipeline configuration that builds several configurations; the game runs as its first.
class MultiBuildConfig : public BuildConfig {
public:
    std::vector<engine::Ref<SingleBuildConfig>> buildConfigs;
    FERN_ASSET(MultiBuildConfig, BuildConfig, buildConfigs)
};

class AndroidBuildConfig : public SingleBuildConfig {
public:
    bool googlePlayVersion = false; ///< build pipeline only
    bool autoRun = false;           ///< build pipeline only
    FERN_ASSET(AndroidBuildConfig, SingleBuildConfig, googlePlayVersion, autoRun)
};

class IOSBuildConfig : public SingleBuildConfig {
    FERN_ASSET(IOSBuildConfig, SingleBuildConfig)
};

class WindowsBuildConfig : public SingleBuildConfig {
    FERN_ASSET(WindowsBuildConfig, SingleBuildConfig)
};

/// The desktop build for Linux, the platform we ship first.
class LinuxBuildConfig : public SingleBuildConfig {
    FERN_ASSET(LinuxBuildConfig, SingleBuildConfig)
};

} // namespace fern

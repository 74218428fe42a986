// libFuzzer target: the remote values file (remote-config.json in the data folder) of any
// content is fetched and applied to a world of three islands without a crash.
#include "FuzzSupport.h"
#include "config/IslandConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "services/remote/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    const std::filesystem::path& folder = fern::fuzz::ScratchFolder();
    fern::fuzz::WriteFile(folder / fern::RemoteConfigService::kFileName, fern::fuzz::Text(data, size));
    fern::RemoteConfigService service;
    service.Initialize(folder);
    fern::WorldConfig world;
    for (int i = 0; i < 3; ++i) world.islands.push_back(std::make_shared<fern::IslandConfig>());
    service.ApplyRemoteData(world);
    return 0;
}

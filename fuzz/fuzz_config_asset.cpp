// libFuzzer target: a config asset file (assets/config/**.json) of any content is read,
// checked and reported through the asset database without a crash.
#include "FuzzSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    fern::engine::AssetDatabase database;
    (void)database.LoadSources({{"assets/config/Fuzzed.json", fern::fuzz::Text(data, size)}});
    for (const auto& problem : database.Problems()) (void)problem.ToString();
    return 0;
}

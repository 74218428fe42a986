// libFuzzer target: an animator file (assets/animators/**.json) of any content is read and
// checked, clip and base files resolved from the shipped ones, without a crash.
#include "FuzzSupport.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    // A library per input: it caches every file it was asked for, found or not.
    fern::engine::AnimatorControllerLibrary files(fern::engine::AssetDatabase::DefaultAssetsRoot() / "animators");
    std::vector<fern::engine::AnimatorController::Problem> problems;
    (void)fern::engine::AnimatorController::Parse(fern::fuzz::Text(data, size), "assets/animators/fuzzed.json", problems,
                                                  &files);
    for (const auto& problem : problems) (void)problem.ToString();
    return 0;
}

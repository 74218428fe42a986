// libFuzzer target: a template file (assets/templates/**.json) of any content is read and
// checked, nested templates and animators resolved from the shipped ones, without a crash.
#include "FuzzSupport.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    // Libraries per input: each caches what it was asked for, and an input must not meet an
    // earlier one.
    fern::engine::AnimatorControllerLibrary animators(fern::engine::AssetDatabase::DefaultAssetsRoot() / "animators");
    fern::engine::TemplateLibrary::Settings settings;
    settings.animators = &animators;
    fern::engine::TemplateLibrary library(settings);
    (void)library.AddFromText("fuzzed/input.json", fern::fuzz::Text(data, size));
    for (const auto& problem : library.Problems()) (void)problem.ToString();
    return 0;
}

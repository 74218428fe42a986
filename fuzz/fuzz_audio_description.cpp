// libFuzzer target: a sound or music description (assets/audio/**.json) of any content is read
// and checked without a crash. Not rendered: the length of a tune is the author's to choose.
#include "FuzzSupport.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    (void)fern::engine::AudioClipLibrary::Render(fern::fuzz::Text(data, size), "fuzzed", false);
    return 0;
}

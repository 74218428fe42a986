// libFuzzer target: the campaign's clock file (campaign-clock.txt in the data folder) of any
// content gives a start time without a crash, and the clock can run on from it.
#include "FuzzSupport.h"
#include "app/campaign/SimulatedClock.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    const std::filesystem::path& folder = fern::fuzz::ScratchFolder();
    fern::fuzz::WriteFile(folder / fern::SimulatedClock::kFileName, fern::fuzz::Text(data, size));
    fern::SimulatedClock clock(fern::SimulatedClock::StartFor(folder));
    clock.Advance(fern::engine::TimeSpan::FromDays(400)); // a long campaign's worth of waiting
    return 0;
}

/*
 * Picks the output device: OpenAL Soft when it is wanted and opens, otherwise the null device, so
 * the caller gets a device either way.
 */
#include "engine/audio/AudioDevice.h"

#include <cstdlib>
#include <string_view>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Log.h"

namespace fern::engine {

namespace {
bool toldSilent = false;

// One flag serves both levels, so an earlier info notice also suppresses a later warning.
void TellSilentOnce(bool asWarning) {
    if (toldSilent) return;
    toldSilent = true;
    if (asWarning)
        Log::Warning("no audio device: running silent");
    else
        Log::Info("no audio device: running silent");
}
} // namespace

void AudioDevice::ResetSilentNotice() { toldSilent = false; }

std::unique_ptr<AudioDevice> AudioDevice::Open(bool silent) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // Only the exact text counts; a list such as "null,alsa" still tries OpenAL.
    bool nullDriver = drivers && std::string_view(drivers) == "null";
    if (!silent && !nullDriver) {
        if (auto device = OpenAlAudioDevice::TryOpen()) {
            Log::Info("audio: " + std::string(device->Name()));
            return device;
        }
        TellSilentOnce(true);
        return std::make_unique<NullAudioDevice>();
    }
    TellSilentOnce(false);
    return std::make_unique<NullAudioDevice>();
}

} // namespace fern::engine

/*
 * Keeps a fixed table of slots in place of real playback. StartVoice fills the lowest free slot
 * and returns its index as the voice number, which UpdateVoice and StopVoice take; the queries
 * read the same table. No time passes here, so a voice, even one that does not loop, stays until
 * StopVoice.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace fern::engine {

NullAudioDevice::NullAudioDevice(int capacity_) : capacity(capacity_ > 0 ? capacity_ : 1) {
    slots.resize(static_cast<std::size_t>(capacity));
}

int NullAudioDevice::StartVoice(const Ref<AudioClip>& clip, float offsetSeconds, const VoiceSettings& settings) {
    if (!clip) return -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].id >= 0) continue;
        slots[i] = Voice{static_cast<int>(i), clip, offsetSeconds, settings};
        ++starts;
        return static_cast<int>(i);
    }
    return -1;
}

void NullAudioDevice::UpdateVoice(int voice, const VoiceSettings& settings) {
    if (voice < 0 || voice >= capacity || slots[static_cast<std::size_t>(voice)].id < 0) return;
    slots[static_cast<std::size_t>(voice)].settings = settings;
}

void NullAudioDevice::StopVoice(int voice) {
    if (voice < 0 || voice >= capacity) return;
    // A blank Voice has id -1, which marks the slot free, and drops the reference to the clip.
    slots[static_cast<std::size_t>(voice)] = Voice{};
}

std::vector<NullAudioDevice::Voice> NullAudioDevice::PlayingVoices() const {
    std::vector<Voice> result;
    for (const auto& v : slots)
        if (v.id >= 0) result.push_back(v);
    return result;
}

// The result points into `slots`, so a later start, update or stop may change what it shows; equal
// gains give the lowest slot.
const NullAudioDevice::Voice* NullAudioDevice::FindVoice(const AudioClip& clip) const {
    const Voice* best = nullptr;
    for (const auto& v : slots)
        if (v.id >= 0 && v.clip.get() == &clip && (!best || v.settings.gain > best->settings.gain)) best = &v;
    return best;
}

int NullAudioDevice::CountVoices(const AudioClip& clip) const {
    int n = 0;
    for (const auto& v : slots)
        if (v.id >= 0 && v.clip.get() == &clip) ++n;
    return n;
}

} // namespace fern::engine

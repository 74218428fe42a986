/*
 * Keeps the enabled listeners in the order they were enabled; the front one is active, and when it
 * leaves the next takes over.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentFieldIO.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(AudioListener)

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
} // namespace

// Covers destruction without OnDisable; erasing an absent pointer does nothing.
AudioListener::~AudioListener() { std::erase(Enabled(), this); }

void AudioListener::OnEnable() { Enabled().push_back(this); }

void AudioListener::OnDisable() { std::erase(Enabled(), this); }

AudioListener* AudioListener::Active() { return Enabled().empty() ? nullptr : Enabled().front(); }

} // namespace fern::engine

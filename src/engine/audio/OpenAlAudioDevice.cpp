/*
 * Plays voices on a pool of OpenAL sources made once when the device opens. A voice number is an
 * index into `slots`, and a slot is busy from StartVoice until StopVoice. StartVoice gets the
 * clip's samples through BufferFor, which keeps one buffer per live clip, and applies the settings
 * that UpdateVoice refreshes later. A slot holds its clip strongly and an upload holds it weakly,
 * so a buffer is not dropped as expired while a slot still plays it.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace fern::engine {

namespace {
ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }
} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::TryOpen(int wantedVoices) {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        Log::Info("OpenAL: no output device could be opened");
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        Log::Info("OpenAL: the output device opened but no context could be created");
        // The context goes before the device, which OpenAL does not close while a context still
        // exists on it.
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioDevice> result(new OpenAlAudioDevice());
    result->device = dev;
    result->context = ctx;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    result->description = std::string("OpenAL Soft: ") + (name ? name : "default device");

    // The audio system does the attenuation; OpenAL only pans by direction.
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
    // Clears any earlier error, so the first check in the loop tells only about its own
    // alGenSources.
    alGetError();
    // Ask for as many sources as wanted; a device may run out earlier.
    for (int i = 0; i < wantedVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Getting fewer sources than wanted is not a failure: VoiceCapacity reports the number
        // actually made.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        result->sources.push_back(source);
        result->slots.push_back(Slot{source, nullptr, false});
    }
    if (result->sources.empty()) {
        Log::Info("OpenAL: the device offers no sources");
        return nullptr;  // the destructor closes the device
    }
    return result;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (!context) return;
    // The al calls below act on the current context, so it is made current first and released
    // before it is destroyed.
    alcMakeContextCurrent(AsContext(context));
    for (auto& slot : slots) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
    }
    if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    for (auto& [clip, upload] : uploads) alDeleteBuffers(1, &upload.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context));
    alcCloseDevice(AsDevice(device));
}

void OpenAlAudioDevice::DropExpiredUploads() {
    for (auto it = uploads.begin(); it != uploads.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = uploads.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned OpenAlAudioDevice::BufferFor(const Ref<AudioClip>& clip) {
    auto it = uploads.find(clip.get());
    // The key is a bare address, which a new clip may reuse after an old one is gone; the expired
    // check keeps it from getting the old clip's sound.
    if (it != uploads.end() && !it->second.clip.expired()) return it->second.buffer;
    // Removes such a stale entry and its buffer before the new upload is stored under the same
    // key.
    DropExpiredUploads();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    auto pcm = clip->pcm();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size_bytes()), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("OpenAL could not take the sound '" + clip->name() + "'; it stays silent");
        alDeleteBuffers(1, &buffer);
        // 0 means no buffer. Nothing is stored, so the next start of this clip tries the upload
        // again.
        return 0;
    }
    uploads[clip.get()] = Upload{clip, buffer};
    return buffer;
}

void OpenAlAudioDevice::Apply(unsigned source, const VoiceSettings& settings) {
    alSourcef(source, AL_GAIN, std::max(0.0f, settings.gain));
    alSourcef(source, AL_PITCH, std::clamp(settings.pitch, 0.01f, 4.0f));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // A point on the unit circle in front of the listener: only the direction pans.
    float angle = std::clamp(settings.pan, -1.0f, 1.0f) * 1.5707964f;
    // Pan 1 gives (1, 0, 0), full right; 0 gives (0, 0, -1), straight ahead; 0.5 gives about
    // (0.71, 0, -0.71).
    alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
}

int OpenAlAudioDevice::StartVoice(const Ref<AudioClip>& clip, float offsetSeconds, const VoiceSettings& settings) {
    if (!clip || clip->samples() == 0) return -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.busy) continue;
        unsigned buffer = BufferFor(clip);
        if (!buffer) return -1;
        // Stopped first because OpenAL refuses a new buffer on a source that is playing or paused.
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(slot.source, settings);
        // An offset set on a stopped source applies when it starts.
        alSourcef(slot.source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
        alSourcePlay(slot.source);
        slot.clip = clip;
        slot.busy = true;
        return static_cast<int>(i);
    }
    return -1;
}

void OpenAlAudioDevice::UpdateVoice(int voice, const VoiceSettings& settings) {
    if (voice < 0 || voice >= static_cast<int>(slots.size()) || !slots[static_cast<std::size_t>(voice)].busy) return;
    Apply(slots[static_cast<std::size_t>(voice)].source, settings);
}

void OpenAlAudioDevice::StopVoice(int voice) {
    if (voice < 0 || voice >= static_cast<int>(slots.size())) return;
    Slot& slot = slots[static_cast<std::size_t>(voice)];
    if (!slot.busy) return;
    alSourceStop(slot.source);
    // The buffer is detached before the clip is let go, as OpenAL does not delete a buffer still
    // attached to a source.
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.clip.reset();
    slot.busy = false;
}

} // namespace fern::engine

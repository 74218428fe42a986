/*
 * Turns the game's music requests into posted audio events. Plain music names its channel here,
 * while a jingle's channel comes from its own config.
 */
#include "services/audio/MusicService.h"

#include "config/AudioConfig.h"
#include "engine/assets/FieldIO.h"
#include "services/audio/AudioEvents.h"

namespace fern {

FERN_ASSET_IMPL(MusicService)

void MusicService::PlayIngameMusic(const engine::AudioRef& levelMusicClip) const {
    AudioEventService::PlayMusic(levelMusicClip, MusicChannel::Ingame);
}

void MusicService::StartLevelWonMusic() const { AudioEventService::PlayMusic(resultSreenWonMusic, MusicChannel::Ingame); }

// With no jingle set this passes null; the music controller ignores a jingle event without a
// config.
void MusicService::StartLevelLostJingle() const { AudioEventService::PlayJingle(resultSreenLostJingle.get()); }

void MusicService::PlayWorldMapMusic() const {
    AudioEventService::PlayMusic(worldMapBackgroundMusic, MusicChannel::WorldMap);
}

} // namespace fern

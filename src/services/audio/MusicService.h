#pragma once
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

class SfxConfig;

/// The game's music choices: what plays on the world map and after a level. It only posts
/// audio events; the music controller plays them.
class MusicService : public engine::Asset {
public:
    /// Looping music of the result screen after a won level (in-game channel).
    engine::AudioRef resultSreenWonMusic;
    /// The jingle after a lost level.
    engine::Ref<SfxConfig> resultSreenLostJingle;
    engine::AudioRef worldMapBackgroundMusic;

    FERN_ASSET(MusicService, engine::Asset, resultSreenWonMusic, resultSreenLostJingle, worldMapBackgroundMusic)

    /// The island's battle music (its background's music), in-game channel.
    void PlayIngameMusic(const engine::AudioRef& levelMusicClip) const;
    void StartLevelWonMusic() const;
    void StartLevelLostJingle() const;
    void PlayWorldMapMusic() const;
};

} // namespace fern

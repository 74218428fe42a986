#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/ResourceRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Vector.h"

namespace fern {

class SfxConfig;

/// Plays the sound effects of the audio bus (PlaySfxEvent, PlayAudioClipEvent, StopSfxEvent)
/// from pools of audio sources, one pool per clip.
///
/// A clip gets at most its voice limit of sources; when all of them play, the one that has
/// played longest starts over. Each clip starts at most once per frame, so a hundred units hit
/// in the same frame make one hit sound, not a hundred. Sources are created under the
/// controller from `audioSourceTemplate` when a pool needs one.
class SfxAudioController : public AudioEventListenerComponent {
public:
    /// The object every pooled source is made from; it must carry an AudioSource (on its root or
    /// a child). Default: DefaultSourceTemplate().
    engine::Template audioSourceTemplate = DefaultSourceTemplate();

    /// A 2D source through the "Sfx" mixer group, not playing on enable, 3D falloff
    /// logarithmic (the controller sets the distances of located sounds).
    static engine::Template DefaultSourceTemplate();

    /// Spatial settings of a sound played at a location.
    static constexpr float kSpread = 130.0f;
    static constexpr float kMinDistance = 300.0f;
    static constexpr float kMaxDistance = 1000.0f;

    void OnEnable() override;
    void OnDisable() override;
    void HandleEvent(AudioEvent& gameEvent) override;

    /// The pool of a clip (by its path), live sources only.
    std::vector<engine::AudioSource*> SourcesOf(const engine::AudioRef& clip) const;

private:
    using Pool = std::vector<engine::Handle<engine::AudioSource>>;

    void PlaySfx(const SfxConfig& config, std::optional<engine::Vector3> location);
    void PlayClip(const engine::AudioRef& clip, bool loop, int maxSources, float volume, float pitch,
                  std::optional<engine::Vector3> location);
    void StopClip(const engine::AudioRef& clip);
    Pool& PoolOf(const std::string& path);
    engine::AudioSource* ChooseSource(Pool& pool, int maxSources);
    engine::Task ClearFrameBlockAtEndOfFrames();

    /// Clip path → its sources, in the order the clips were first played.
    std::vector<std::pair<std::string, Pool>> audioSourceMap;
    /// Clips started in the current frame.
    std::unordered_set<std::string> frameBlock;
};

} // namespace fern

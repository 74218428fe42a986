#pragma once
#include "engine/assets/Asset.h"

namespace fern::engine {
class Scene;
class TemplateLibrary;
} // namespace fern::engine

namespace fern {

class AdsService;
class DoubleCoinsAdRewardConfig;
class MusicService;
class ResultScreenLogic;
class RootConfig;
class SfxConfig;

/// What the result screen is built with.
struct ResultScreenContext {
    /// For opening on the completion event (player record, build, star times); required.
    engine::Ref<RootConfig> rootConfig;
    /// The lost jingle's source; may be null.
    const MusicService* musicService = nullptr;
    engine::Ref<SfxConfig> starSound;
    engine::Ref<SfxConfig> chestOpenSound;
    engine::Ref<SfxConfig> cardSound;
    /// Where the sounds come from when they are not given (the template
    /// ui/result/result-sounds.json) and the confetti of a win (ui/result/confetti.json); may
    /// be null (no confetti then).
    engine::TemplateLibrary* templates = nullptr;
    /// Rewarded ads and the double-coins reward; none hides the double-coins button.
    AdsService* adsService = nullptr;
    engine::Ref<DoubleCoinsAdRewardConfig> doubleCoinsReward;
};

/// Builds the battle's result screen: a canvas above the HUD, hidden until the level is
/// completed. Laid out for 1920x1080 and scaled to fit any screen shape.
struct ResultScreenBuilder {
    /// The canvas's sort order: above the HUD and the pause screen.
    static constexpr int kSortOrder = 50;

    static ResultScreenLogic& Build(engine::Scene& scene, const ResultScreenContext& context);
};

} // namespace fern

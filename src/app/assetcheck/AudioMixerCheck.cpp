#include "app/assetcheck/AssetCheckContext.h"
#include "app/assetcheck/AssetChecks.h"
#include "services/audio/GameAudioMixer.h"

namespace fern {

void CheckAudioMixer(AssetCheckContext& context) {
    // The game plays on with only "Master" when the layout is broken, and the settings' music
    // and sound switches then do nothing: a fault the player finds, so the check finds it first.
    std::string problem = GameAudioMixer::LayoutProblem(context.root / "audio" / "mixer.json");
    if (!problem.empty()) context.Report("assets/audio/mixer.json", "", problem);
}

} // namespace fern

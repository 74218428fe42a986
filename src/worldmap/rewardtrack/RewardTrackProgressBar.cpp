#include "worldmap/rewardtrack/RewardTrackProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fern {

void RewardTrackProgressBar::UpdateModel(Model newModel) {
    model = newModel;
    gain = 0;
    SetProgressBar(model.progressGoal > 0 ? static_cast<float>(model.progress) / static_cast<float>(model.progressGoal) : 1.f);
    ShowCount(model.progress);
    if (view.nextLevelText) {
        view.nextLevelText->gameObject().SetActive(!model.hideLevel);
        view.nextLevelText->text = std::to_string(model.nextLevel);
    }
}

void RewardTrackProgressBar::ShowCount(int points) {
    if (view.progressText) view.progressText->text = std::to_string(points) + " / " + std::to_string(model.progressGoal);
}

void RewardTrackProgressBar::SetProgressBar(float progress01) {
    if (!view.progressBar || !view.progressBarFrame) return;
    const float share = std::clamp(std::isfinite(progress01) ? progress01 : 0.f, 0.f, 1.f);
    const engine::Vector2 frame = view.progressBarFrame->size();
    view.progressBar->sizeDelta = {frame.x * share, frame.y};
}

void RewardTrackProgressBar::StartAnimateProgressGain(int gatesDestroyed) {
    if (gatesDestroyed <= 0) return;
    gain = gatesDestroyed;
    elapsed = -kGainDelaySeconds;
}

void RewardTrackProgressBar::Update() {
    if (gain <= 0) return;
    elapsed += engine::Time::unscaledDeltaTime();
    if (elapsed < 0.f) return;
    const float goal = model.progressGoal > 0 ? static_cast<float>(model.progressGoal) : 1.f;
    const float start = static_cast<float>(model.progress) / goal;
    const float end = std::min(1.f, static_cast<float>(model.progress + gain) / goal);
    const float t = std::min(elapsed / kGainSeconds, 1.f);
    SetProgressBar(start + t * (end - start));
    ShowCount(model.progress + static_cast<int>(std::floor(t * static_cast<float>(gain))));
    if (t >= 1.f) gain = 0;
}

} // namespace fern

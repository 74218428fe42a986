#pragma once
// The reward track's progress bar: the points reached in the segment being filled out of its
// cost, and the number of the next milestone. StartAnimateProgressGain runs points just earned
// into the bar (the fill stops at full, the count goes on to what was earned).
#include "engine/core/Component.h"

namespace fern::engine {
class RectTransform;
class Text;
} // namespace fern::engine

namespace fern {

class RewardTrackProgressBar : public engine::Component {
public:
    /// Seconds before a gain starts running in, and how long it runs.
    static constexpr float kGainDelaySeconds = 1.f;
    static constexpr float kGainSeconds = 1.f;

    struct View {
        /// The bar's full-size frame; the fill is sized against it.
        engine::RectTransform* progressBarFrame = nullptr;
        engine::RectTransform* progressBar = nullptr;
        engine::Text* progressText = nullptr;
        engine::Text* nextLevelText = nullptr;
    };
    struct Model {
        int progress = 0;
        int progressGoal = 0;
        int nextLevel = 1;
        bool hideLevel = false;
    };

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// The fill's share of the frame, clamped to 0..1 (a goal of 0 reads as full).
    void SetProgressBar(float progress01);
    void StartAnimateProgressGain(int gatesDestroyed);
    bool IsAnimating() const { return gain > 0; }

    void Update() override;

private:
    void ShowCount(int points);
    int gain = 0;
    float elapsed = 0.f;
};

} // namespace fern

#pragma once
#include <string>

#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
class Text;
} // namespace fern::engine

namespace fern {

/// Debug timing of a finished level, shown in builds with cheats.
struct TimeStats {
    bool showDebugStats = false;
    /// Whole seconds.
    int completionTime = 0;
    int starTime2 = 0;
    int starTime3 = 0;
};

/// The numbers of the result screen: the coins gained (counting up to the doubled amount once
/// the double-coins reward was earned), the gates destroyed, the reward row's background and
/// the debug timing.
class ResultWindowOverviewPanel : public engine::Component {
public:
    /// How fast the coin text counts towards its target (see TollekComponentExtensions::AnimateNumber).
    static constexpr float kCoinCountSpeed = 0.025f;

    struct View {
        engine::GameObject* resultScreen_cardsBG = nullptr;
        engine::Text* coinsText = nullptr;
        engine::Text* gatesDestroyedText = nullptr;
        engine::GameObject* timeStatsDebugPanel = nullptr;
        engine::Text* timeStatsDebugText = nullptr;
    };
    struct Model {
        bool levelWon = false;
        int coins = 0;
        int gatesDestroyed = 0;
        TimeStats timeStats;
    };

    View view;
    /// What the double-coins reward multiplies the battle's coins by.
    float coinMultiplier = 2.f;

    /// Stores the model and redraws; the coin text starts at the battle's coins.
    void UpdateModel(Model value);
    /// Redraws the stored model (the coin text keeps counting from where it is).
    void RefreshModel();
    /// The double-coins reward was earned: the coin text counts up to the doubled amount.
    /// A second call changes nothing.
    void DoubleCoins();

    /// The coins the text counts towards: doubled while the bonus is active.
    int CoinsWithBonus() const;
    int coinsShown() const { return coinsAnimated; }
    bool isDoubleCoinBonusActive() const { return isBonusActive; }
    const Model& model() const { return current; }

    /// "Completion Time: 41s\n3 Stars: 30s (-11s)\n2 Stars: 60s (+19s)".
    static std::string TimeStatsText(const TimeStats& stats);
    /// "{sign}{n}s": the sign is "+" when asked for and n >= 0, else only n's own minus.
    static std::string SecondsText(int seconds, bool plus);
    /// The gates line.
    static std::string GatesText(int gates);

    void Update() override;

private:
    Model current;
    bool isBonusActive = false;
    int coinsAnimated = 0;
};

} // namespace fern

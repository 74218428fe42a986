#pragma once
// Dino and hero-stat training: paying starts a real-time timer, and the level rises when the
// controller's per-frame clock finds the timer run out (or a skip was bought). One training per
// dino and per stat; several may run at once.
#include "metagame/MetagameRules.h"

namespace fern {

class DinoUnitConfig;
class StatConfig;

/// Carries out StartTrainingDino, StartTrainingHeroStat, FinishTrainingDino and
/// FinishTrainingHeroStats events.
class TrainingRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    /// Starts the timer now and pays the current level's coins and cards. The caller checks
    /// affordability; a shortfall throws the records' error before anything changes. A dino
    /// that is already training is refused with a logged error (it would pay twice for one level).
    static void StartTrainingDino(MetagameContext& context, const DinoUnitConfig& dinoConfig);
    /// The same for a hero stat, which costs coins only.
    static void StartTrainingHeroStat(MetagameContext& context, const StatConfig& statConfig);
    /// Levels up and clears the timer; a training that is not running is logged and ignored.
    static void FinishTrainingDino(MetagameContext& context, const DinoUnitConfig& dinoConfig);
    static void FinishTrainingHeroStat(MetagameContext& context, const StatConfig& statConfig);
};

} // namespace fern

#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "save/CheatsSaveData.h"
#include "save/DinosSaveData.h"

namespace fern {

class DinoUnitConfig;
class HintsConfig;

/// The row of dino buy buttons: the current hand and how many apples are there to pay.
class BuyDinosPanel : public engine::Component {
public:
    struct Model {
        /// The tree's current apple limit.
        float maxAvailableApples = 0.f;
        /// Apples in stock, including the fraction of the apple that is growing.
        float availableApples = 0.f;
        std::vector<engine::Ref<DinoUnitConfig>> dinos;
        DinosSaveData dinosSaveData;
        CheatsSaveData cheats;
        engine::Ref<HintsConfig> hintsConfig;
    };

    Model model;

    void UpdateModel(const Model& newModel, bool animated = true);
    void RefreshModel() { UpdateModel(model, true); }
    void ShowHints(const engine::Ref<HintsConfig>& hintsConfig);
    /// Posts the buy action for the dino of a slot.
    void OnBuyButton(int slot);
};

} // namespace fern

#pragma once
#include <map>
#include <vector>

#include "common/utils/BasicTimer.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "save/CheatsSaveData.h"
#include "save/DinosSaveData.h"

namespace fern {

class BuyDinoButton;
class DinoUnitConfig;
class HintsConfig;

/// The row of dino buy buttons: the current hand and how many apples are there to pay.
/// A tap posts BuyDino and puts only that slot into its buy cooldown; the cooldowns count
/// down in game time, so they freeze while the game is paused.
class BuyDinosPanel : public engine::Component {
public:
    struct View {
        /// The slots, left to right.
        std::vector<BuyDinoButton*> buyButtons;
    };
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

    View view;
    Model model;

    /// Stores the model and redraws the first model.dinos.size() buttons with those dinos;
    /// the other buttons are hidden.
    void UpdateModel(const Model& newModel, bool animated = true);
    void RefreshModel() { UpdateModel(model, true); }
    void ShowHints(const engine::Ref<HintsConfig>& hintsConfig);
    /// A tutorial takes over the first slot's arrow (or gives it back).
    void ShowTutorialArrow(bool isShown);
    /// Posts the buy action for the dino of a slot, as a tap on that slot does.
    void OnBuyButton(int slot);
    /// Remaining buy cooldown of a slot in seconds (0 = none).
    float RemainingCooldown(int slot) const;
    /// With hint settings: the dearest dino of the hand the tree can hold, when the apples
    /// cover its cost and the settings' buffer; else none.
    engine::Ref<DinoUnitConfig> HintDino() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(bool subscribe);
    void BuyDino(BuyDinoButton& button);

    /// Remaining buy cooldown per slot, seconds.
    std::map<BuyDinoButton*, float> dinoCooldowns;
    /// Idle time before the buy hint shows.
    BasicTimer showHintTimer;
    bool showTutorialArrow = false;
    std::vector<BuyDinoButton*> subscribedButtons;
};

} // namespace fern

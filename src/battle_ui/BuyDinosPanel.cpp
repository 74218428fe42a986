#include "battle_ui/BuyDinosPanel.h"

#include "battle/IngameEvents.h"
#include "config/DinoUnitConfig.h"

namespace fern {

void BuyDinosPanel::UpdateModel(const Model& newModel, bool) { model = newModel; }

void BuyDinosPanel::ShowHints(const engine::Ref<HintsConfig>& hintsConfig) { model.hintsConfig = hintsConfig; }

void BuyDinosPanel::OnBuyButton(int slot) {
    if (slot < 0 || slot >= static_cast<int>(model.dinos.size())) return;
    const auto& dino = model.dinos[static_cast<std::size_t>(slot)];
    if (dino) IngameEvents::BuyDino(dino);
}

} // namespace fern

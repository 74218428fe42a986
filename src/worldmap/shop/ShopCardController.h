#pragma once
// One card of a shop group: the item's picture and title, what it gives, and its price; or
// "sold out" (a daily offer bought today, a skin owned) or the level that unlocks it. A tap
// opens the item's details (the model's onClick).
#include <functional>
#include <optional>

#include "config/LevelId.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
class Image;
struct Template;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class PlayerSaveData;
class ShopItemConfig;

class ShopCardController : public engine::Component {
public:
    /// The reward card's scale on a shop card.
    static constexpr float kCardScale = 0.55f;

    struct View {
        engine::Text* titleText = nullptr;
        engine::Image* icon = nullptr;
        /// Holds the reward card shown for a reward-pack item instead of the icon (it lets taps
        /// through to the shop card: the builder gives it a CanvasGroup that blocks no rays).
        engine::GameObject* cardHolder = nullptr;
        const engine::Template* rewardCardTemplate = nullptr;
        engine::Text* amountText = nullptr;
        engine::GameObject* coinPrice = nullptr;
        engine::GameObject* diamondPrice = nullptr;
        engine::Text* coinPriceText = nullptr;
        engine::Text* diamondPriceText = nullptr;
        engine::Text* freeText = nullptr;
        engine::Text* soldOutLabel = nullptr;
        engine::Text* lockedByLevelText = nullptr;
        ButtonController* button = nullptr;
    };
    struct Model {
        engine::Ref<ShopItemConfig> shopItemConfig;
        const PlayerSaveData* playerSaveData = nullptr;
        std::function<void(const engine::Ref<ShopItemConfig>&)> onClick;
        bool isSoldOut = false;
        std::optional<LevelId> lockedByLevel;
    };

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    void HandleButtonClick();
    bool IsInteractable() const { return !model.isSoldOut && !model.lockedByLevel; }
    /// What the card says the item gives ("+500", "x10", "+5 energy"); empty when nothing.
    static std::string AmountText(const ShopItemConfig& item);
};

} // namespace fern

#pragma once
// One group of the shop: its title, its cards in a row, a timer till tomorrow for the daily
// offers, and an explanation button where the group has one. The daily offers are today's
// day group; random packs in them are resolved with a seed of the local day, so the offers
// stay the same all day and change at midnight. The season-pass group is one big button.
#include <functional>
#include <optional>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"

namespace fern::engine {
class GameObject;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class PlayerSaveData;
class RandomChoicePool;
class ShopCardController;
class ShopGroupConfig;
class ShopItemConfig;
class TimeService;
class WorldConfig;

class ShopGroupPanel : public MetagameEventListenerComponent {
public:
    using CardClick = std::function<void(const engine::Ref<ShopItemConfig>&, std::optional<int> dailyOfferSlot)>;

    struct View {
        engine::Text* title = nullptr;
        ButtonController* explanationButton = nullptr;
        engine::Text* timerLabel = nullptr;
        std::vector<ShopCardController*> shopCardControllers;
        /// The season-pass group's whole-panel button.
        ButtonController* panelButtonController = nullptr;
        /// The row of cards (hidden for the season-pass group).
        engine::GameObject* cardsRow = nullptr;
        /// The distance between cards; the cards shown are centred in the row with it.
        float cardStep = 0.f;
    };
    struct Model {
        engine::Ref<ShopGroupConfig> shopGroupConfig;
        PlayerSaveData* playerSaveData = nullptr;
        const WorldConfig* worldConfig = nullptr;
        CardClick onCardClick;
        const TimeService* timeService = nullptr;
        std::function<void(const std::string&)> onShowExplanation;
    };

    View view;
    Model model;

    bool IsMainHandler() override { return false; }
    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// Working copies of the reward-pack items with their packs resolved for today (the
    /// generator seeded with the day and restored afterwards); other items as they are.
    std::vector<engine::Ref<ShopItemConfig>> ResolveRandomContents(const std::vector<engine::Ref<ShopItemConfig>>& items,
                                                                   RandomChoicePool& choicePool) const;
    void HandleExplanationButton();
    /// The items the cards show now, in card order (hidden cards left out).
    const std::vector<engine::Ref<ShopItemConfig>>& ShownItems() const { return shown; }

    void HandleEvent(MetagameEvent& e) override;
    void Update() override;

private:
    std::vector<engine::Ref<ShopItemConfig>> shown;
    const ShopGroupConfig* laidOutGroup = nullptr;
};

} // namespace fern

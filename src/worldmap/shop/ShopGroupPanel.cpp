#include "worldmap/shop/ShopGroupPanel.h"

#include "battle_ui/ButtonController.h"
#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/LocalizedString.h"
#include "config/PatchableConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "metagame/RandomChoicePool.h"
#include "metagame/RewardPackResolver.h"
#include "save/PlayerSaveData.h"
#include "worldmap/shop/ShopCardController.h"

namespace fern {

std::vector<engine::Ref<ShopItemConfig>> ShopGroupPanel::ResolveRandomContents(
    const std::vector<engine::Ref<ShopItemConfig>>& items, RandomChoicePool& choicePool) const {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(model.timeService ? model.timeService->DailySeed() : 0);
    std::vector<engine::Ref<ShopItemConfig>> resolved;
    for (const auto& item : items) {
        auto pack = std::dynamic_pointer_cast<RewardPackShopItemConfig>(item);
        if (!pack || !pack->rewardPack) {
            resolved.push_back(item);
            continue;
        }
        auto copy = ConfigAssetExtensions::CreateWorkingCopy(pack);
        try {
            copy->rewardPack = RewardPackResolver::ResolveRandomlyChosenReward(pack->rewardPack, choicePool);
        } catch (const std::exception& error) {
            // Nothing the player owns fits the random pack yet: the offer waits for a later day.
            engine::Log::Warning("Shop offer " + item->name + " not offered today: " + error.what());
            continue;
        }
        copy->SetVisualizationByRewardPack();
        resolved.push_back(copy);
    }
    engine::Random::SetState(saved);
    return resolved;
}

void ShopGroupPanel::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const ShopGroupConfig* group = model.shopGroupConfig.get();
    shown.clear();
    if (!group) return;
    if (laidOutGroup && laidOutGroup != group && !group->isDailyOfferWeekGroup &&
        (group->isSeasonPassGroup || laidOutGroup->isSeasonPassGroup))
        engine::Log::Error("shop group positional mismatch. " + group->name + " is not equal to " + laidOutGroup->name + " at " +
                           gameObject().name);
    laidOutGroup = group;
    view.title->text = group->Title();
    if (view.explanationButton) {
        view.explanationButton->gameObject().SetActive(group->hasExplanation);
        view.explanationButton->Init([this] { HandleExplanationButton(); });
    }

    if (group->isSeasonPassGroup) {
        if (view.cardsRow) view.cardsRow->SetActive(false);
        if (view.timerLabel) view.timerLabel->gameObject().SetActive(false);
        if (view.panelButtonController) {
            view.panelButtonController->gameObject().SetActive(true);
            engine::Ref<ShopItemConfig> pass = group->seasonPassItem;
            view.panelButtonController->Init([this, pass] {
                if (model.onCardClick && pass) model.onCardClick(pass, std::nullopt);
            });
        }
        return;
    }
    if (view.panelButtonController) view.panelButtonController->gameObject().SetActive(false);
    if (view.cardsRow) view.cardsRow->SetActive(true);
    if (view.timerLabel) view.timerLabel->gameObject().SetActive(group->isDailyOfferWeekGroup);
    for (ShopCardController* card : view.shopCardControllers) card->gameObject().SetActive(false);

    const ShopGroupConfig* today = model.timeService ? group->ResolveShopGroup(*model.timeService) : group;
    if (!today || !model.playerSaveData || !model.worldConfig) return;
    RandomChoicePool pool = RandomChoicePool::CreateChoices(*model.playerSaveData, *model.worldConfig);
    const std::vector<engine::Ref<ShopItemConfig>> contents = ResolveRandomContents(today->items, pool);

    int slot = 0;
    std::size_t cardIndex = 0;
    for (const auto& item : contents) {
        if (cardIndex >= view.shopCardControllers.size()) break;
        // A booster of a spell the player has not found yet is not offered.
        if (auto packItem = std::dynamic_pointer_cast<RewardPackShopItemConfig>(item)) {
            if (auto booster = std::dynamic_pointer_cast<SpellBoosterPackConfig>(packItem->rewardPack);
                booster && booster->spell && !model.playerSaveData->spells.IsUnlocked(*booster->spell))
                continue;
        }
        ShopCardController& card = *view.shopCardControllers[cardIndex++];
        card.gameObject().SetActive(true);
        ShopCardController::Model cardModel;
        cardModel.shopItemConfig = item;
        cardModel.playerSaveData = model.playerSaveData;
        std::optional<int> cardSlot;
        if (group->isDailyOfferWeekGroup) {
            cardSlot = slot;
            cardModel.isSoldOut = model.playerSaveData->dailyOffers.WasAlreadyPurchasedToday(*model.timeService, slot);
        } else if (auto skin = std::dynamic_pointer_cast<PremiumSkinShopItemConfig>(item); skin && skin->skinnedDino) {
            cardModel.isSoldOut = model.playerSaveData->dinos.IsPremiumSkinUnlocked(*skin->skinnedDino);
            const DinoSaveData* record = model.playerSaveData->dinos.FindDinoByName(skin->skinnedDino->name);
            if (!record || !record->isUnlocked) cardModel.lockedByLevel = model.worldConfig->FindDinoUnlockLevel(*skin->skinnedDino);
        }
        CardClick click = model.onCardClick;
        cardModel.onClick = [click, cardSlot](const engine::Ref<ShopItemConfig>& clicked) {
            if (click) click(clicked, cardSlot);
        };
        card.UpdateModel(std::move(cardModel));
        shown.push_back(item);
        ++slot;
    }
    if (view.cardStep > 0.f)
        for (std::size_t i = 0; i < cardIndex; ++i)
            engine::RectTransform::Of(view.shopCardControllers[i]->gameObject()).anchoredPosition.x =
                (static_cast<float>(i) - static_cast<float>(cardIndex - 1) * 0.5f) * view.cardStep;
}

void ShopGroupPanel::HandleExplanationButton() {
    const ShopGroupConfig* group = model.shopGroupConfig.get();
    if (!group) return;
    const std::string text = group->ExplanationText();
    engine::Log::Info(group->name + " explanation: \"" + text + "\"");
    if (model.onShowExplanation) model.onShowExplanation(text);
}

void ShopGroupPanel::HandleEvent(MetagameEvent& e) {
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e) && model.shopGroupConfig) RefreshModel();
}

void ShopGroupPanel::Update() {
    const ShopGroupConfig* group = model.shopGroupConfig.get();
    if (!group || !group->isDailyOfferWeekGroup || !view.timerLabel || !model.timeService) return;
    const TimeService::HoursMinutes left = model.timeService->TimeTillTomorrow();
    view.timerLabel->text = Loc::Format("shop-window", "daily.timer", {std::to_string(left.hours), std::to_string(left.minutes)});
}

} // namespace fern

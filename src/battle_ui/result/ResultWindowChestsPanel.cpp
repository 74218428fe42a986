#include "battle_ui/result/ResultWindowChestsPanel.h"

#include "common/utils/TollekTaskExtensions.h"
#include "battle_ui/result/ResultWindowChestController.h"
#include "config/RewardPackConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "metagame/MetagameEvents.h"
#include "widgets/RewardCardController.h"

namespace fern {

// Any other count, 0 or 4 for instance, gives no slots, so no chest is presented.
std::vector<int> ResultWindowChestsPanel::ChestSlotsFor(int count) {
    switch (count) {
    case 1: return {1};
    case 2: return {0, 2};
    case 3: return {0, 1, 2};
    default: return {};
    }
}

float ResultWindowChestsPanel::CardX(std::size_t index, std::size_t count) {
    if (count == 0) return 0.f;
    return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * kCardSpacing;
}

std::vector<RewardCardController*> ResultWindowChestsPanel::openCardsNow() const {
    std::vector<RewardCardController*> cards;
    for (const auto& card : openCards)
        if (card) cards.push_back(card.Get());
    return cards;
}

engine::Task ResultWindowChestsPanel::ShowChests(int count) {
    gameObject().SetActive(false);
    chestsInternal.clear();
    // Unassigned slots are skipped. Rewards later follow the position in this list, not the slot:
    // with two chests, rewardChests[1] goes to slot 2, the right one.
    for (int slot : ChestSlotsFor(count))
        if (chests[static_cast<std::size_t>(slot)]) chestsInternal.push_back(chests[static_cast<std::size_t>(slot)]);
    // Chests outside the chosen slots are reset and hidden too, so none stays visible from an
    // earlier presentation.
    for (ResultWindowChestController* chest : chests) {
        if (!chest) continue;
        chest->ResetChest();
        chest->gameObject().SetActive(false);
    }
    if (clickToContinuePanel) clickToContinuePanel->SetActive(false);
    co_await TollekTaskExtensions::SecondsScaled(1.f);
    gameObject().SetActive(true);
    for (ResultWindowChestController* chest : chestsInternal) {
        co_await TollekTaskExtensions::SecondsScaled(0.2f);
        chest->gameObject().SetActive(true);
    }
}

engine::Task ResultWindowChestsPanel::OpenChests(std::vector<StarChestConfig> rewardChests) {
    for (ResultWindowChestController* chest : chestsInternal) {
        co_await TollekTaskExtensions::SecondsScaled(0.3f);
        chest->SetTrigger("moveChestDown");
    }
    std::size_t chestIndex = 0;
    for (ResultWindowChestController* chest : chestsInternal) {
        chest->SetTrigger("OpenChest");
        co_await WaitForSpitOut(*chest);
        // A chest without content (fewer chests than presented) opens empty.
        StarChestConfig content = chestIndex < rewardChests.size() ? rewardChests[chestIndex] : StarChestConfig{};
        co_await OpenCards(*chest, std::move(content));
        ++chestIndex;

        tapHint = StartRoutine(ShowTapHintLater());
        co_await engine::WaitUntil([] { return engine::Input::GetMouseButtonDown(0); });
        tapHint.Stop();
        if (clickToContinuePanel) clickToContinuePanel->SetActive(false);
        std::vector<engine::Handle<RewardCardController>> closing;
        closing.swap(openCards);
        for (auto& card : closing) {
            co_await TollekTaskExtensions::SecondsScaled(0.2f);
            if (card) card->PlayCloseAnimation();
        }
    }
    for (ResultWindowChestController* chest : chestsInternal) {
        chest->SetTrigger("HideChest");
        co_await TollekTaskExtensions::SecondsScaled(0.2f);
    }
}

engine::Task ResultWindowChestsPanel::OpenCards(ResultWindowChestController& chest, StarChestConfig starChest) {
    std::vector<engine::Ref<RewardPackConfig>> packs = starChest.GetAggregatedRewardPacks();
    engine::Vector2 chestPosition = engine::RectTransform::Of(chest.gameObject()).anchoredPosition;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        MetagameEvents::ClaimRewardPack(packs[i]);
        if (cardFolder && rewardCardTemplate && packs[i]) {
            RewardCardController& card = RewardCardController::Instantiate(
                *rewardCardTemplate, *cardFolder, *packs[i], model.dinosSaveData, model.shotsSaveData, true, true);
            engine::RectTransform::Of(card.gameObject()).anchoredPosition = chestPosition + engine::Vector2{0.f, kCardRaise};
            openCards.emplace_back(&card);
            card.PlayCardChestOpenOutAnimation();
            card.StartMoveToXAnim(CardX(i, packs.size()));
        }
        if (i + 1 < packs.size()) {
            chest.SetTrigger("SpitOutNewCard");
            co_await WaitForSpitOut(chest);
        }
    }
}

// Polls once a frame and uses up the event, so that the next wait needs a fresh one. An event that
// came before the call passes without waiting; without a trigger beforehand the loop would not
// end.
engine::Task ResultWindowChestsPanel::WaitForSpitOut(ResultWindowChestController& chest) {
    while (!chest.spitoutEventHappened) co_await engine::NextFrame();
    chest.spitoutEventHappened = false;
}

engine::Task ResultWindowChestsPanel::ShowTapHintLater() {
    co_await TollekTaskExtensions::SecondsScaled(kTapHintDelay);
    if (clickToContinuePanel) clickToContinuePanel->SetActive(true);
}

} // namespace fern

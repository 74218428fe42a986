#include "worldmap/popups/ChestUnlockWindow.h"

#include <cmath>

#include "battle_ui/ButtonController.h"
#include "config/ChestConfig.h"
#include "config/RewardPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "widgets/RewardCardController.h"
#include "widgets/UiMotion.h"

namespace fern {

// ---- the chest ----

void UnlockChestController::Start() { untilPop = kPopSeconds; }

void UnlockChestController::NewCard() {
    untilPop = kPopSeconds;
    shakeTime = 0.f;
}

void UnlockChestController::Update() {
    if (!popsByTime || untilPop <= 0.f) return;
    const float dt = engine::Time::unscaledDeltaTime();
    untilPop -= dt;
    shakeTime += dt;
    // A shake that grows until the pop.
    const float angle = std::sin(shakeTime * 40.f) * 6.f * (shakeTime / kPopSeconds);
    gameObject().transform().SetLocalRotation(untilPop > 0.f ? angle : 0.f);
    if (untilPop <= 0.f) {
        popEventHappened = true;
        UiMotion::Pop(gameObject(), 1.25f, 0.25f);
    }
}

// ---- the window ----

float ChestUnlockWindow::OverviewScale(int packCount) {
    if (packCount <= 2) return 0.40f;
    if (packCount >= 7) return 0.20f;
    return 0.40f - 0.04f * static_cast<float>(packCount - 2);
}

void ChestUnlockWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    if (view.chestNameText)
        view.chestNameText->text = model.chest && model.chest->chestVisual ? model.chest->chestVisual->ChestName() : "";
    packs = model.chest ? RewardPackConfig::CombinePacks(model.chest->contents.rewardPacks)
                        : std::vector<engine::Ref<RewardPackConfig>>{};
    claimed = 0;
}

void ChestUnlockWindow::OnOpened() {
    WindowController::OnOpened();
    StartRoutine(Present());
}

void ChestUnlockWindow::OnClosing() {
    WindowController::OnClosing();
    ClaimRemaining();
}

void ChestUnlockWindow::ClaimRemaining() {
    while (claimed < packs.size()) {
        if (model.needsClaiming) MetagameEvents::ClaimRewardPack(packs[claimed]);
        ++claimed;
    }
    isPresenting = false;
}

UnlockChestController& ChestUnlockWindow::ShowChest() {
    engine::GameObject& container = *view.chestContainer;
    const ChestConfig* visual = model.chest ? model.chest->chestVisual.get() : nullptr;
    if (visual && view.templates && !visual->template_.path.empty()) {
        if (const engine::Template* recipe = view.templates->TryGet(visual->template_.path)) {
            engine::GameObject& chest = container.scene().Instantiate(*recipe, &container.transform());
            if (auto* controller = chest.GetComponent<UnlockChestController>()) return *controller;
            return chest.AddComponent<UnlockChestController>();
        }
    }
    // A chest without a template of its own shows its picture and pops by time.
    engine::GameObject& chest = container.scene().CreateGameObject("Chest", &container.transform());
    engine::RectTransform::Of(chest).PinTo({0.5f, 0.5f}, {0.f, 0.f}, {300.f, 300.f});
    auto& image = chest.AddComponent<engine::Image>();
    image.sprite = visual && !visual->rewardTrackIcon.path.empty() ? visual->rewardTrackIcon : engine::SpriteRef{"ui/result/chest_closed.svg"};
    image.preserveAspect = true;
    image.raycastTarget = false;
    return chest.AddComponent<UnlockChestController>();
}

engine::Task ChestUnlockWindow::Present() {
    isPresenting = true;
    if (view.continueButton) view.continueButton->gameObject().SetActive(false);
    if (view.tapToContinueLabel) view.tapToContinueLabel->SetActive(false);
    for (engine::GameObject* container : {view.chestContainer, view.cardContainer, view.cardsOverviewContainer})
        if (container) container->DestroyChildren();
    co_await engine::NextFrame();  // the destroyed objects leave at the end of the frame

    engine::Handle<UnlockChestController> chest{&ShowChest()};
    co_await engine::WaitUntil([chest] { return !chest || chest->popEventHappened; });
    if (chest) chest->popEventHappened = false;

    const PlayerSaveData* save = model.playerSaveData;
    const bool many = packs.size() > 1;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        if (model.needsClaiming) MetagameEvents::ClaimRewardPack(packs[i]);
        claimed = i + 1;
        if (view.rewardCardTemplate && view.cardContainer) {
            RewardCardController& card = RewardCardController::Instantiate(
                *view.rewardCardTemplate, *view.cardContainer, *packs[i], save ? &save->dinos : nullptr,
                save ? &save->shots : nullptr, true, true);
            card.PlayCardChestOpenOutAnimation();
            if (many) {
                engine::Handle<RewardCardController> shown{&card};
                co_await engine::SecondsUnscaled(kCardSeconds);
                if (shown) engine::Object::Destroy(&shown->gameObject());
            }
        }
        if (i + 1 < packs.size() && chest) {
            chest->NewCard();
            co_await engine::WaitUntil([chest] { return !chest || chest->popEventHappened; });
            if (chest) chest->popEventHappened = false;
        }
    }

    if (many && view.cardsOverviewContainer && view.rewardCardTemplate) {
        const float scale = OverviewScale(static_cast<int>(packs.size())) * kOverviewUnit;
        view.cardsOverviewContainer->transform().SetLocalScale({scale, scale, 1.f});
        // One row of up to four cards, a second row below for the rest.
        const int perRow = packs.size() > 4 ? static_cast<int>((packs.size() + 1) / 2) : static_cast<int>(packs.size());
        const float step = RewardCardController::kWidth * 1.1f;
        for (std::size_t i = 0; i < packs.size(); ++i) {
            const int row = static_cast<int>(i) / perRow;
            const int column = static_cast<int>(i) % perRow;
            const int inRow = std::min<int>(perRow, static_cast<int>(packs.size()) - row * perRow);
            RewardCardController& card = RewardCardController::Instantiate(
                *view.rewardCardTemplate, *view.cardsOverviewContainer, *packs[i], save ? &save->dinos : nullptr,
                save ? &save->shots : nullptr, true, true);
            const float rows = packs.size() > 4 ? 2.f : 1.f;
            engine::RectTransform::Of(card.gameObject()).anchoredPosition = {
                (static_cast<float>(column) - (static_cast<float>(inRow) - 1.f) * 0.5f) * step,
                ((rows - 1.f) * 0.5f - static_cast<float>(row)) * RewardCardController::kHeight * 1.08f};
            card.PlayUnlockChestOverviewCardAppearAnimation();
        }
    }
    if (view.continueButton) view.continueButton->gameObject().SetActive(true);
    if (view.tapToContinueLabel) view.tapToContinueLabel->SetActive(true);
    isPresenting = false;
}

} // namespace fern

#include "worldmap/rewardtrack/RewardTrackItemController.h"

#include "battle_ui/ButtonController.h"
#include "config/RewardPackConfig.h"
#include "config/RewardTrackConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/RewardCardController.h"
#include "widgets/UiMotion.h"

namespace fern {

namespace {

/// Seconds the claim's burst shows.
constexpr float kBurstSeconds = 0.6f;

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

RewardCardController::CardStyle CardStyleFor(const RewardPackConfig& pack) {
    using Style = RewardCardController::CardStyle;
    if (dynamic_cast<const ShotPackConfig*>(&pack) || dynamic_cast<const DinoPackConfig*>(&pack) ||
        dynamic_cast<const SpellBoosterPackConfig*>(&pack))
        return Style::DinoOrShot;
    if (dynamic_cast<const CoinPackConfig*>(&pack)) return Style::Coins;
    if (dynamic_cast<const DiamondPackConfig*>(&pack)) return Style::Diamonds;
    if (dynamic_cast<const DinoItemPackConfig*>(&pack)) return Style::DinoItem;
    throw engine::GameError("unknown reward pack: " + pack.name + " ");
}

} // namespace

void RewardTrackItemController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    SetShown(view.premiumBackground, model.isPremiumItem);
    SetShown(view.standardBackground, !model.isPremiumItem);
    for (engine::GameObject* group : {view.goldGroup, view.diamondGroup, view.chestGroup, view.cardGroup, view.spellGroup})
        SetShown(group, false);
    ShowContent();
    const bool ready = IsReady();
    SetShown(view.lockIcon, IsLocked());
    SetShown(view.readyHighlight, ready);
    SetShown(view.checkmarkIcon, model.isClaimed);
    if (view.button) {
        ButtonController::Model button = view.button->model;
        button.onClick = [this] { HandleButtonClick(); };
        button.overrideInteractable = true;
        button.isInteractable = ready;
        view.button->UpdateModel(std::move(button));
    }
}

void RewardTrackItemController::ShowContent() {
    const RewardTrackItemConfig* item = model.item.get();
    if (!item) return;
    if (const auto* packItem = dynamic_cast<const RewardTrackPackItemConfig*>(item)) {
        const RewardPackConfig* pack = packItem->rewardPack.get();
        if (!pack) return;
        if (dynamic_cast<const CoinPackConfig*>(pack)) {
            SetShown(view.goldGroup, true);
            if (view.goldText) view.goldText->text = std::to_string(pack->amount);
        } else if (dynamic_cast<const DiamondPackConfig*>(pack)) {
            SetShown(view.diamondGroup, true);
            if (view.diamondText) view.diamondText->text = std::to_string(pack->amount);
        } else if (const auto* booster = dynamic_cast<const SpellBoosterPackConfig*>(pack)) {
            SetShown(view.spellGroup, true);
            if (view.spellIcon && booster->spell) view.spellIcon->sprite = booster->spell->icon;
            if (view.spellAmount) view.spellAmount->text = RewardCardController::GainedText(RewardCardController::CardStyle::DinoOrShot, pack->amount);
        } else if (dynamic_cast<const DinoPackConfig*>(pack) || dynamic_cast<const ShotPackConfig*>(pack) ||
                   dynamic_cast<const DinoItemPackConfig*>(pack)) {
            SetShown(view.cardGroup, true);
            if (!card && view.cardGroup && view.rewardCardTemplate) {
                card = &RewardCardController::Create(*view.rewardCardTemplate, *view.cardGroup);
                card->transform().SetLocalScale({0.42f, 0.42f, 1.f});
            }
            if (card) {
                RewardCardController::Model cardModel;
                cardModel.cardPortrait = pack->GetPortrait();
                cardModel.cardStyle = CardStyleFor(*pack);
                cardModel.cardsJustGained = pack->amount;
                cardModel.level = 0;
                cardModel.onClickCallback = [this] { HandleButtonClick(); };
                card->UpdateModel(std::move(cardModel), false);
            }
        } else {
            engine::Log::Error("unhandled reward pack " + pack->name + " as reward track item");
        }
    } else if (dynamic_cast<const RewardTrackChestItemConfig*>(item)) {
        SetShown(view.chestGroup, true);
        if (view.chestIcon) view.chestIcon->sprite = item->GetIcon();
    } else {
        engine::Log::Error("unhandled reward track item " + item->name);
    }
}

void RewardTrackItemController::PlayBurst(engine::GameObject* burst) {
    if (!burst) return;
    if (activeBurst && activeBurst != burst) activeBurst->SetActive(false);
    burst->SetActive(true);
    UiMotion::Pop(*burst, 0.2f, kBurstSeconds * 0.6f);
    activeBurst = burst;
    burstRemaining = kBurstSeconds;
}

void RewardTrackItemController::Update() {
    if (!activeBurst) return;
    burstRemaining -= engine::Time::unscaledDeltaTime();
    if (burstRemaining > 0.f) return;
    activeBurst->SetActive(false);
    activeBurst = nullptr;
}

void RewardTrackItemController::OnDisable() {
    if (activeBurst) activeBurst->SetActive(false);
    activeBurst = nullptr;
}

void RewardTrackItemController::HandleButtonClick() {
    if (!IsReady()) return;
    const auto* packItem = dynamic_cast<const RewardTrackPackItemConfig*>(model.item.get());
    const RewardPackConfig* pack = packItem ? packItem->rewardPack.get() : nullptr;
    if (dynamic_cast<const CoinPackConfig*>(pack))
        PlayBurst(view.coinsBurst);
    else if (dynamic_cast<const DiamondPackConfig*>(pack))
        PlayBurst(view.diamondsBurst);
    else
        PlayBurst(view.genericBurst);
    // A copy: the claim redraws the whole track, this slot included.
    std::function<void()> claim = model.onButtonClick;
    if (claim) claim();
}

} // namespace fern

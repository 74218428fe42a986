#include "battle_ui/result/ResultRewardCard.h"

#include "battle_ui/result/ResultScreenMotion.h"
#include "config/LocalizedString.h"
#include "battle_ui/result/ResultScreenMoveCardAlonngX.h"
#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/DinoSaveData.h"
#include "save/DinosSaveData.h"

namespace fern {

namespace {

// The header gives the parts fixed child indices, which follow from the order of these calls, so a
// new part belongs after the existing ones.
engine::GameObject& Part(engine::GameObject& parent, const char* name, engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    engine::RectTransform::Of(object).PinTo({0.5f, 0.5f}, offset, size);
    return object;
}

/// Card frames by kind, so that a row of cards reads at a glance.
const char* FrameFor(const RewardPackConfig& pack) {
    if (dynamic_cast<const CoinPackConfig*>(&pack)) return "ui/result/card_frame_gold.svg";
    if (dynamic_cast<const DiamondPackConfig*>(&pack)) return "ui/result/card_frame_blue.svg";
    return "ui/result/card_frame.svg";
}

} // namespace

std::string ResultRewardCard::PortraitPath(const RewardPackConfig& pack, const DinosSaveData* dinos) {
    engine::SpriteRef portrait = pack.GetPortrait();
    if (const auto* dinoPack = dynamic_cast<const DinoPackConfig*>(&pack); dinoPack && dinoPack->dino && dinos) {
        // The record's portrait replaces the pack's own even when it is empty; the checks below
        // then pick a picture. Without records, or when the dino has none, the pack's own portrait
        // stays.
        if (const DinoSaveData* record = dinos->FindDinoByName(dinoPack->dino->name))
            portrait = pack.GetPossiblySkinnedPortrait(*record);
    }
    if (!portrait.IsEmpty()) return portrait.path;
    if (dynamic_cast<const CoinPackConfig*>(&pack)) return "ui/result/coins.svg";
    if (dynamic_cast<const DiamondPackConfig*>(&pack)) return "ui/result/diamonds.svg";
    return "ui/result/card_unknown.svg";
}

std::string ResultRewardCard::TitleOf(const RewardPackConfig& pack) {
    std::string title = pack.GetTitle();
    if (!title.empty()) return title;
    if (dynamic_cast<const CoinPackConfig*>(&pack)) return Loc::Text("result", "card.coins");
    if (dynamic_cast<const DiamondPackConfig*>(&pack)) return Loc::Text("result", "card.diamonds");
    return pack.name;
}

std::string ResultRewardCard::AmountText(const RewardPackConfig& pack) { return "x" + std::to_string(pack.amount); }

ResultRewardCard& ResultRewardCard::Instantiate(engine::GameObject& parent, const engine::Ref<RewardPackConfig>& pack,
                                                const DinosSaveData* dinos) {
    engine::GameObject& root = Part(parent, "Reward Card", {0.f, 0.f}, {kWidth, kHeight});
    auto& card = root.AddComponent<ResultRewardCard>();
    card.rewardPack = pack;

    engine::GameObject& body = Part(root, "Card", {0.f, 0.f}, {kWidth, kHeight});
    card.view.card = &body;
    card.view.frame = &Part(body, "Frame", {0.f, 0.f}, {kWidth, kHeight}).AddComponent<engine::Image>();
    card.view.portrait = &Part(body, "Portrait", {0.f, 30.f}, {220.f, 220.f}).AddComponent<engine::Image>();
    card.view.portrait->preserveAspect = true;
    card.view.amount = &Part(body, "Amount", {0.f, -130.f}, {260.f, 70.f}).AddComponent<engine::Text>();
    card.view.amount->fontSize = 52.f;
    card.view.amount->fontWeight = engine::FontWeight::Bold;
    card.view.title = &Part(body, "Title", {0.f, 165.f}, {270.f, 56.f}).AddComponent<engine::Text>();
    card.view.title->fontSize = 34.f;
    card.view.title->fontWeight = engine::FontWeight::Bold;
    card.view.title->overflow = engine::Text::Overflow::Shrink;
    card.view.title->color = {0.28f, 0.18f, 0.08f, 1.f};
    // The casts give the list one element type. None of the parts takes pointer hits, so a tap on
    // a card can reach what lies behind it.
    for (engine::Graphic* graphic : {static_cast<engine::Graphic*>(card.view.frame),
                                     static_cast<engine::Graphic*>(card.view.portrait),
                                     static_cast<engine::Graphic*>(card.view.amount),
                                     static_cast<engine::Graphic*>(card.view.title)})
        graphic->raycastTarget = false;

    // Without a pack the card is still built and returned, only with no picture or text set.
    if (pack) {
        card.view.frame->sprite = engine::SpriteRef{FrameFor(*pack)};
        card.view.portrait->sprite = engine::SpriteRef{PortraitPath(*pack, dinos)};
        card.view.amount->text = AmountText(*pack);
        card.view.title->text = TitleOf(*pack);
    }
    return card;
}

void ResultRewardCard::PlayCardOverviewOutAnimation() {
    if (!view.card) return;
    view.card->SetActive(true);
    // Pops only the body, so a scale set on the root by whoever placed the card is left alone.
    ResultScreenMotion::Pop(*view.card, 0.2f, 0.3f);
}

void ResultRewardCard::PlayCardChestOpenOutAnimation() {
    if (!view.card) return;
    view.card->SetActive(true);
    ResultScreenMotion::Pop(gameObject(), 0.25f, 0.45f);
}

void ResultRewardCard::PlayCloseAnimation() {
    engine::GameObject* self = &gameObject();
    // The whole object goes once the scaling is done, and this component with it; pointers to the
    // card or its view must not be used past that point.
    ResultScreenMotion::ScaleTo(*self, 0.f, 0.25f, [self] { engine::Object::Destroy(self); });
}

void ResultRewardCard::StartMoveToXAnim(float x) {
    // One mover is kept per card: a second call only gives it a new target, where two movers would
    // both work on the position.
    auto* mover = gameObject().GetComponent<ResultScreenMoveCardAlonngX>();
    if (!mover) mover = &gameObject().AddComponent<ResultScreenMoveCardAlonngX>();
    mover->targetPosX = x;
}

} // namespace fern

#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

struct DinosSaveData;
class RewardPackConfig;

/// One reward card of the result screen: a framed portrait with the amount and the title of
/// a reward pack. Made in code by Instantiate; its tree is
///     card root (this component)
///       "Card"            child 0: the visible card, hidden until it is shown
///         "Frame"         child 0
///         "Portrait"      child 1
///         "Amount"        child 2
///         "Title"         child 3
class ResultRewardCard : public engine::Component {
public:
    /// The card's size at scale 1, in canvas units.
    static constexpr float kWidth = 300.f;
    static constexpr float kHeight = 420.f;

    struct View {
        engine::GameObject* card = nullptr;
        engine::Image* frame = nullptr;
        engine::Image* portrait = nullptr;
        engine::Text* amount = nullptr;
        engine::Text* title = nullptr;
    };
    View view;
    engine::Ref<RewardPackConfig> rewardPack;

    /// Makes a card for `pack` under `parent`. The player's dino records give a dino card its
    /// collection-specific look (a skinned dino's portrait); they may be null.
    static ResultRewardCard& Instantiate(engine::GameObject& parent, const engine::Ref<RewardPackConfig>& pack,
                                         const DinosSaveData* dinos);

    /// The picture a pack's card shows: its own portrait, or the result screen's coin and
    /// diamond pictures for currency packs without one.
    static std::string PortraitPath(const RewardPackConfig& pack, const DinosSaveData* dinos);
    /// The card's title: the pack's own, else its kind ("Coins", "Diamonds").
    static std::string TitleOf(const RewardPackConfig& pack);
    /// "x{amount}".
    static std::string AmountText(const RewardPackConfig& pack);

    /// Pops the card in where it stands (the small cards of the result overview).
    void PlayCardOverviewOutAnimation();
    /// Grows the card out of its chest.
    void PlayCardChestOpenOutAnimation();
    /// Shrinks the card away and removes it.
    void PlayCloseAnimation();
    /// Slides the card to x (canvas units, its anchored position) at a steady speed.
    void StartMoveToXAnim(float x);
};

} // namespace fern

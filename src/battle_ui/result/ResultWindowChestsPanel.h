#pragma once
#include <array>
#include <vector>

#include "config/StarChestConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class GameObject;
struct Template;
} // namespace fern::engine

namespace fern {

struct DinosSaveData;
class ResultWindowChestController;
class RewardCardController;
struct ShotsSaveData;

/// The star chests of a won level: presents one chest per new star, then opens them one by
/// one when the player asks, each spitting out its reward cards, which are claimed as they
/// come out.
class ResultWindowChestsPanel : public engine::Component {
public:
    /// Where a card of a chest starts, above the chest, and how far apart the cards land.
    static constexpr float kCardRaise = 375.f;
    static constexpr float kCardSpacing = 550.f;
    /// Seconds before the tap-to-continue hint appears.
    static constexpr float kTapHintDelay = 2.f;

    struct Model {
        const DinosSaveData* dinosSaveData = nullptr;
        const ShotsSaveData* shotsSaveData = nullptr;
    };

    /// Left, middle, right.
    std::array<ResultWindowChestController*, 3> chests{};
    /// Parent of the cards coming out of the chests; shares the chests' frame.
    engine::GameObject* cardFolder = nullptr;
    /// The reward card template (RewardCardController); none: the packs are claimed unseen.
    const engine::Template* rewardCardTemplate = nullptr;
    engine::GameObject* clickToContinuePanel = nullptr;
    Model model;

    void UpdateModel(Model value) { model = value; }

    /// The chest slots used for `count` chests: 3 all, 2 left and right, 1 the middle.
    static std::vector<int> ChestSlotsFor(int count);
    /// Where card `index` of a chest's `count` cards lands: a row kCardSpacing apart, centred on
    /// the screen, so that the player finds one card in the middle and three at -550, 0, 550.
    static float CardX(std::size_t index, std::size_t count);

    /// Hides the panel and every chest, waits a second, shows the panel and then the chests in
    /// use one by one.
    engine::Task ShowChests(int count);
    /// Moves the chests down and opens them in turn; each waits for a tap before the next.
    /// `rewardChests[i]` is the content of the i-th chest in use.
    engine::Task OpenChests(std::vector<StarChestConfig> rewardChests);

    const std::vector<ResultWindowChestController*>& chestsInUse() const { return chestsInternal; }
    /// The cards of the chest being opened (empty between chests).
    std::vector<RewardCardController*> openCardsNow() const;

private:
    engine::Task OpenCards(ResultWindowChestController& chest, StarChestConfig starChest);
    engine::Task WaitForSpitOut(ResultWindowChestController& chest);
    engine::Task ShowTapHintLater();

    std::vector<ResultWindowChestController*> chestsInternal;
    std::vector<engine::Handle<RewardCardController>> openCards;
    engine::RoutineHandle tapHint;
};

} // namespace fern

#pragma once
// One item slot of the reward track: the premium (season pass) or the standard item of a
// segment, showing coins, diamonds, a spell booster, a card or a chest. The next item of a line
// whose segment is full glows and can be tapped: the claim bursts from the slot and the slot
// calls its callback (which sends ClaimRewardTrackItemEvent). Claimed items carry a check mark,
// premium items a lock while the pass is not active; a tap on any other slot does nothing.
#include <functional>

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
class RewardCardController;
class RewardTrackItemConfig;

class RewardTrackItemController : public engine::Component {
public:
    struct View {
        engine::GameObject* chestGroup = nullptr;
        engine::Image* chestIcon = nullptr;
        engine::GameObject* cardGroup = nullptr;
        const engine::Template* rewardCardTemplate = nullptr;
        engine::GameObject* spellGroup = nullptr;
        engine::Image* spellIcon = nullptr;
        engine::Text* spellAmount = nullptr;
        engine::GameObject* goldGroup = nullptr;
        engine::Text* goldText = nullptr;
        engine::GameObject* diamondGroup = nullptr;
        engine::Text* diamondText = nullptr;
        engine::GameObject* premiumBackground = nullptr;
        engine::GameObject* standardBackground = nullptr;
        engine::GameObject* readyHighlight = nullptr;
        /// The claim's burst: coins, diamonds, or anything else.
        engine::GameObject* coinsBurst = nullptr;
        engine::GameObject* diamondsBurst = nullptr;
        engine::GameObject* genericBurst = nullptr;
        engine::GameObject* lockIcon = nullptr;
        engine::GameObject* checkmarkIcon = nullptr;
        ButtonController* button = nullptr;
    };
    struct Model {
        bool isPremiumItem = false;
        bool isSeasonPassActive = false;
        /// The next to claim in its line, and its segment is full.
        bool isUnlocked = false;
        bool isClaimed = false;
        std::function<void()> onButtonClick;
        engine::Ref<RewardTrackItemConfig> item;
    };

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    bool IsLocked() const { return model.isPremiumItem && !model.isSeasonPassActive; }
    bool IsReady() const { return model.isUnlocked && !IsLocked() && !model.isClaimed; }
    /// Only a ready slot claims; the burst plays, then the callback runs.
    void HandleButtonClick();
    /// The card shown for a card item, or nullptr.
    RewardCardController* Card() const { return card; }
    /// Whether the claim's burst is showing.
    bool IsBursting() const { return activeBurst != nullptr; }

    void Update() override;
    void OnDisable() override;

private:
    void ShowContent();
    void PlayBurst(engine::GameObject* burst);
    RewardCardController* card = nullptr;
    engine::GameObject* activeBurst = nullptr;
    float burstRemaining = 0.f;
};

} // namespace fern

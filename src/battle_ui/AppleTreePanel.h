#pragma once
#include <limits>

#include "engine/core/Component.h"

namespace fern::engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class PopAnimation;

/// The apple counter with the tree's level and its upgrade button. The shown numbers count
/// up towards the model at 50 a second (game time) and drop to a lower value at once.
class AppleTreePanel : public engine::Component {
public:
    struct Model {
        /// 1-based.
        int level = 1;
        int currentAppleCount = 0;
        int appleLimit = 0;
        /// 0 = no upgrade possible.
        int upgradeCost = 0;
        bool isUpgradeAvailable = false;
    };
    /// How fast the shown numbers count up, per second.
    static constexpr float kCountUpSpeed = 50.f;

    Model model;
    /// Where flying apples and coins land.
    engine::GameObject* appleIcon = nullptr;
    /// The icon that flies in for a gate-mode upgrade.
    engine::GameObject* upgradeIcon = nullptr;
    /// Optional: trigger "Apple Icon Pop".
    engine::Animator* animation = nullptr;
    engine::Text* currentAppleCountText = nullptr;
    engine::Text* maxAppleCountText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* upgradeCostText = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Image* buttonIcon = nullptr;
    /// The apple's pop when apples come in.
    PopAnimation* applePop = nullptr;
    /// The counter's pop when the count changes.
    PopAnimation* countPop = nullptr;

    /// The numbers shown at the moment; the limit starts at the largest int so that it drops to
    /// the first model's limit at once.
    int animatedAppleCount = 0;
    int animatedAppleLimit = std::numeric_limits<int>::max();

    void UpdateModel(const Model& newModel, bool animated);
    void RefreshModel() { UpdateModel(model, true); }
    void PlayApplePopAnimation();
    void SetVisible(bool isVisible);
    /// The button's action: an upgrade paid with apples.
    void OnUpgradeButton();
    /// One frame of counting towards the model by `dt` seconds (Update passes game time).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen(bool listen);
    void ShowNumbers();

    bool isListening = false;
};

} // namespace fern

#pragma once
#include "engine/core/Component.h"

namespace fern::engine {
class Animator;
class GameObject;
} // namespace fern::engine

namespace fern {

/// The apple counter with the tree's level and its upgrade button.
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

    Model model;
    /// Where flying apples and coins land.
    engine::GameObject* appleIcon = nullptr;
    /// The icon that flies in for a gate-mode upgrade.
    engine::GameObject* upgradeIcon = nullptr;
    /// Optional: trigger "Apple Icon Pop".
    engine::Animator* animation = nullptr;

    void UpdateModel(const Model& newModel, bool animated);
    void RefreshModel() { UpdateModel(model, true); }
    void PlayApplePopAnimation();
    void SetVisible(bool isVisible);
    /// The button's action: an upgrade paid with apples.
    void OnUpgradeButton();
};

} // namespace fern

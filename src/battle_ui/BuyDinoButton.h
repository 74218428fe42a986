#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "save/CheatsSaveData.h"
#include "save/DinoSaveData.h"

namespace fern::engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class DinoUnitConfig;
class PopAnimation;
class TutorialArrowController;

/// One dino slot of the buy panel. It is ready (tappable) only when its cooldown is over,
/// the apples are there and the cost fits in the tree; each condition has its own overlay.
class BuyDinoButton : public engine::Component {
public:
    struct View {
        engine::Button* button = nullptr;
        engine::Text* appleCountText = nullptr;
        engine::Image* iconImage = nullptr;
        /// Cooldown overlay, filled 1 - coolDownFill.
        engine::Image* fillImage = nullptr;
        engine::GameObject* appleIcon = nullptr;
        /// Shrinks as the apples come in.
        engine::Image* appleFillImage = nullptr;
        /// Shown when the dino costs more than the tree can hold now.
        engine::GameObject* gateLockIcon = nullptr;
        PopAnimation* animation = nullptr;
        TutorialArrowController* tutorialArrow = nullptr;
        engine::GameObject* fireSkillIcon = nullptr;
    };
    struct Model {
        /// 1 = ready.
        float coolDownFill = 1.f;
        /// 1 = affordable now.
        float appleFill = 1.f;
        engine::Ref<DinoUnitConfig> dinoConfig;
        DinoSaveData dinoSaveData;
        CheatsSaveData cheats;
        bool isMaxAppleLocked = false;
        bool showHintArrow = false;
    };

    View view;
    Model model;
    /// Raised on a tap of a ready button.
    engine::Signal<BuyDinoButton&> onBuyDino;

    /// Stores the model and redraws; with `animate` a button that turns ready pops.
    void UpdateModel(Model newModel, bool animate);
    bool IsReady() const;
    /// Whether the last drawing left the button tappable.
    bool IsInteractable() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool listen);
    void OnClick();

    bool wasReady = false;
    bool hasDrawn = false;
    bool isListening = false;
};

} // namespace fern

#pragma once
#include <functional>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class PopAnimation;
class SpellConfig;
class TutorialArrowController;

/// One spell slot: free (no charges, hidden), charged, or blocked while its spell's effect
/// runs or the hero is down.
class SpellButton : public engine::Component {
public:
    struct View {
        ButtonController* button = nullptr;
        engine::Text* spellCountText = nullptr;
        engine::Image* iconImage = nullptr;
        /// Blocked overlay, filled 1 - coolDownFill.
        engine::Image* fillImage = nullptr;
        PopAnimation* animation = nullptr;
        TutorialArrowController* tutorialArrow = nullptr;
    };
    struct Model {
        /// Every spell is blocked (the hero is down).
        bool deactivated = false;
        /// Charges left; the button is hidden at 0.
        int count = 0;
        /// None for a free slot.
        engine::Ref<SpellConfig> spellConfig;
        bool showHintArrow = false;
        /// Progress of the spell's running effect, 1 = can be cast.
        float coolDownFill = 1.f;
    };

    View view;
    Model model;
    /// What a tap does (set by the panel): cast this button's spell.
    std::function<void(SpellButton&)> onCast;

    void UpdateModel(const Model& newModel, bool animated);
    bool IsUsable() const;
    /// What a tap does: casts when usable.
    void Cast();
    /// The end of the level: the button drops out of the HUD.
    void PlayGameEnd();

private:
    bool wasUsable = false;
    int shownCount = -1;
    bool hasDrawn = false;
    bool hasEnded = false;
};

} // namespace fern

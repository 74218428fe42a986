#pragma once
#include <array>

#include "battle_ui/ButtonController.h"
#include "config/LevelId.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class LevelConfig;
class UnlockableConfig;

/// One level dot on the map: its number, the stars won (up to three), the item it gives and
/// whether it can be played. Tapping a playable dot sends ChooseLevelEvent (the deck selection
/// opens); tapping a locked dot only wobbles its lock.
///
/// The dot's object is named "LeveDot <island>-<level>" (one-based, e.g. "LeveDot 1-3"); its
/// pressable part is the object itself (the bots press it).
class LevelDotController : public engine::Component {
public:
    static constexpr int kMaxStars = 3;

    struct View {
        ButtonController* buttonController = nullptr;
        engine::Text* levelNumberLabel = nullptr;
        engine::Image* levelDotBase = nullptr;
        engine::GameObject* pawImage = nullptr;
        engine::GameObject* lockIcon = nullptr;
        engine::GameObject* currentGlow = nullptr;
        /// The item's picture over the dot, and its frame.
        engine::GameObject* unlockIcon = nullptr;
        engine::Image* unlockIconImage = nullptr;
        std::array<engine::Image*, kMaxStars> stars{};
    };
    struct Model {
        engine::Ref<LevelConfig> levelConfig;
        engine::Ref<UnlockableConfig> unlockable;
        /// The shown item is being claimed now: it spins away.
        bool claimUnlockable = false;
        int starsClaimed = 0;
        int starsAquired = 0;
        LevelId levelId;
        bool levelDotInactive = false;
        bool showFreeSpittyHighlight = false;
        ButtonController::HighlightModel tutorialHighlight;
    };

    static constexpr const char* kActiveSprite = "worldmap/dot_active.svg";
    static constexpr const char* kInactiveSprite = "worldmap/dot_inactive.svg";
    static constexpr const char* kStarFullSprite = "worldmap/star_full.svg";
    static constexpr const char* kStarEmptySprite = "worldmap/star_empty.svg";

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// Shows the dot; stars won since they were last counted pop in one after another.
    void Show();
    void Hide();
    void HandleButtonClick();
    void ShowUnlockable(const engine::Ref<UnlockableConfig>& unlockable, bool animate);
    /// The next level to play: no stars yet and not locked.
    bool IsActiveLevel() const { return model.starsAquired == 0 && !model.levelDotInactive; }
    /// Stars shown, clamped to what a level can give.
    int ShownStars() const;

private:
    void PlayLockedFeedback();
    void PopNewStars();
};

} // namespace fern

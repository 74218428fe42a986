#pragma once
#include <array>
#include <functional>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "config/LevelId.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRef.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class DinoUnitConfig;
class RewardCardController;
class FasterShotTimerConfig;
class LevelConfig;
class PlayerSaveData;
class ShopGroupConfig;
class ShopItemConfig;
class ShotConfig;
class SpellConfig;
class TutorialArrowController;
class TimeService;
class WorldConfig;

/// The window a level dot opens: the level's number and stars, the dinos and shots the level
/// gives, up to three spell boosters to take along (spells the level gives count), the
/// faster-shots timer and the energy. Play spends one energy (or opens the out-of-energy window
/// at none), ticks the counter down and sends LevelStartEvent with the chosen boosters.
///
/// Pressable objects (for the bots): "Play Button", "Close Button", "Energy Button",
/// "Faster Shots Button", and one "Booster <spell name>" per spell slot.
class DeckSelectionWindow : public engine::WindowController, public MetagameEventListener {
public:
    static constexpr int kDinoSlots = 5;
    static constexpr int kShotSlots = 3;
    static constexpr int kSpellSlots = 4;
    static constexpr int kMaxBoosters = 3;
    /// Seconds between Play and LevelStartEvent (the counter ticks down after the first).
    static constexpr float kEnergyTickDelay = 0.1f;
    static constexpr float kStartDelay = 1.2f;

    /// A dino or shot the level gives: shown on the game's reward card when there is one,
    /// else as a picture on a button.
    struct PortraitSlot {
        engine::GameObject* slot = nullptr;
        engine::GameObject* occupied = nullptr;
        RewardCardController* card = nullptr;
        engine::Image* image = nullptr;
        engine::GameObject* upgradeArrow = nullptr;
        ButtonController* button = nullptr;
    };
    struct SpellSlotView {
        engine::GameObject* slot = nullptr;
        ButtonController* button = nullptr;
        engine::Image* icon = nullptr;
        engine::GameObject* counterPanel = nullptr;
        engine::Text* countText = nullptr;
        engine::GameObject* toggleBG = nullptr;
        engine::GameObject* toggleCheckmark = nullptr;
    };
    struct SpellSlotModel {
        int spellCount = 0;
        bool isSelected = false;
        bool canBeSelected = true;
        bool isLockedByLevel = false;
        bool isUnlocked = false;
        engine::Ref<SpellConfig> spellConfig;
        bool isShopUnlocked = false;
        bool active = false;
    };
    struct View {
        engine::Text* title = nullptr;
        std::array<engine::Image*, 3> stars{};
        ButtonController* closeButton = nullptr;
        ButtonController* playButton = nullptr;
        ButtonController* energyButton = nullptr;
        engine::Text* energyText = nullptr;
        std::vector<PortraitSlot> dinoSlots;
        std::vector<PortraitSlot> shotSlots;
        std::vector<SpellSlotView> spellSlots;
        engine::GameObject* fasterShotsPanel = nullptr;
        ButtonController* fasterShotsButton = nullptr;
        engine::GameObject* fasterShotTimerPanel = nullptr;
        engine::Text* fasterShotTimerText = nullptr;
        engine::GameObject* inputBlocker = nullptr;
        /// The booster tutorial's arrow at the first booster slot (the map tutorial shows it).
        TutorialArrowController* boosterHintArrow = nullptr;
        /// The shop group that sells boosters (for a spell with none left).
        engine::Ref<ShopGroupConfig> spellBoosterShopGroup;
        engine::Ref<ShopItemConfig> fasterShotsShopItem;
    };
    struct Model {
        engine::Ref<WorldConfig> worldConfig;
        engine::Ref<LevelConfig> levelConfig;
        engine::Ref<FasterShotTimerConfig> fasterShotTimerConfig;
        PlayerSaveData* playerSaveData = nullptr;
        engine::Ref<TimeService> timeService;
        LevelId levelId;
        int stars = 0;
        bool isShopUnlocked = false;
        bool isUpgradesUnlocked = false;
    };

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    bool OutOfEnergy() const;

    void HandlePlayButton();
    void HandleEnergyButtonClick();
    void OnSpellSelect(int slot, bool isSelected);
    int CountSelectedSpells() const;
    bool IsInInventoryOverride(const SpellConfig& spell) const;
    /// The boosters Play would take: selected, active, not given by the level, in slot order.
    std::vector<engine::Ref<SpellConfig>> ChosenBoosters() const;
    const SpellSlotModel& SpellSlot(int slot) const { return spellModels[static_cast<std::size_t>(slot)]; }
    /// Play was pressed and the level is about to start.
    bool IsStarting() const { return starting; }

    void OnOpened() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    void ShowPortrait(PortraitSlot& slot, const engine::SpriteRef& card, const engine::SpriteRef& icon, int level,
                      std::function<void()> onClick, bool clickable);
    void ShowDinos();
    void ShowShots();
    void ShowSpells();
    void ApplySpellSlot(int slot);
    void HandleSpellClick(int slot);
    void UpdateFasterShots();
    bool FasterShotsRunning() const;
    void WriteFasterShotsTime();
    void CheckForBoosterHint();
    engine::Task DelayedStart();

    std::array<SpellSlotModel, kSpellSlots> spellModels{};
    bool starting = false;
    bool listening = false;
};

} // namespace fern

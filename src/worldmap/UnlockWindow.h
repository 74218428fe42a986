#pragma once
#include <string>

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
class FeatureUnlockConfig;
class IslandConfig;
class ShotConfig;
class SpellConfig;
class UnlockableConfig;

/// Presents something new the player has earned: a dino, a shot, a spell, an island or a
/// feature (shop, reward track, packs ...). It says what kind of thing it is, shows its
/// picture, its name and what it does.
///
/// Pressable objects (for the bots): "Unlock OK Button" and "Close Button", both close it.
class UnlockWindow : public engine::WindowController {
public:
    /// What the window presents now.
    FERN_NESTED_ENUM(Presentation, None, Dino, Shot, Spell, Island, Feature)

    struct View {
        engine::Text* kindLabel = nullptr;
        engine::Text* title = nullptr;
        engine::Text* description = nullptr;
        /// The picture of an island or a feature.
        engine::Image* portrait = nullptr;
        /// The card of a dino, shot or spell (the game's reward card); none: the picture is used.
        RewardCardController* card = nullptr;
        /// Rays turning behind the picture while the window is open.
        engine::GameObject* rays = nullptr;
        ButtonController* okButton = nullptr;
        ButtonController* closeButton = nullptr;
    };
    View view;

    /// By the unlockable's kind; a kind with nothing to present leaves the window as it was.
    void Configure(const engine::Ref<UnlockableConfig>& unlockable);
    void ConfigureDino(const DinoUnitConfig& dino);
    void ShowSpell(const SpellConfig& spell);
    void ShowShot(const ShotConfig& shot);
    void ShowIsland(const IslandConfig& island);
    void ShowFeature(const FeatureUnlockConfig& feature);

    Presentation presentation() const { return shown; }
    /// Features the map announces with this window (the shop, the reward track, upgrades);
    /// packs and prompts open windows of their own instead.
    static bool IsPresentedFeature(const FeatureUnlockConfig& feature);

    void Awake() override;
    void Update() override;
    void OnWindowAnimationStart(WindowState state) override;

private:
    void Present(Presentation kind, const std::string& kindText, const std::string& title,
                 const std::string& description, const engine::SpriteRef& picture, bool asCard);
    Presentation shown = Presentation::None;
};

} // namespace fern

#include "worldmap/UnlockWindow.h"

#include "battle_ui/ButtonController.h"
#include "config/BackgroundConfig.h"
#include "config/DinoUnitConfig.h"
#include "battle_ui/LevelBadge.h"
#include "config/IslandConfig.h"
#include "config/LocalizedString.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/RewardCardController.h"

namespace fern {

namespace {

// The window's texts: keys of the "worldmap" string table.
struct Texts {
    static std::string NewDino() { return Loc::Text("worldmap", "unlock.new-dino"); }
    static std::string NewShot() { return Loc::Text("worldmap", "unlock.new-shot"); }
    static std::string NewSpell() { return Loc::Text("worldmap", "unlock.new-spell"); }
    static std::string NewIsland() { return Loc::Text("worldmap", "unlock.new-island"); }
    static std::string NewFeature() { return Loc::Text("worldmap", "unlock.now-open"); }
    static std::string IslandDescription() { return Loc::Text("worldmap", "unlock.island-description"); }

    struct Feature {
        const char* keyword;  // found in the unlock's asset name
        const char* key;      // "<key>.title" and "<key>.description" of the "worldmap" table
        const char* icon;
    };
    static constexpr Feature kFeatures[] = {
        {"Reward Track", "feature.reward-track", "worldmap/icon_track.svg"},
        {"Legendary Pack", "feature.legendary-pack", "worldmap/icon_pack.svg"},
        {"Starter Pack", "feature.starter-pack", "worldmap/icon_pack.svg"},
        {"Shop", "feature.shop", "worldmap/icon_shop.svg"},
        {"Upgrade", "feature.upgrades", "worldmap/icon_upgrade.svg"},
    };
    static constexpr const char* kFeatureFallbackIcon = "worldmap/star_full.svg";
};

// An island's name as the battle's level badge shows it (the "islands" table).
std::string IslandName(const IslandConfig& island) {
    return LocalizedStringLookup::WithFallback({"islands", LevelBadge::IslandNameEntry(island)}, island.name);
}

std::string WithoutSuffix(std::string name, const std::string& suffix) {
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

} // namespace

void UnlockWindow::Awake() {
    auto close = [this] { OnBackPressed(); };
    for (ButtonController* button : {view.okButton, view.closeButton}) {
        if (!button) continue;
        ButtonController::Model model = button->model;
        model.onClick = close;
        button->UpdateModel(std::move(model));
    }
}

void UnlockWindow::Configure(const engine::Ref<UnlockableConfig>& unlockable) {
    if (!unlockable) return;
    if (auto* dino = dynamic_cast<const DinoUnlockConfig*>(unlockable.get()); dino && dino->dino)
        ConfigureDino(*dino->dino);
    else if (auto* spell = dynamic_cast<const SpellUnlockConfig*>(unlockable.get()); spell && spell->spell)
        ShowSpell(*spell->spell);
    else if (auto* shot = dynamic_cast<const ShotUnlockConfig*>(unlockable.get()); shot && shot->shot)
        ShowShot(*shot->shot);
    else if (auto* feature = dynamic_cast<const FeatureUnlockConfig*>(unlockable.get()))
        ShowFeature(*feature);
}

void UnlockWindow::ConfigureDino(const DinoUnitConfig& dino) {
    const engine::SpriteRef& picture = dino.cardPortrait.path.empty() ? dino.icon : dino.cardPortrait;
    Present(Presentation::Dino, Texts::NewDino(), LocalizedStringLookup::WithFallback(dino.dinoTitleLocalized, dino.dinoTitle),
            LocalizedStringLookup::WithFallback(dino.dinoDescriptionUnlockLocalized, dino.dinoDescriptionUnlock), picture, true);
}

void UnlockWindow::ShowSpell(const SpellConfig& spell) {
    const engine::SpriteRef& picture = spell.cardPortrait.path.empty() ? spell.icon : spell.cardPortrait;
    Present(Presentation::Spell, Texts::NewSpell(), LocalizedStringLookup::WithFallback(spell.spellNameLocalized, spell.spellName),
            LocalizedStringLookup::WithFallback(spell.spellDescriptionLocalized, spell.spellDescription), picture, true);
}

void UnlockWindow::ShowShot(const ShotConfig& shot) {
    const engine::SpriteRef& picture = shot.cardPortrait.path.empty() ? shot.icon : shot.cardPortrait;
    Present(Presentation::Shot, Texts::NewShot(), LocalizedStringLookup::WithFallback(shot.shotTitleLocalized, shot.shotTitle),
            LocalizedStringLookup::WithFallback(shot.shotDescriptionLocalized, shot.shotDescription), picture, true);
}

void UnlockWindow::ShowIsland(const IslandConfig& island) {
    engine::SpriteRef picture = island.background ? island.background->icon : engine::SpriteRef{};
    Present(Presentation::Island, Texts::NewIsland(), IslandName(island), Texts::IslandDescription(), picture, false);
}

void UnlockWindow::ShowFeature(const FeatureUnlockConfig& feature) {
    for (const Texts::Feature& known : Texts::kFeatures) {
        if (feature.name.find(known.keyword) == std::string::npos) continue;
        Present(Presentation::Feature, Texts::NewFeature(), LocalizedStringLookup::Text({"worldmap", std::string(known.key) + ".title"}),
                LocalizedStringLookup::Text({"worldmap", std::string(known.key) + ".description"}), engine::SpriteRef{known.icon}, false);
        return;
    }
    Present(Presentation::Feature, Texts::NewFeature(), WithoutSuffix(feature.name, " Feature Unlock"), "",
            engine::SpriteRef{Texts::kFeatureFallbackIcon}, false);
}

bool UnlockWindow::IsPresentedFeature(const FeatureUnlockConfig& feature) {
    for (const char* keyword : {"Shop", "Reward Track", "Upgrade"})
        if (feature.name.find(keyword) != std::string::npos) return true;
    return false;
}

void UnlockWindow::Present(Presentation kind, const std::string& kindText, const std::string& title,
                           const std::string& description, const engine::SpriteRef& picture, bool asCard) {
    shown = kind;
    if (view.kindLabel) view.kindLabel->SetText(kindText);
    if (view.title) view.title->SetText(title);
    if (view.description) view.description->SetText(description);
    const bool card = asCard && view.card;
    if (view.card) {
        view.card->gameObject().SetActive(card);
        if (card) {
            RewardCardController::Model model;
            model.title = title;
            model.cardPortrait = picture;
            view.card->UpdateModel(std::move(model), false);
        }
    }
    if (view.portrait) {
        view.portrait->gameObject().SetActive(!card);
        view.portrait->sprite = picture;
    }
}

void UnlockWindow::Update() {
    if (view.rays) {
        engine::Transform& t = view.rays->transform();
        t.SetLocalRotation(t.localRotation() + 20.f * engine::Time::unscaledDeltaTime());
    }
}

void UnlockWindow::OnWindowAnimationStart(WindowState state) {
    WindowController::OnWindowAnimationStart(state);
    if (view.rays) view.rays->SetActive(state == WindowState::Open);
}

} // namespace fern

#include "app/autoplay/BattleBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay/BattleActions.h"
#include "battle/CameraController.h"
#include "battle/EggController.h"
#include "battle/GameController.h"
#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "battle/PickupController.h"
#include "battle/UnitController.h"
#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "config/DinoUnitConfig.h"
#include "config/PickupConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"

namespace fern {

namespace {

/// Dinos in the field (the hero and the egg not counted) per tree level before the bot saves
/// for the next level.
constexpr int kArmyPerTreeLevel = 2;
/// Tree levels (1-based) the bot still grows from; the last ones rarely pay back in a battle.
constexpr int kLastTreeLevelToGrowFrom = 3;
/// A Neander this close to the egg is an emergency: apples go into dinos, spells are cast.
constexpr float kEggDangerDistance = 700.f;
/// Shots aim at this much of the visible field, so that the target is on the screen.
constexpr float kViewMargin = 20.f;
/// A unit whose health fell below this share wants a heal.
constexpr float kHealBelow = 0.6f;
/// Hero attack spells are cast with an enemy this close to the hero.
constexpr int kHeroAttackReach = 300;
/// Neanders in view that make a spell worth its charge.
constexpr int kCrowdForSpell = 3;
/// The hero stops steering when this close (in x) to where it should be.
constexpr float kHeroArrivedDistance = 60.f;
/// The hero leads the dinos by at most this much, so that it does not fight alone.
constexpr float kHeroLeadAhead = 500.f;
/// Pickups farther than this from the hero are left for later.
constexpr float kPickupReach = 900.f;
/// Frames between two looks for pickups on the field (a scene-wide search).
constexpr int kPickupScanInterval = 30;

bool IsFighter(const UnitController* unit) { return unit && unit->IsAlive() && !unit->IsStructure(); }

float X(const UnitController& unit) { return unit.Center().x; }

} // namespace

GameController* BattleBot::Driver() {
    if (!driver && isLevelRunning) {
        driver = engine::SceneManager::Instance().FindObjectOfType<GameController>();
        spellsPanel = engine::SceneManager::Instance().FindObjectOfType<SpellsPanel>();
    }
    return static_cast<GameController*>(driver.Get());
}

void BattleBot::HandleEvent(IngameEvent& ingameEvent) {
    if (dynamic_cast<InitializeLevelEvent*>(&ingameEvent)) {
        isLevelRunning = true;
        driver = nullptr;
        spellsPanel = nullptr;
        steering = 0.f;
        pickupX.reset();
        framesToPickupScan = 0;
    } else if (dynamic_cast<LevelWonEvent*>(&ingameEvent) || dynamic_cast<LevelLostEvent*>(&ingameEvent)) {
        isLevelRunning = false;
    }
}

void BattleBot::Update() {
    if (!isLevelRunning) return;
    GameController* game = Driver();
    if (!game || game->IsLevelCompleted()) return;
    TutorialFollower::Claim tutorial = tutorialFollower.Follow(
        *game, static_cast<SpellsPanel*>(spellsPanel.Get()), [this, game](BotAction action) { Act(*game, std::move(action)); });
    if (tutorial.everything) return;
    if (!tutorial.apples) SpendApples(*game);
    FireShots(*game);
    CastSpells(*game);
    if (tutorial.hero)
        steering = std::numeric_limits<float>::quiet_NaN();  // set again once the bot steers
    else
        SteerHero(*game);
}

void BattleBot::Act(GameController& game, BotAction action) {
    action.frame = engine::Time::frameCount();
    if (BattleActions::Perform(game, static_cast<SpellsPanel*>(spellsPanel.Get()), action))
        actions.push_back(std::move(action));
}

// ---- apples: the tree and the buy buttons ----

bool BattleBot::WantsTreeUpgrade(GameController& game) const {
    if (!game.appleTreePanel) return false;
    const AppleTreePanel::Model& tree = game.appleTreePanel->model;
    if (tree.upgradeCost <= 0 || tree.level > kLastTreeLevelToGrowFrom || tree.upgradeCost > tree.appleLimit)
        return false;
    int army = 0;
    for (UnitController* unit : game.dinoUnits)
        if (IsFighter(unit) && !unit->IsHero()) ++army;
    // The first growth pays back before the Neanders arrive; later ones need an army to hold.
    if (army < kArmyPerTreeLevel * (tree.level - 1)) return false;
    // Not while the egg is under threat: then every apple goes into defenders.
    float eggX = game.theEgg ? game.theEgg->Center().x : 0.f;
    for (UnitController* unit : game.neanderUnits)
        if (IsFighter(unit) && X(*unit) - eggX < kEggDangerDistance) return false;
    return true;
}

void BattleBot::SpendApples(GameController& game) {
    if (WantsTreeUpgrade(game)) {
        if (game.appleTreePanel->model.isUpgradeAvailable) Act(game, BotAction::UpgradeAppleTree());
        return;  // saving for it
    }
    if (!game.buyDinosPanel) return;
    const BuyDinosPanel::Model& panel = game.buyDinosPanel->model;
    // A mixed army: of the dinos whose buttons are ready (cooled down, affordable, within the
    // limit), the one with the fewest of its kind in the field; the dearer one on ties.
    int best = -1;
    int bestCost = -1;
    int bestCount = 0;
    for (std::size_t i = 0; i < panel.dinos.size(); ++i) {
        const auto& dino = panel.dinos[i];
        if (!dino || game.buyDinosPanel->RemainingCooldown(static_cast<int>(i)) > 0.f) continue;
        int cost = dino->CalcAppleCost(panel.cheats);
        bool isAffordable = cost < 1 || panel.availableApples >= static_cast<float>(cost);
        if (!isAffordable || panel.maxAvailableApples < static_cast<float>(cost)) continue;
        int count = 0;
        for (UnitController* unit : game.dinoUnits)
            if (IsFighter(unit) && unit->originalUnitConfig && unit->originalUnitConfig->name == dino->name) ++count;
        if (best < 0 || count < bestCount || (count == bestCount && cost > bestCost)) {
            best = static_cast<int>(i);
            bestCost = cost;
            bestCount = count;
        }
    }
    if (best < 0) return;
    Act(game, BotAction::BuyDino(panel.dinos[static_cast<std::size_t>(best)]->name));
}

// ---- shots ----

void BattleBot::FireShots(GameController& game) {
    if (!game.shotsPanel || !game.ingameCamera) return;
    float left = game.ingameCamera->Left() + kViewMargin;
    float right = game.ingameCamera->Right() - kViewMargin;
    for (ShotButton* button : game.shotsPanel->view.shotButtons) {
        if (!button || !button->model.shotConfig || !button->IsReady() || !button->gameObject().ActiveInHierarchy())
            continue;
        const ShotConfig& shot = *button->model.shotConfig;
        const AttackConfig& attack = shot.attack;
        float radius = attack.isAreaDamage ? static_cast<float>(std::max(attack.areaRadius, 50)) : 50.f;

        // The densest crowd of Neanders in view, nearest the egg on ties; else the gate in view.
        const UnitController* target = nullptr;
        int bestCount = 0;
        for (UnitController* unit : game.neanderUnits) {
            if (!IsFighter(unit) || X(*unit) < left || X(*unit) > right) continue;
            if (unit->IsStealthed() && !attack.isAntiStealth) continue;
            int count = 0;
            for (UnitController* near : game.FindAllUnitsInArea(Faction::Neander, unit->Center(), radius))
                if (IsFighter(near)) ++count;
            if (count > bestCount || (count == bestCount && target && X(*unit) < X(*target))) {
                target = unit;
                bestCount = count;
            }
        }
        if (!target && !attack.doesIgnoreStructures) {
            for (UnitController* unit : game.neanderUnits)
                if (unit->IsAlive() && unit->IsStructure() && X(*unit) >= left && X(*unit) <= right) target = unit;
        }
        if (!target) continue;

        engine::Vector2 aim = target->Center();
        // Lead a walking Neander by the time the shot needs to fall onto it.
        if (!target->IsStructure() && attack.projectileSpeed > 0) {
            float fallTime = 600.f / static_cast<float>(attack.projectileSpeed);
            aim.x -= target->unitConfig->movement.runSpeed * fallTime;
        }
        aim.y = std::max(aim.y, ShotButton::kMinTargetY + 1.f);
        Act(game, BotAction::FireShot(shot.name, aim));
    }
}

// ---- spells ----

bool BattleBot::IsSpellUseful(GameController& game, const SpellConfig& spell) const {
    HeroController* hero = game.Hero();
    if (dynamic_cast<const HeroAttackSpellConfig*>(&spell))
        return hero && hero->IsAlive() && game.FindClosestEnemy(*hero, kHeroAttackReach) != nullptr;
    if (dynamic_cast<const HealSpellConfig*>(&spell)) {
        for (UnitController* unit : game.dinoUnits)
            if (IsFighter(unit) &&
                static_cast<float>(unit->hitPoints) < kHealBelow * static_cast<float>(unit->unitConfig->health.maxHealth))
                return true;
        return false;
    }
    // Freeze, rage, shield, summons: against a crowd, or when the egg is in danger.
    float eggX = game.theEgg ? game.theEgg->Center().x : 0.f;
    float left = game.ingameCamera ? game.ingameCamera->Left() : eggX;
    float right = game.ingameCamera ? game.ingameCamera->Right() : eggX + kEggDangerDistance;
    int inView = 0;
    for (UnitController* unit : game.neanderUnits) {
        if (!IsFighter(unit)) continue;
        if (X(*unit) - eggX < kEggDangerDistance) return true;
        if (X(*unit) >= left && X(*unit) <= right) ++inView;
    }
    return inView >= kCrowdForSpell;
}

void BattleBot::CastSpells(GameController& game) {
    auto* panel = static_cast<SpellsPanel*>(spellsPanel.Get());
    if (!panel) return;
    for (SpellButton* button : panel->view.spellButtons) {
        if (!button || !button->IsUsable() || button->model.count <= 0) continue;
        if (!IsSpellUseful(game, *button->model.spellConfig)) continue;
        Act(game, BotAction::CastSpell(button->model.spellConfig->name));
        return;  // one spell per frame
    }
}

// ---- the hero ----

float BattleBot::HeroGoalX(GameController& game) {
    HeroController& hero = *game.Hero();
    float heroX = X(hero);
    float eggX = game.theEgg ? game.theEgg->Center().x : heroX;

    // No falling back when hurt: the hero does not heal while standing, and a fallen hero
    // sleeps and comes back at full health.
    // A Neander that got past the dinos towards the egg comes first.
    const UnitController* front = game.FindFrontMostUnit(
        Faction::Dinos, [](const UnitController& unit) { return IsFighter(&unit) && !unit.IsHero(); });
    float frontX = front ? X(*front) : eggX;
    const UnitController* nearest =
        game.FindFrontMostUnit(Faction::Neander, [](const UnitController& unit) { return IsFighter(&unit); });
    if (nearest && X(*nearest) < frontX) return X(*nearest);

    // Pickups: apples while the tree has room for them, and spell charges.
    if (--framesToPickupScan <= 0) {
        framesToPickupScan = kPickupScanInterval;
        pickupX.reset();
        bool isTreeFull = game.appleTreePanel &&
                          game.appleTreePanel->model.currentAppleCount >= game.appleTreePanel->model.appleLimit;
        for (PickupController* pickup : engine::SceneManager::Instance().FindObjectsOfType<PickupController>()) {
            if (pickup->wasPickedUp || !pickup->pickupConfig) continue;
            const PickupConfig* config = pickup->pickupConfig.get();
            bool isWanted = dynamic_cast<const SpellPickupConfig*>(config) ||
                            (dynamic_cast<const ApplePickupConfig*>(config) && !isTreeFull);
            float x = pickup->transform().position().x;
            if (!isWanted || std::abs(x - heroX) > kPickupReach) continue;
            if (!pickupX || std::abs(x - heroX) < std::abs(*pickupX - heroX)) pickupX = x;
        }
    }
    if (pickupX) return *pickupX;

    // Else the hero leads the attack: on to the nearest enemy ahead, the gate included, but
    // not so far ahead of the dinos that it fights alone.
    const AttackConfig& attack = hero.unitConfig->attack;
    const UnitController* ahead =
        game.FindClosestEnemy(hero, std::numeric_limits<int>::max(), [&attack](const UnitController& enemy) {
            return !enemy.unitConfig->movement.isFlying || attack.isAntiAir;
        });
    if (ahead) return front ? std::min(X(*ahead), frontX + kHeroLeadAhead) : X(*ahead);
    // Nothing the hero can hit lies ahead: go to the nearest Neander anyway (a flyer, one left
    // behind), so that the camera follows and the shots can reach it.
    const UnitController* closest = nullptr;
    for (UnitController* unit : game.neanderUnits)
        if (IsFighter(unit) && (!closest || std::abs(X(*unit) - heroX) < std::abs(X(*closest) - heroX))) closest = unit;
    return closest ? X(*closest) : heroX;
}

void BattleBot::SteerHero(GameController& game) {
    HeroController* hero = game.Hero();
    if (!hero || !hero->IsAlive()) return;
    float axis = 0.f;
    // An enemy in reach: stand and fight (the hero attacks only while it is not running).
    if (!game.FindClosestEnemyForAtack(*hero, hero->unitConfig->attack)) {
        float gap = HeroGoalX(game) - X(*hero);
        if (std::abs(gap) > kHeroArrivedDistance) axis = gap > 0.f ? 1.f : -1.f;
    }
    if (axis == steering) return;
    steering = axis;
    Act(game, BotAction::SteerHero(axis));
}

} // namespace fern

// The targeting questions narrow their scans with a line index of each side. Their answers must
// be those of a plain scan over the side's list in list order, also after units moved between
// two questions, joined, left or stand at the very same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "battle/CameraController.h"
#include "battle/GameController.h"
#include "battle/UnitController.h"
#include "config/DinoUnitConfig.h"
#include "config/UnitConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

class UnitLineIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Far Gate", 1000), 20000)});
        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
    }

    GameController& Driver() { return battle.Driver(); }

    UnitController& Spawn(bool isDino, float x) {
        engine::Ref<UnitConfig> config;
        if (isDino)
            config = BattleWorld::Dino("Dino", 1, 100);
        else
            config = BattleWorld::Neander("Neander", 100);
        UnitController* unit = Driver().SpawnAt(config, config, {x, 0.f});
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    /// A small deterministic generator: the same field every run.
    float Next(float low, float high) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        float unit = static_cast<float>((seed >> 40) & 0xFFFF) / 65535.f;
        return low + (high - low) * unit;
    }

    // The answers of a scan over the whole list in list order.
    UnitController* ScanClosest(const UnitController& unit, const AttackConfig& attack) {
        UnitController* closest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (UnitController* enemy : Driver().GetAllEnemies(unit)) {
            if (!Driver().IsEnemyValidTargetForAttack(unit, *enemy, attack)) continue;
            float distance = Driver().EnemyDistance(unit, *enemy);
            if (!closest || distance < best) {
                closest = enemy;
                best = distance;
            }
        }
        return closest;
    }
    std::vector<UnitController*> ScanInRange(const UnitController& unit, int range) {
        std::vector<UnitController*> found;
        for (UnitController* enemy : Driver().GetAllEnemies(unit))
            if (enemy->IsAlive() && Driver().IsEnemyInRange(unit, *enemy, range)) found.push_back(enemy);
        std::stable_sort(found.begin(), found.end(), [&](UnitController* a, UnitController* b) {
            return Driver().EnemyDistance(unit, *a) < Driver().EnemyDistance(unit, *b);
        });
        return found;
    }

    void ExpectSameAnswers(const std::vector<UnitController*>& askers, const char* when) {
        for (int range : {0, 150, std::numeric_limits<int>::max()}) {
            AttackConfig attack;
            attack.range = range;
            for (UnitController* unit : askers) {
                std::vector<UnitController*> inRange = ScanInRange(*unit, range);
                EXPECT_EQ(Driver().FindClosestEnemyForAtack(*unit, attack), ScanClosest(*unit, attack))
                    << when << ", range " << range;
                if (unit->IsNeander()) {  // no shielded hero here: the same as any closest search
                    EXPECT_EQ(Driver().FindClosestDinoForNeanderAtack(*unit, attack), ScanClosest(*unit, attack))
                        << when << ", range " << range;
                }
                EXPECT_EQ(Driver().FindAllEnemiesInRange(*unit, range), inRange) << when << ", range " << range;
                EXPECT_EQ(Driver().HasEnemyInRange(*unit, range), !inRange.empty()) << when << ", range " << range;
                EXPECT_EQ(Driver().FindClosestEnemy(*unit, range), inRange.empty() ? nullptr : inRange.front())
                    << when << ", range " << range;
            }
        }
        // The front: the smallest x of the Neanders (the first on ties), the largest of the
        // dinos (the last on ties), with and without a filter.
        for (Faction side : {Faction::Dinos, Faction::Neander}) {
            for (bool everyOther : {false, true}) {
                GameController::UnitFilter filter;
                if (everyOther)
                    filter = [](const UnitController& u) { return static_cast<int>(u.transform().position().x) % 2 == 0; };
                UnitController* front = nullptr;
                float frontX = 0.f;
                for (UnitController* unit : Driver().GetAllUnitsByFaction(side)) {
                    if (!unit->IsAlive() || (filter && !filter(*unit))) continue;
                    float x = unit->transform().position().x;
                    if (!front || (side == Faction::Neander ? x < frontX : x >= frontX)) {
                        front = unit;
                        frontX = x;
                    }
                }
                EXPECT_EQ(Driver().FindFrontMostUnit(side, filter), front) << when << (everyOther ? ", filtered" : "");
            }
        }
        // Area strips keep list order.
        for (float radius : {0.f, 120.f, 5000.f}) {
            for (UnitController* unit : askers) {
                std::vector<UnitController*> inArea;
                for (UnitController* other : Driver().GetAllUnitsByFaction(unit->GetFaction()))
                    if (other->OverlapsWithArea(unit->Center(), radius)) inArea.push_back(other);
                EXPECT_EQ(Driver().FindAllFriendsInArea(unit->GetFaction(), unit->Center(), radius), inArea)
                    << when << ", radius " << radius;
            }
        }
    }

    BattleFixture battle;
    std::uint64_t seed = 7;
};

TEST_F(UnitLineIndexTest, AnswersAreThoseOfAFullScanWhileUnitsMoveJoinAndLeave) {
    std::vector<UnitController*> units;
    for (int i = 0; i < 16; ++i) {
        units.push_back(&Spawn(true, Next(0.f, 2000.f)));
        units.push_back(&Spawn(false, Next(0.f, 2000.f)));
    }
    // Units standing at the very same place: ties go to the earlier in list order.
    for (int i = 0; i < 3; ++i) {
        units.push_back(&Spawn(true, 900.f));
        units.push_back(&Spawn(false, 1100.f));
    }
    ExpectSameAnswers(units, "as spawned");

    // Moving between questions, one unit at a time: each question sees every move before it.
    for (UnitController* unit : units) {
        engine::Vector3 p = unit->transform().position();
        p.x += Next(-300.f, 300.f);
        unit->transform().SetPosition(p);
        ExpectSameAnswers({units.front(), units[1], unit}, "after a move");
    }

    // Leaving and joining change the lists.
    units[3]->LeaveGame();
    units.erase(units.begin() + 3);
    units.push_back(&Spawn(false, 1000.f));
    ExpectSameAnswers(units, "after leaving and joining");
    units.front()->Die();
    ExpectSameAnswers(units, "after a death");

    // More moves between two questions than the transform journal keeps: every unit is
    // checked again instead.
    for (int i = 0; i < 20000; ++i) {
        UnitController* unit = units[static_cast<std::size_t>(i) % units.size()];
        engine::Vector3 p = unit->transform().position();
        p.x += i % 2 == 0 ? 7.f : -5.f;
        unit->transform().SetPosition(p);
    }
    ExpectSameAnswers(units, "after a long run of moves");

    // A unit carried by a parent moves without a move of its own.
    engine::GameObject& carrier = units[2]->gameObject().scene().CreateGameObject("Carrier");
    units[2]->transform().SetParent(&carrier.transform());
    ExpectSameAnswers(units, "after taking a parent");
    carrier.transform().SetPosition({700.f, 0.f, 0.f});
    ExpectSameAnswers(units, "after the parent moved");
}

// A Neander counts as seen from the first frame it stands in view after joining; the driver
// only looks at the unseen ones until one of them comes into view, so a unit that joins
// again (and is unseen again) or one that comes in while a crowd stands in view must still be
// seen, and one that stays out must not be.
TEST_F(UnitLineIndexTest, NeandersAreSeenFromTheFirstFrameTheyStandInViewAfterJoining) {
    CameraController* camera = Driver().ingameCamera;
    ASSERT_NE(camera, nullptr);
    std::vector<UnitController*> units;
    std::vector<bool> seen;
    for (int i = 0; i < 12; ++i) {
        units.push_back(&Spawn(false, camera->Right() + 2000.f));
        seen.push_back(false);
    }
    // Per round, which units stand in view (the others far right of it), and which leave and
    // join again first.
    struct Round {
        std::vector<int> inView;
        std::vector<int> joinAgain;
    };
    const Round rounds[] = {
        {{}, {}},
        {{0}, {}},
        {{0, 1, 2, 3, 4, 5}, {}},  // a crowd in view; one unseen comes with it
        {{0, 1, 2, 3, 4, 5}, {2}},  // seen, left and joined again while standing in view
        {{}, {0}},                   // joined again out of view: stays unseen
        {{6, 7, 8, 9}, {}},
        {{0, 6, 7, 8, 9, 10}, {}},
        {{}, {}},
    };
    for (const Round& round : rounds) {
        for (int i : round.joinAgain) {
            units[static_cast<std::size_t>(i)]->LeaveGame();
            units[static_cast<std::size_t>(i)]->JoinGame(Driver(), false);
            seen[static_cast<std::size_t>(i)] = false;
        }
        const float middle = (camera->Left() + camera->Right()) * 0.5f;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const bool inView = std::find(round.inView.begin(), round.inView.end(), static_cast<int>(i)) != round.inView.end();
            units[i]->transform().SetPosition({inView ? middle + 20.f * static_cast<float>(i) - 100.f : camera->Right() + 2000.f, 0.f, 0.f});
            if (inView) seen[i] = true;
        }
        battle.Step();
        for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->WasInView(), seen[i]) << "unit " << i;
    }
}

// Two crowds meeting: dozens of enemies touch each front at once and many stand at the very
// same place, so the closest searches decide among equally close enemies by list order, in a
// side large enough for the index's tree to have many levels; some of the crowd is dead.
TEST_F(UnitLineIndexTest, CrowdsWhereManyAreEquallyCloseGiveTheAnswersOfAFullScan) {
    std::vector<UnitController*> units;
    for (int i = 0; i < 90; ++i) {
        units.push_back(&Spawn(true, 1000.f + static_cast<float>(i % 6) * 15.f));
        units.push_back(&Spawn(false, 1040.f + static_cast<float>(i % 7) * 15.f));
    }
    for (int i = 0; i < 12; ++i) {
        units.push_back(&Spawn(true, Next(700.f, 1300.f)));
        units.push_back(&Spawn(false, Next(700.f, 1300.f)));
    }
    for (std::size_t i = 0; i < units.size(); i += 9) units[i]->Die();
    std::vector<UnitController*> askers;
    for (std::size_t i = 1; i < units.size(); i += 5) askers.push_back(units[i]);
    ExpectSameAnswers(askers, "crowds");
    for (std::size_t i = 0; i < units.size(); i += 3) {
        engine::Vector3 p = units[i]->transform().position();
        p.x += Next(-40.f, 40.f);
        units[i]->transform().SetPosition(p);
    }
    ExpectSameAnswers(askers, "crowds after moves");
    // A group standing at one place walks on together, one unit at a time: each passes the
    // run of those still standing where it stood.
    for (std::size_t i = 0; i < units.size(); i += 12) {
        engine::Vector3 p = units[i]->transform().position();
        p.x = 1000.f + 7.f;
        units[i]->transform().SetPosition(p);
        ExpectSameAnswers({units[1], units[3], units[i]}, "a group walking on together");
    }
}

} // namespace
} // namespace fern

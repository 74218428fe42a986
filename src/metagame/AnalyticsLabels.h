#pragma once
// The labels that travel with every currency change on the metagame bus. Their numbers are
// what the analytics services store and compare, so they are fixed.
#include <string_view>

namespace fern {

/// Where a gain came from.
enum class AnalyticsCurrencySource {
    Shop = 1,
    Cheat = 2,
    LevelChest = 3,
    IslandChest = 4,
    StarChest = 5,
    GateBonus = 6,
    LevelUnlock = 7,
    WaitTime = 8,
    RewardTrack = 9,
    StarterPack = 10,
    LegendaryPack = 11,
    AdReward = 12,
};

/// What a spend went on.
enum class AnalyticsCurrencySink {
    Shop = 0,
    GamePlay = 1,
    DinoUpgrade = 2,
    ShotUpgrade = 3,
    HeroUpgrade = 4,
};

/// The kind of resource a gain or spend moved.
enum class AnalyticsCurrency {
    Coins = 0,
    Diamonds = 1,
    Stars = 2,
    Energy = 3,
    DinoCard = 4,
    ShotCard = 5,
    SpellBooster = 6,
    PremiumSkin = 7,
    SeasonPass = 8,
    StarterPack = 9,
    LegendaryPack = 10,
};

/// The enum names ("StarChest", "DinoUpgrade", "Coins"); "" for a number outside the enum.
std::string_view ToString(AnalyticsCurrencySource source);
std::string_view ToString(AnalyticsCurrencySink sink);
std::string_view ToString(AnalyticsCurrency currency);

} // namespace fern

/*
 * Turns analytics enum values into label text by using the number as an index into a constant
 * table. An entry is tied to its enumerator by position alone, so the tables must follow the
 * numbering of the enums.
 */
#include "metagame/AnalyticsLabels.h"

#include <array>

namespace fern {

namespace {

// Values from 0 to N - 1 give a name: with N = 5, 4 reads the last entry and 5 is already outside.
template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                             : std::string_view();
}

} // namespace

std::string_view ToString(AnalyticsCurrencySource source) {
    // Sources are numbered from 1, so the blank first entry keeps index and number equal:
    // LevelChest = 3 reads names[3].
    static constexpr std::array<std::string_view, 13> names = {
        "",           "Shop",       "Cheat",    "LevelChest",  "IslandChest",   "StarChest", "GateBonus",
        "LevelUnlock", "WaitTime", "RewardTrack", "StarterPack", "LegendaryPack", "AdReward"};
    return NameAt(names, static_cast<int>(source));
}

std::string_view ToString(AnalyticsCurrencySink sink) {
    static constexpr std::array<std::string_view, 5> names = {"Shop", "GamePlay", "DinoUpgrade", "ShotUpgrade",
                                                              "HeroUpgrade"};
    return NameAt(names, static_cast<int>(sink));
}

std::string_view ToString(AnalyticsCurrency currency) {
    static constexpr std::array<std::string_view, 11> names = {
        "Coins",        "Diamonds",    "Stars",      "Energy",      "DinoCard",     "ShotCard",
        "SpellBooster", "PremiumSkin", "SeasonPass", "StarterPack", "LegendaryPack"};
    return NameAt(names, static_cast<int>(currency));
}

} // namespace fern

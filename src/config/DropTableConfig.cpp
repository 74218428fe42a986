/*
 * Rolls the pickups a defeated unit leaves behind. Callers ask for one pickup through GenerateDrop
 * or a list through GenerateDrops, and the base list version wraps the single result, so a table
 * that yields at most one pickup overrides only GenerateDrop. The weighted table draws afresh on
 * each call, while the choosing and debug tables change their own state as they are used, which is
 * why their generating methods are not const.
 */
#include "config/DropTableConfig.h"

#include <string>

#include "config/PickupConfig.h"
#include "config/UnitConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/Random.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(DropTableConfig)
FERN_ASSET_IMPL(WeightedDropTableConfig)
FERN_ASSET_IMPL(MultiDropTableConfig)
FERN_ASSET_IMPL(ChoosingDropTableConfig)
FERN_ASSET_IMPL(DebugDropTableConfig)

namespace {

std::string Indexed(const char* path, std::size_t i) { return std::string(path) + "[" + std::to_string(i) + "]"; }

void ValidateChance(engine::AssetValidation& validation, float dropChance) {
    if (dropChance < 0.f || dropChance > 1.f) validation.Error("dropChance", "must be between 0 and 1");
}

} // namespace

engine::Ref<PickupConfig> DropTableConfig::GenerateDrop(const UnitConfig*) { return nullptr; }

std::vector<engine::Ref<PickupConfig>> DropTableConfig::GenerateDrops(const UnitConfig* neanderConfig) {
    std::vector<engine::Ref<PickupConfig>> drops;
    // The virtual call reaches the derived table's roll. An empty result leaves the list empty, so
    // no null entry is added here.
    if (auto drop = GenerateDrop(neanderConfig)) drops.push_back(std::move(drop));
    return drops;
}

engine::Ref<PickupConfig> WeightedDropTableConfig::GenerateDrop(const UnitConfig*) {
    // With dropChance 1 no draw can exceed the chance, so this roll never blocks a drop. The draw
    // is taken before the empty check, so even a table without entries advances the shared random
    // sequence.
    if (engine::Random::value() > dropChance) return nullptr;
    if (drops.empty()) return nullptr;
    float totalWeight = 0.f;
    for (const auto& entry : drops) totalWeight += entry.weight;
    // The weights need not add up to 1. With weights 1 and 3 the total is 4: r = 0.5 stops at the
    // first entry, whose running sum is 1, and r = 2.5 passes it and stops at the second, whose
    // sum is 4.
    float r = engine::Random::Range(0.f, totalWeight);
    float runningSum = 0.f;
    for (const auto& entry : drops) {
        runningSum += entry.weight;
        if (runningSum >= r) return entry.pickup;
    }
    return nullptr; // rounding left r above the last running sum
}

void WeightedDropTableConfig::Validate(engine::AssetValidation& validation) const {
    ValidateChance(validation, dropChance);
    float totalWeight = 0.f;
    for (std::size_t i = 0; i < drops.size(); ++i) {
        if (drops[i].weight < 0.f) validation.Error(Indexed("drops", i) + ".weight", "must not be negative");
        if (!drops[i].pickup) validation.Error(Indexed("drops", i) + ".pickup", "required");
        totalWeight += drops[i].weight;
    }
    // With all weights at 0, r would be 0 and the first entry would win every time. An empty list
    // is allowed and simply drops nothing.
    if (!drops.empty() && totalWeight <= 0.f) validation.Error("drops", "the weights add up to 0");
}

engine::Ref<PickupConfig> MultiDropTableConfig::GenerateDrop(const UnitConfig*) { return nullptr; }

std::vector<engine::Ref<PickupConfig>> MultiDropTableConfig::GenerateDrops(const UnitConfig*) {
    std::vector<engine::Ref<PickupConfig>> result;
    // Counts of 2 and 1 give three pickups: the first entry's twice, then the second's. A count of
    // 0 adds nothing.
    for (const auto& entry : drops)
        for (int i = 0; i < entry.count; ++i) result.push_back(entry.pickup);
    return result;
}

void MultiDropTableConfig::Validate(engine::AssetValidation& validation) const {
    for (std::size_t i = 0; i < drops.size(); ++i) {
        if (drops[i].count < 0) validation.Error(Indexed("drops", i) + ".count", "must not be negative");
        if (!drops[i].pickup) validation.Error(Indexed("drops", i) + ".pickup", "required");
    }
}

engine::Ref<DropTableConfig> ChoosingDropTableConfig::ChooseDropTable() {
    // Drawn once and then kept, so later calls return the same table without another random draw.
    // The upper bound is the list size, so the draw must exclude it to stay a valid index.
    if (!chosenDropTable && !dropTables.empty())
        chosenDropTable = dropTables[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(dropTables.size())))];
    return chosenDropTable;
}

engine::Ref<PickupConfig> ChoosingDropTableConfig::GenerateDrop(const UnitConfig* neanderConfig) {
    auto table = ChooseDropTable();
    return table ? table->GenerateDrop(neanderConfig) : nullptr;
}

void ChoosingDropTableConfig::Validate(engine::AssetValidation& validation) const {
    if (dropTables.empty()) validation.Error("dropTables", "a choosing table needs at least one table");
    for (std::size_t i = 0; i < dropTables.size(); ++i) {
        // The empty check comes first because an empty entry has nothing to compare. A table that
        // chose itself would call its own GenerateDrop without end.
        if (!dropTables[i])
            validation.Error(Indexed("dropTables", i), "empty entry");
        else if (dropTables[i].get() == this)
            validation.Error(Indexed("dropTables", i), "a table cannot choose itself");
    }
}

engine::Ref<PickupConfig> DebugDropTableConfig::GenerateDrop(const UnitConfig*) {
    if (engine::Random::value() < dropChance && !pickups.empty()) {
        // Keeps the index valid if the list has become shorter since the last drop. With three
        // pickups the positions run 0, 1, 2, 0, and a failed draw leaves the position where it
        // was.
        if (cycle >= static_cast<int>(pickups.size())) cycle = 0;
        auto pickup = pickups[static_cast<std::size_t>(cycle)];
        cycle = (cycle + 1) % static_cast<int>(pickups.size());
        return pickup;
    }
    return nullptr;
}

void DebugDropTableConfig::Validate(engine::AssetValidation& validation) const {
    ValidateChance(validation, dropChance);
    for (std::size_t i = 0; i < pickups.size(); ++i)
        if (!pickups[i]) validation.Error(Indexed("pickups", i), "empty entry");
}

} // namespace fern

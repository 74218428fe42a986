#pragma once
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

class PickupConfig;
class UnitConfig;

/// Decides what a defeated Neander (or a building with its own table) drops.
///
/// Tables keep per-level state (the chosen sub-table, the cycle position), so a level plays on
/// a copy of its table; that state is run time only and never copied. Every draw uses the
/// game-wide engine::Random. The victim's config is passed along; no table uses it.
class DropTableConfig : public engine::Asset {
protected:
    DropTableConfig() = default;

public:
    /// On the game's default table: a level's dropTableOverride is ignored.
    bool cannotBeOverridenByLevel = false;
    FERN_ABSTRACT_ASSET(DropTableConfig, engine::Asset, cannotBeOverridenByLevel)

    /// One pickup or none; none in the base.
    virtual engine::Ref<PickupConfig> GenerateDrop(const UnitConfig* neanderConfig);
    /// Every pickup of one drop; in the base the single result of GenerateDrop, if any.
    virtual std::vector<engine::Ref<PickupConfig>> GenerateDrops(const UnitConfig* neanderConfig);
};

struct WeightedDropTableEntry {
    float weight = 1.f;
    engine::Ref<PickupConfig> pickup;
    FERN_FIELDS(WeightedDropTableEntry, weight, pickup)
};

/// At most one pickup: first the drop chance, then a weighted choice among the entries.
class WeightedDropTableConfig : public DropTableConfig {
public:
    /// 0 to 1.
    float dropChance = 1.f;
    std::vector<WeightedDropTableEntry> drops;
    FERN_ASSET(WeightedDropTableConfig, DropTableConfig, dropChance, drops)

    /// A draw in [0, 1] above dropChance drops nothing; else r in [0, sum of weights] picks the
    /// first entry whose running sum reaches r (so a zero-weight entry right after another is
    /// never picked).
    engine::Ref<PickupConfig> GenerateDrop(const UnitConfig* neanderConfig) override;
    void Validate(engine::AssetValidation& validation) const override;
};

struct MultiDropTableEntry {
    int count = 1;
    engine::Ref<PickupConfig> pickup;
    FERN_FIELDS(MultiDropTableEntry, count, pickup)
};

/// Every entry's pickup `count` times, entries in list order; no chance involved.
class MultiDropTableConfig : public DropTableConfig {
public:
    std::vector<MultiDropTableEntry> drops;
    FERN_ASSET(MultiDropTableConfig, DropTableConfig, drops)

    /// Nothing: this table only drops through GenerateDrops.
    engine::Ref<PickupConfig> GenerateDrop(const UnitConfig* neanderConfig) override;
    std::vector<engine::Ref<PickupConfig>> GenerateDrops(const UnitConfig* neanderConfig) override;
    void Validate(engine::AssetValidation& validation) const override;
};

/// Picks one of its tables at random on first use and keeps it for the level.
class ChoosingDropTableConfig : public DropTableConfig {
public:
    std::vector<engine::Ref<DropTableConfig>> dropTables;
    FERN_ASSET(ChoosingDropTableConfig, DropTableConfig, dropTables)

    /// The chosen table, choosing it now (uniformly) if none is chosen yet; empty when there
    /// are no tables. The level driver plays on a copy of this table.
    engine::Ref<DropTableConfig> ChooseDropTable();
    /// The chosen table's single drop.
    engine::Ref<PickupConfig> GenerateDrop(const UnitConfig* neanderConfig) override;
    void Validate(engine::AssetValidation& validation) const override;

private:
    engine::Ref<DropTableConfig> chosenDropTable;
};

/// For testing pickups: each successful drop gives the next pickup of the list, cycling.
class DebugDropTableConfig : public DropTableConfig {
public:
    float dropChance = 1.f;
    std::vector<engine::Ref<PickupConfig>> pickups;
    FERN_ASSET(DebugDropTableConfig, DropTableConfig, dropChance, pickups)

    /// A draw in [0, 1] below dropChance gives pickups[cycle] and advances the cycle.
    engine::Ref<PickupConfig> GenerateDrop(const UnitConfig* neanderConfig) override;
    void Validate(engine::AssetValidation& validation) const override;

private:
    int cycle = 0;
};

} // namespace fern

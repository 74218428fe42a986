#pragma once
#include <optional>
#include <string>

#include "config/LevelId.h"
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

class DropTableConfig;
class IngameInventoryConfig;

/// One level: star times and the overrides of the game's defaults. Only SimpleLevelConfig is
/// authored. A level's identity at run time is its position in the world catalogue, not the id
/// stored here by the authoring tools.
class LevelConfig : public engine::Asset {
protected:
    LevelConfig() = default;

public:
    std::string designNotes;

private:
    LevelId levelId{-1, -1};
    bool hasLevelId = false;

public:
    /// Seconds: the level must be won before this time for 2 stars.
    float starTime2 = 60.f;
    /// Seconds: the level must be won before this time for 3 stars.
    float starTime3 = 30.f;
    /// Replaces the game's default inventory unless that is marked as not overridable.
    engine::Ref<IngameInventoryConfig> inventoryOverride;
    /// Replaces the game's default drop table unless that is marked as not overridable.
    engine::Ref<DropTableConfig> dropTableOverride;

    FERN_ABSTRACT_ASSET(LevelConfig, engine::Asset, designNotes, levelId, hasLevelId, starTime2, starTime3,
                        inventoryOverride, dropTableOverride)

    /// The stored id when there is one.
    std::optional<fern::LevelId> GetLevelId() const;
    /// Stores the id, or clears it (storing (-1, -1)) for none.
    void SetLevelId(std::optional<fern::LevelId> id);
    /// "none" without a stored id, else its "1-5" form.
    std::string LevelIdName() const;

    void Validate(engine::AssetValidation& validation) const override;
};

/// Authoring data for a scene: a background and a level; nothing reads it at run time.
class CurrentLevelConfig : public engine::Asset {
public:
    engine::TemplateRef background;
    engine::Ref<LevelConfig> level;
    FERN_ASSET(CurrentLevelConfig, engine::Asset, background, level)
};

} // namespace fern

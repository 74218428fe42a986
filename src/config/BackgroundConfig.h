#pragma once
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"

namespace fern {

/// An island's battle scenery, shadow colour, map picture and music.
class BackgroundConfig : public engine::Asset {
public:
    /// The ingame background (scenery, parallax layers); "template" in asset files.
    engine::TemplateRef template_;
    /// Given to every unit's shadow sprite on this island.
    engine::Color shadowColor;
    /// The island's picture on the world map.
    engine::SpriteRef icon;
    engine::AudioRef music;
    FERN_ASSET(BackgroundConfig, engine::Asset, template_, shadowColor, icon, music)
};

} // namespace fern

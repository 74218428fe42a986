#pragma once
#include "engine/assets/ResourceRef.h"

namespace fern {

/// The HUD's own pictures under assets/sprites/ui/hud/.
struct HudIcons {
    /// Shown for a dino, shot or spell whose config has no icon yet.
    static engine::SpriteRef Missing() { return {"ui/hud/icon_missing.svg"}; }
    /// `icon`, or the placeholder when it is empty.
    static engine::SpriteRef OrMissing(const engine::SpriteRef& icon) { return icon.IsEmpty() ? Missing() : icon; }
};

} // namespace fern

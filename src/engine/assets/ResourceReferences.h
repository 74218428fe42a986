#pragma once
// Finding the sprite, template, animator, clip and sound references an asset holds, for asset
// checks: every one with the field it sits in, so that a missing file can be reported as
// "file: field: reason".
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRef.h"

namespace fern::engine {

/// One reference found: "attack.projectile" holds template "projectiles/stone.json".
struct FoundResourceReference {
    std::string fieldPath;
    ResourceKind kind = ResourceKind::Sprite;
    std::string path;
};

class ResourceReferences {
public:
    /// Every non-empty reference in the asset's serialized fields, inline assets included (named
    /// assets it points at are found on their own), in field order.
    static std::vector<FoundResourceReference> InAsset(const Asset& asset);
    /// Every string value of a JSON document that is written as a reference ("sprite:ui/x.svg"),
    /// with its member path ("clips[2].curves[0].sprites[1].sprite"). Empty when the text is no
    /// JSON (its loader reports that).
    static std::vector<FoundResourceReference> InJsonText(std::string_view text);
};

} // namespace fern::engine

#pragma once
#include <string>
#include <string_view>

namespace fern::engine {

/// Kinds of non-config asset a config can point at; each has its own prefix in asset files.
enum class ResourceKind { Sprite, Template, Animator, Clip, Audio };

constexpr std::string_view ResourcePrefix(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Sprite: return "sprite:";
    case ResourceKind::Template: return "template:";
    case ResourceKind::Animator: return "animator:";
    case ResourceKind::Clip: return "clip:";
    case ResourceKind::Audio: return "audio:";
    }
    return "";
}

/// A reference to a sprite, template, animator, clip or sound by its path under assets/,
/// written as "sprite:units/snappy.svg". An empty path means none.
template <ResourceKind K>
struct ResourceRef {
    static constexpr ResourceKind kind = K;
    std::string path;

    bool IsEmpty() const { return path.empty(); }
    bool operator==(const ResourceRef&) const = default;
};

using SpriteRef = ResourceRef<ResourceKind::Sprite>;
using TemplateRef = ResourceRef<ResourceKind::Template>;
using AnimatorRef = ResourceRef<ResourceKind::Animator>;
using ClipRef = ResourceRef<ResourceKind::Clip>;
using AudioRef = ResourceRef<ResourceKind::Audio>;

} // namespace fern::engine

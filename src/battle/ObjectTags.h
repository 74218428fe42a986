#pragma once

namespace fern {

/// Tags of scene objects that game rules test for.
struct ObjectTags {
    /// The floor collider that projectiles land on.
    static constexpr const char* Floor = "floor";
    /// The hero's collider; pickups are collected when it touches them.
    static constexpr const char* Hero = "Hero";
};

} // namespace fern

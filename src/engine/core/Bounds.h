#pragma once
#include "engine/core/Vector.h"

namespace fern::engine {

/// An axis-aligned box given by its centre and its extents (half its size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

} // namespace fern::engine

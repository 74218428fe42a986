#pragma once
#include "engine/core/Transform.h"

namespace fern {

/// Transform helpers that replace one coordinate and keep the others.
struct TollekTransformExtensions {
    /// Mirrors the object: negates the local x scale.
    static void Flip(engine::Transform& t) {
        auto scale = t.localScale();
        scale.x = -scale.x;
        t.SetLocalScale(scale);
    }
    static void SetPosX(engine::Transform& t, float x) {
        auto p = t.position();
        p.x = x;
        t.SetPosition(p);
    }
    static void SetPosY(engine::Transform& t, float y) {
        auto p = t.position();
        p.y = y;
        t.SetPosition(p);
    }
    static void SetLocalPosX(engine::Transform& t, float x) {
        auto p = t.localPosition();
        p.x = x;
        t.SetLocalPosition(p);
    }
    static void SetLocalPosY(engine::Transform& t, float y) {
        auto p = t.localPosition();
        p.y = y;
        t.SetLocalPosition(p);
    }
};

} // namespace fern

#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace fern::engine {

namespace {

std::string Join(const std::string& path, const std::string& member) {
    return path.empty() ? member : path + "." + member;
}

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

} // namespace

bool AnimationClip::HasEvent(std::string_view function, int intParameter) const {
    for (const auto& e : events)
        if (e.intParameter == intParameter && e.function == function) return true;
    return false;
}

void AnimationClip::Check(const std::string& path,
                          const std::function<void(const std::string&, const std::string&)>& report) {
    // Written as a negation so that NaN, which fails every ordering comparison, is reported too.
    if (!(length > 0.f) || !std::isfinite(length)) report(Join(path, "length"), "must be greater than 0");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        std::string at = Index(Join(path, "events"), i);
        if (!(e.time >= 0.f && e.time <= length))
            report(Join(at, "time"), "must lie within the clip (0 to its length)");
        if (e.function.empty()) report(Join(at, "function"), "must name the function to call");
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const auto& c = curves[i];
        std::string at = Index(Join(path, "curves"), i);
        bool isSprite = c.property == AnimationCurve::Property::Sprite;
        if (isSprite && c.sprites.empty()) report(Join(at, "sprites"), "a sprite curve needs at least one key");
        if (!isSprite && c.keys.empty()) report(Join(at, "keys"), "needs at least one key");
        if (isSprite && !c.keys.empty()) report(Join(at, "keys"), "a sprite curve takes \"sprites\", not \"keys\"");
        if (!isSprite && !c.sprites.empty()) report(Join(at, "sprites"), "only a sprite curve takes \"sprites\"");
        for (std::size_t k = 1; k < c.keys.size(); ++k)
            if (c.keys[k].time < c.keys[k - 1].time) report(Index(Join(at, "keys"), k), "keys must be in time order");
        for (std::size_t k = 1; k < c.sprites.size(); ++k)
            if (c.sprites[k].time < c.sprites[k - 1].time)
                report(Index(Join(at, "sprites"), k), "keys must be in time order");
        for (std::size_t j = 0; j < i; ++j)
            if (curves[j].path == c.path && curves[j].property == c.property)
                report(at, "a second curve for the same part and property");
    }
    // Stable, so events that share a time keep their authored order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

} // namespace fern::engine

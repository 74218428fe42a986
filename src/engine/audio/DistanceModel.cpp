/*
 * Computes how loud a source is and how far to one side it is heard, from its offset to the
 * listener and its settings. PlaceSource measures the offset, takes the 3D loudness from
 * DistanceAttenuation and blends the result with plain 2D.
 */
#include "engine/audio/DistanceModel.h"

#include <algorithm>
#include <cmath>

namespace fern::engine {

float DistanceAttenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                          float rolloffFactor) {
    float minD = std::max(minDistance, 0.0f);
    float maxD = std::max(maxDistance, minD);
    float rolloff = std::max(rolloffFactor, 0.0f);
    float d = std::clamp(distance, minD, maxD);
    switch (mode) {
    case AudioRolloffMode::Linear:
        if (maxD <= minD) return 1.0f;
        return std::clamp(1.0f - rolloff * (d - minD) / (maxD - minD), 0.0f, 1.0f);
    case AudioRolloffMode::Logarithmic:
    default: {
        // With min 1 and rolloff 1, a distance of 4 gives 1 / (1 + 3) = 0.25.
        float denominator = minD + rolloff * (d - minD);
        if (denominator <= 0.0f) return 1.0f;  // min distance 0 and the listener on the source
        return std::clamp(minD / denominator, 0.0f, 1.0f);
    }
    }
}

SpatialPlacement PlaceSource(Vector3 sourcePosition, Vector3 listenerPosition, float spatialBlend,
                             AudioRolloffMode mode, float minDistance, float maxDistance, float rolloffFactor,
                             float spread) {
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return {};
    Vector2 offset = sourcePosition.xy() - listenerPosition.xy();
    float attenuation3d = DistanceAttenuation(mode, offset.Magnitude(), minDistance, maxDistance, rolloffFactor);
    float halfSpread = std::clamp(spread, 0.0f, 180.0f) * 0.5f * 3.14159265f / 180.0f;
    // Half the spread sets the narrowing: 120 degrees gives cos 60 = 0.5, 180 gives about 0.
    float width = std::cos(halfSpread);
    float reach = std::max(maxDistance, 1.0f);
    float pan3d = std::clamp(offset.x / reach, -1.0f, 1.0f) * std::max(width, 0.0f);
    // Attenuation blends from 1 and pan from 0: an attenuation of 0.25 at blend 0.5 becomes 0.625.
    return {1.0f + (attenuation3d - 1.0f) * blend, pan3d * blend};
}

} // namespace fern::engine

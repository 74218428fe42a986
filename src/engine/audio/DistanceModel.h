#pragma once
#include "engine/assets/Fields.h"
#include "engine/core/Vector.h"

namespace fern::engine {

/// How a spatial source gets quieter with distance (OpenAL's clamped models).
///   Logarithmic: gain = min / (min + rolloff * (d - min)), d clamped to [min, max]; it never
///                reaches 0 and stays at its value at the maximum distance beyond it.
///   Linear:      gain = 1 - rolloff * (d - min) / (max - min), d clamped to [min, max];
///                silent at the maximum distance with rolloff 1.
FERN_ENUM(AudioRolloffMode, Logarithmic, Linear)

/// Attenuation (0..1) of a spatial source at `distance` world units from the listener.
float DistanceAttenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                          float rolloffFactor = 1.0f);

/// Where a source is heard and how loud, before the mixer and the source's own volume.
struct SpatialPlacement {
    float attenuation = 1.0f;
    /// -1 full left .. 1 full right.
    float pan = 0.0f;
};

/// Places a source for the listener. Distances are measured in the x/y plane (z only orders
/// drawing in this 2D engine). `spatialBlend` 0 is fully 2D (no attenuation, centred), 1 fully 3D;
/// in between both are blended. Pan follows the horizontal offset relative to the maximum
/// distance, narrowed by `spread` (degrees: 0 a point, 180 and more no panning at all).
SpatialPlacement PlaceSource(Vector3 sourcePosition, Vector3 listenerPosition, float spatialBlend,
                             AudioRolloffMode mode, float minDistance, float maxDistance, float rolloffFactor,
                             float spread);

} // namespace fern::engine

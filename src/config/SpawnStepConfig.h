#pragma once
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

class NeanderUnitConfig;

/// One step of a gate's looping spawn script: spawn a Neander (or pause) at the step's start,
/// then wait `delay` seconds.
struct SimpleNeanderSpawnStep {
    /// Seconds this step lasts.
    float delay = 0.f;
    /// None makes the step a pause.
    engine::Ref<NeanderUnitConfig> neander;
    /// Spawns only in the first pass through the list; later passes keep its delay.
    bool onlyOnce = false;
    /// Authoring preview: the Neander's template.
    engine::TemplateRef preview;

    FERN_FIELDS(SimpleNeanderSpawnStep, delay, neander, onlyOnce, preview)
};

} // namespace fern

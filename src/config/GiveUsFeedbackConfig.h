#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

class FeatureUnlockConfig;

/// The feedback prompt: the page its main button opens, and the moments at which the world map
/// offers it.
class GiveUsFeedbackConfig : public engine::Asset {
public:
    /// An http or https link; empty: the prompt opens nothing.
    std::string url;
    engine::Ref<FeatureUnlockConfig> featureUnlock;
    engine::Ref<FeatureUnlockConfig> featureSecondTimeUnlock;

    FERN_ASSET(GiveUsFeedbackConfig, engine::Asset, url, featureUnlock, featureSecondTimeUnlock)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

class FeatureUnlockConfig;

/// The rating prompt: the store pages it sends the player to, and the moments at which the
/// world map offers it.
class RateThisAppConfig : public engine::Asset {
public:
    /// http or https links; empty: nothing is opened for that store.
    std::string googlePlayStoreUrl;
    std::string appleAppStoreUrl;
    engine::Ref<FeatureUnlockConfig> featureUnlock1;
    engine::Ref<FeatureUnlockConfig> featureUnlock2;
    engine::Ref<FeatureUnlockConfig> featureUnlock3;
    engine::Ref<FeatureUnlockConfig> featureUnlock4;
    engine::Ref<FeatureUnlockConfig> featureUnlock5;
    engine::Ref<FeatureUnlockConfig> featureUnlock6;

    FERN_ASSET(RateThisAppConfig, engine::Asset, googlePlayStoreUrl, appleAppStoreUrl, featureUnlock1,
               featureUnlock2, featureUnlock3, featureUnlock4, featureUnlock5, featureUnlock6)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern

#include "config/RateThisAppConfig.h"

#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "common/utils/WebLink.h"

namespace fern {

FERN_ASSET_IMPL(RateThisAppConfig)

void RateThisAppConfig::Validate(engine::AssetValidation& validation) const {
    if (!googlePlayStoreUrl.empty() && !IsWebLink(googlePlayStoreUrl))
        validation.Error("googlePlayStoreUrl", "expected an http or https link");
    if (!appleAppStoreUrl.empty() && !IsWebLink(appleAppStoreUrl))
        validation.Error("appleAppStoreUrl", "expected an http or https link");
}

} // namespace fern

#include "config/GiveUsFeedbackConfig.h"

#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "common/utils/WebLink.h"

namespace fern {

FERN_ASSET_IMPL(GiveUsFeedbackConfig)

void GiveUsFeedbackConfig::Validate(engine::AssetValidation& validation) const {
    if (!url.empty() && !IsWebLink(url)) validation.Error("url", "expected an http or https link");
}

} // namespace fern

#include "app/assetcheck/AssetChecks.h"

namespace fern {

const std::vector<AssetCheck>& AssetChecks::All() {
    static const std::vector<AssetCheck> checks{
        {"config references", CheckConfigReferences},
        {"templates", CheckTemplateFiles},
        {"animators", CheckAnimatorFiles},
        {"played templates", CheckPlayedTemplates},
        {"world layout", CheckWorldLayout},
        {"audio mixer", CheckAudioMixer},
        {"fonts", CheckFonts},
        {"string tables", CheckStringTableEntries},
        {"tutorials", CheckTutorials},
    };
    return checks;
}

} // namespace fern

#include "app/assetcheck/AssetCheckContext.h"
#include "app/assetcheck/AssetChecks.h"
#include "services/localization/StringTableCheck.h"

namespace fern {

void CheckStringTableEntries(AssetCheckContext& context) {
    for (const std::string& problem : CheckStringTables(context.root)) context.Report(problem);
}

} // namespace fern

// libFuzzer target: a string table file (assets/loc/<language>/<table>.json) of any content is
// loaded beside the shipped English table of its name and checked against it (keys, placeholders)
// without a crash.
#include "FuzzSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "services/localization/StringTableCheck.h"
#include "services/localization/StringTables.h"

namespace {

/// The shipped English table of the same name, copied once into the scratch folder, and the
/// folder of the fuzzed language. The English tables of other names are left out: the fuzzed
/// file meets only its own English table in the check, and reading and reporting on all of
/// them again for every input made this the slowest target by far.
const std::filesystem::path& LocFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path loc = fern::fuzz::ScratchFolder() / "loc";
        std::filesystem::create_directories(loc / "de");
        std::filesystem::create_directories(loc / "en");
        std::filesystem::copy_file(fern::engine::AssetDatabase::DefaultAssetsRoot() / "loc" / "en" / "hud.json",
                                   loc / "en" / "hud.json");
        return loc;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    const std::filesystem::path& loc = LocFolder();
    fern::fuzz::WriteFile(loc / "de" / "hud.json", fern::fuzz::Text(data, size));
    std::vector<fern::StringTables::Problem> problems;
    const fern::StringTables tables = fern::StringTables::Load(loc, &problems);
    for (const auto& problem : problems) (void)problem.ToString();
    (void)fern::CheckStringTables(tables, {});
    return 0;
}

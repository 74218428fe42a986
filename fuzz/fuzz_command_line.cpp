// libFuzzer target: any command line (the input cut into words at NUL bytes) is parsed, or
// refused with a usage error, without a crash. The words after "save" go to the save command's
// own parser; only `save export` can run past it, against a scratch data folder holding a save.
#include <sstream>

#include "FuzzSupport.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/storage/FilePreferenceStore.h"
#include "save/Crypto.h"
#include "save/PlayerSaveData.h"
#include "save/SaveCommands.h"

namespace {

const std::filesystem::path& DataFolderWithASave() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path data = fern::fuzz::ScratchFolder() / "data";
        std::filesystem::create_directories(data);
        fern::engine::FilePreferenceStore store(data / "prefs.json");
        fern::PlayerSaveData record;
        store.SetString(record.StorageKey_Encrypted(), fern::Crypto::Encrypt(record.ToJson(true)));
        store.Flush();
        return data;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    std::vector<std::string> args = fern::fuzz::SplitAtNul(fern::fuzz::Text(data, size));
    if (!args.empty() && args.front() == "save") {
        args.erase(args.begin());
        // import and reset write; a folder from the input would reach anywhere on the disk.
        for (const std::string& arg : args)
            if (arg == "import" || arg == "reset" || arg == "--data-dir") return 0;
        args.push_back("--data-dir");
        args.push_back(DataFolderWithASave().string());
        std::ostringstream out, err;
        (void)fern::RunSaveCommand(args, out, err);
        return 0;
    }
    try {
        (void)fern::CommandLine::Parse(args);
    } catch (const fern::CommandLineError&) {
        // A usage error: exit code 2.
    }
    return 0;
}

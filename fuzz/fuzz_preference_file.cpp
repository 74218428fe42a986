// libFuzzer target: prefs.json of any content is read by the preference store (as `save export`
// reads it) without a crash; what it takes for values must be text it can write out again.
#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/FilePreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    const std::filesystem::path path = fern::fuzz::ScratchFolder() / "prefs.json";
    fern::fuzz::WriteFile(path, fern::fuzz::Text(data, size));
    fern::engine::FilePreferenceStore store(path, fern::engine::FilePreferenceStore::Access::ReadOnly);
    // Every value read must be one the store accepts back (valid UTF-8).
    for (const std::string& key : store.Keys()) store.SetString(key, store.GetString(key));
    return 0;
}

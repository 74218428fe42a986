// libFuzzer target: a file given to `fernmoor save import` of any content (the plain document
// as export writes it, or the enciphered form) is checked, and what passes loads into the
// record and writes out again, without a crash.
#include "FuzzSupport.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "save/PlayerSaveData.h"
#include "save/SaveCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fern::engine::LogCapture quiet;
    std::string document;
    try {
        document = fern::ReadImportedSave(fern::fuzz::Text(data, size), "fuzzed.json");
    } catch (const fern::engine::GameError&) {
        return 0; // refused, as import refuses it
    }
    fern::PlayerSaveData record;
    record.FromJson(document); // accepted documents must load
    (void)record.ToJson(true);
    return 0;
}

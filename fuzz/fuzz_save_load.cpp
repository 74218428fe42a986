// libFuzzer target: a stored save text of any content must decipher and load without a crash
// or a sanitizer report. Each input is tried as the enciphered text (the normal key) and as the
// plain document (the old key), the two ways Load reads a store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "save/Crypto.h"
#include "save/PlayerSaveData.h"

namespace {

void LoadInto(const std::string& document) {
    fern::PlayerSaveData record;
    try {
        record.FromJson(document);
    } catch (const fern::engine::GameError&) {
        // Not a document: Load reports this to its caller and keeps the record. Refused before
        // any member is read, so the record is the new one, and writing it out again would be
        // the same work for every such input (it was four fifths of this target's time).
        return;
    }
    // Whatever was read must write out again.
    (void)record.ToJson(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Keeps warnings about damaged members off the terminal; dropped after every input.
    fern::engine::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        LoadInto(fern::Crypto::Decrypt(text));
    } catch (const fern::engine::GameError&) {
        // Not a cipher text of the save: Decrypt raises, as Load passes on.
    }
    LoadInto(text);
    return 0;
}

/*
 * Gives the stores one shared text check; the key is tested first, so the value's error message
 * can quote it.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/GameError.h"
#include "engine/storage/Utf8.h"

namespace fern::engine {

void PreferenceStore::RequireText(const std::string& key, const std::string& value) {
    if (!Utf8::IsValid(key)) throw GameError("preference key is not valid UTF-8 text");
    if (!Utf8::IsValid(value)) throw GameError("preference value of '" + key + "' is not valid UTF-8 text");
}

} // namespace fern::engine

/*
 * Walks the text once, decoding each sequence to its code point and then judging the number. The
 * first bad sequence ends the walk with false; empty text is valid.
 */
#include "engine/storage/Utf8.h"

#include <cstdint>

namespace fern::engine {

bool Utf8::IsValid(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint32_t codePoint = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the following bytes are read, so a sequence cut off at the end cannot
        // lead past the text.
        if (size - i < static_cast<size_t>(length)) return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by sequence length; C0 80 decodes to 0, below the 0x80 a two-byte form needs,
        // and is rejected.
        static constexpr uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace fern::engine

/*
 * Turns bytes into Base64 text and back, with nettle doing the arithmetic. Encoding sizes the text
 * up front and fills it in one call. Decoding runs a shape check first, which throws with the
 * exact reason, so nettle is only given whole groups of four with the padding at the very end.
 */
#include "engine/storage/Base64.h"

#include <nettle/base64.h>

namespace fern::engine {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Printable ASCII is quoted and anything else is shown in hex, so a newline reads as byte 0x0A in
// the error message.
std::string Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 0xF];
}

// nettle's decoder skips whitespace and is lenient about where padding sits; the stored format
// is stricter, so check the shape first and let nettle only do the arithmetic.
void CheckShape(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Base64Error("invalid Base64 text: length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    // The length check above means non-empty text has at least four characters, so looking two
    // back from the end stays in range. "QQ==" gives padding 2 and dataEnd 2; "Q===" gives the
    // same, and the loop then rejects the '=' at position 1.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataEnd = text.size() - padding;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i < dataEnd && IsAlphabet(c)) continue;
        if (i >= dataEnd) continue; // the padding itself
        if (c == '=')
            throw Base64Error("invalid Base64 text: padding '=' before the end at position " + std::to_string(i));
        throw Base64Error("invalid Base64 text: " + Describe(c) + " at position " + std::to_string(i) +
                          " is not in the Base64 alphabet");
    }
}

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty()) base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    CheckShape(text);
    // This is an upper bound: "QQ==" reserves 3 bytes but decodes to 1, and the resize below trims
    // to the real length.
    std::vector<uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx context;
    base64_decode_init(&context);
    size_t length = bytes.size();
    if (!base64_decode_update(&context, &length, bytes.data(), text.size(), text.data()) ||
        !base64_decode_final(&context))
        throw Base64Error("invalid Base64 text");
    bytes.resize(length);
    return bytes;
}

} // namespace fern::engine

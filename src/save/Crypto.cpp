/*
 * Converts save text to Base64 of its DES-CBC encryption and back. Each call builds a new cipher
 * from the key and IV settings, so both directions need the same pair of values. Failures surface
 * as GameError with the original error nested inside.
 */
#include "save/Crypto.h"

#include "engine/core/GameError.h"
#include "engine/storage/Base64.h"
#include "engine/storage/DesCbcCipher.h"
#include "engine/storage/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace fern {

namespace {

std::string Setting(const char* name, std::string_view fallback) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The length check applies only to a value from the
    // environment, as DES takes an 8-byte key and IV.
    if (!value || !*value) return std::string(fallback);
    const std::string text = value;
    // The value itself is not echoed: it may be somebody's own key.
    if (text.size() != 8)
        throw engine::GameError(std::string(name) + " must be exactly 8 bytes, it has " + std::to_string(text.size()));
    return text;
}

engine::DesCbcCipher MakeCipher() { return engine::DesCbcCipher(Crypto::CipherKey(), Crypto::CipherIv()); }

} // namespace

std::string Crypto::CipherKey() { return Setting("FERNMOOR_SAVE_CIPHER_KEY", publicKey); }
std::string Crypto::CipherIv() { return Setting("FERNMOOR_SAVE_CIPHER_IV", secretKey); }

std::string Crypto::Encrypt(const std::string& textToEncrypt) {
    // Built outside the try block, so a setting of the wrong length is reported directly, without
    // nesting.
    const engine::DesCbcCipher cipher = MakeCipher();
    try {
        const auto* bytes = reinterpret_cast<const uint8_t*>(textToEncrypt.data());
        return engine::Base64::Encode(cipher.Encrypt({bytes, textToEncrypt.size()}));
    } catch (const engine::GameError& e) {
        std::throw_with_nested(engine::GameError(e.what()));
    }
}

std::string Crypto::Decrypt(const std::string& textToDecrypt) {
    const engine::DesCbcCipher cipher = MakeCipher();
    try {
        std::string text = textToDecrypt;
        // Base64 has no space, but a plus sign turns into one when text passes through URL form
        // decoding; this restores it.
        std::replace(text.begin(), text.end(), ' ', '+');
        const std::vector<uint8_t> plain = cipher.Decrypt(engine::Base64::Decode(text));
        std::string result(plain.begin(), plain.end());
        // Deciphering with a wrong key can still yield bytes, so the result is checked before it
        // is returned as text.
        if (!engine::Utf8::IsValid(result))
            throw engine::GameError("deciphered save text is not valid UTF-8 (wrong key or damaged text)");
        return result;
    } catch (const engine::GameError& e) {
        std::throw_with_nested(engine::GameError(e.what()));
    }
}

} // namespace fern

#pragma once
#include <string>
#include <string_view>

namespace fern {

/// The save document's cipher: DES-CBC with PKCS#7 padding, Base64 text. The key and IV are a
/// compatibility format, not a secret; they default to the document's original texts and can be
/// replaced with the settings FERNMOOR_SAVE_CIPHER_KEY and FERNMOOR_SAVE_CIPHER_IV (8 bytes each).
class Crypto {
public:
    static constexpr std::string_view publicKey = "QuillVex"; ///< default key
    static constexpr std::string_view secretKey = "PlumCrag"; ///< default initialisation vector

    /// The key and IV in effect. Throws engine::GameError when a setting is not exactly 8 bytes.
    static std::string CipherKey();
    static std::string CipherIv();

    /// Base64(DES-CBC(UTF-8 bytes of the text)). The empty text gives one block: 12 characters.
    static std::string Encrypt(const std::string& textToEncrypt);
    /// Spaces are read as '+' (a Base64 text that went through URL decoding), then Base64, DES-CBC
    /// and UTF-8 are undone. Any failure throws engine::GameError with the cause's message; the
    /// cause stays attached (std::rethrow_if_nested).
    static std::string Decrypt(const std::string& textToDecrypt);
};

} // namespace fern

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fern::engine {

/// Single DES in CBC mode with PKCS#7 padding, as other tools (openssl enc -des-cbc) do it.
/// DES is long broken: use this only to read and write formats that require it, never to keep
/// a secret. Errors are CipherError.
class DesCbcCipher {
public:
    static constexpr size_t BlockSize = 8;

    /// Key and IV must be exactly 8 bytes each (DES parity bits are ignored).
    DesCbcCipher(std::span<const uint8_t> key, std::span<const uint8_t> iv);
    DesCbcCipher(std::string_view key, std::string_view iv);

    /// Pads to the next whole block (a full block of padding when already whole) and enciphers.
    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain) const;
    /// Deciphers and strips the padding; throws CipherError for input that is empty or not whole
    /// blocks, and for padding that is not valid PKCS#7.
    std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipherText) const;

private:
    std::array<uint8_t, BlockSize> key{};
    std::array<uint8_t, BlockSize> iv{};
};

} // namespace fern::engine

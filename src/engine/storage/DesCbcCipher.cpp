/*
 * Enciphers and deciphers byte buffers with nettle's DES and CBC routines. The constructors check
 * and copy the key and IV; each call then builds its own key schedule and chaining block from
 * them, so the object never changes and equal input gives equal output. Encrypt appends the
 * padding that Decrypt verifies and strips, so the two must change together.
 */
#include "engine/storage/DesCbcCipher.h"

#include "engine/storage/CipherError.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <string>

namespace fern::engine {

namespace {

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void CopyBlock(const char* what, std::span<const uint8_t> from, std::array<uint8_t, DesCbcCipher::BlockSize>& to) {
    if (from.size() != DesCbcCipher::BlockSize)
        throw CipherError(std::string("DES-CBC ") + what + " must be 8 bytes, got " + std::to_string(from.size()));
    std::copy(from.begin(), from.end(), to.begin());
}

des_ctx MakeContext(const std::array<uint8_t, DesCbcCipher::BlockSize>& key) {
    des_ctx context;
    // des_set_key reports weak keys with 0 but still builds the schedule; a compatibility
    // format may name any key, so weak keys are used as they are (as openssl does).
    des_set_key(&context, key.data());
    return context;
}

// nettle's CBC takes a generic block function; these adapt the DES ones to its exact type.
void EncryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(context), length, dst, src);
}
void DecryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

} // namespace

DesCbcCipher::DesCbcCipher(std::span<const uint8_t> keyBytes, std::span<const uint8_t> ivBytes) {
    CopyBlock("key", keyBytes, key);
    CopyBlock("IV", ivBytes, iv);
}

// The characters are used as raw bytes with no hex or Base64 decoding, so "12345678" is a complete
// key.
DesCbcCipher::DesCbcCipher(std::string_view keyText, std::string_view ivText)
    : DesCbcCipher(AsBytes(keyText), AsBytes(ivText)) {}

std::vector<uint8_t> DesCbcCipher::Encrypt(std::span<const uint8_t> plain) const {
    // The result is between 1 and 8: 5 bytes get 3 more, while 8 bytes get 8 more and become 16.
    // Decrypt can therefore rely on a padding byte at the end.
    const size_t padding = BlockSize - plain.size() % BlockSize;
    // The whole buffer starts out filled with the padding value; copying the plain bytes over the
    // front leaves just the tail as padding.
    std::vector<uint8_t> buffer(plain.size() + padding, static_cast<uint8_t>(padding));
    std::copy(plain.begin(), plain.end(), buffer.begin());
    const des_ctx context = MakeContext(key);
    // nettle updates the chaining block as it goes, so it works on a copy and the member IV stays
    // usable for the next call.
    std::array<uint8_t, BlockSize> chain = iv;
    cbc_encrypt(&context, EncryptBlocks, BlockSize, chain.data(), buffer.size(),
                buffer.data(), buffer.data());
    return buffer;
}

std::vector<uint8_t> DesCbcCipher::Decrypt(std::span<const uint8_t> cipherText) const {
    // Empty input is refused too, since Encrypt produces at least one block and back() below needs
    // a byte to read.
    if (cipherText.empty() || cipherText.size() % BlockSize != 0)
        throw CipherError("DES-CBC cipher text is not a whole number of 8-byte blocks (" +
                          std::to_string(cipherText.size()) + " bytes)");
    std::vector<uint8_t> buffer(cipherText.size());
    const des_ctx context = MakeContext(key);
    std::array<uint8_t, BlockSize> chain = iv;
    cbc_decrypt(&context, DecryptBlocks, BlockSize, chain.data(),
                cipherText.size(), buffer.data(), cipherText.data());
    const uint8_t padding = buffer.back();
    // The range test must come first: a last byte of 200 in an 8-byte buffer would put the start
    // of the scan before the buffer, and 0 would pass as an empty scan. A tail of 03 03 03 is
    // accepted and removes three bytes.
    const bool validPadding =
        padding >= 1 && padding <= BlockSize &&
        std::all_of(buffer.end() - padding, buffer.end(), [padding](uint8_t b) { return b == padding; });
    if (!validPadding) throw CipherError("DES-CBC padding is invalid (wrong key or damaged cipher text)");
    buffer.resize(buffer.size() - padding);
    return buffer;
}

} // namespace fern::engine

/*
 * Checks the DES-CBC cipher against the openssl command line and then against input it must
 * refuse. Fixed sample bytes are encrypted by both sides, the results are compared, and each
 * side's output is deciphered again. The rejection test covers wrong key and IV lengths, cipher
 * text of a wrong size, a wrong key, and padding bytes that openssl was made to encrypt unchanged.
 */
#include "engine/storage/DesCbcCipher.h"

#include "engine/storage/CipherError.h"
#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace fern::engine {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Steps of 37 modulo 256 give 11, 48, 85 and so on. As 37 is odd, all 256 byte values appear
// before the pattern repeats, so long samples include zero and high bytes.
std::string Sample(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>((i * 37 + 11) & 0xFF);
    return text;
}

TEST(DesCbcCipher, MatchesOpenSslInBothDirections) {
    // The explicit length 8 keeps the zero byte inside the third key, where a plain C string would
    // end.
    const std::pair<std::string, std::string> keys[] = {
        {"QuillVex", "PlumCrag"},
        {std::string("\x01\x01\x01\x01\x01\x01\x01\x01", 8), std::string(8, '\0')}, // a weak key
        {std::string("\xff\xfe\x80\x00zZ09", 8), "ivIVivIV"},
    };
    for (const auto& [key, iv] : keys) {
        const DesCbcCipher cipher(key, iv);
        for (size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 1000u}) {
            SCOPED_TRACE("key " + test::Hex(key) + ", " + std::to_string(length) + " bytes");
            const std::string plain = Sample(length);
            const std::string ours = Text(cipher.Encrypt(Bytes(plain)));
            const std::string theirs = test::OpenSslDesCbc(key, iv, plain, "");
            // Padding adds 1 to 8 bytes, so a whole last block gains another: 7 bytes become 8, 8
            // become 16 and 1000 become 1008.
            EXPECT_EQ(ours.size(), (length / 8 + 1) * 8);
            EXPECT_EQ(ours, theirs);
            EXPECT_EQ(Text(cipher.Decrypt(Bytes(theirs))), plain);
            EXPECT_EQ(test::OpenSslDesCbc(key, iv, ours, "-d"), plain);
        }
    }
}

TEST(DesCbcCipher, RejectsBadKeysAndDamagedCipherText) {
    EXPECT_THROW(DesCbcCipher("short", "PlumCrag"), CipherError);
    EXPECT_THROW(DesCbcCipher("QuillVex", "PlumCragX"), CipherError);

    const DesCbcCipher cipher("QuillVex", "PlumCrag");
    // 14 bytes of text pad to 16, so dropping one below leaves the 15 that the message reports.
    const std::vector<uint8_t> good = cipher.Encrypt(Bytes("some save text"));
    auto messageOf = [&](const std::vector<uint8_t>& input) -> std::string {
        try {
            cipher.Decrypt(input);
        } catch (const CipherError& e) {
            return e.what();
        }
        return "(no error)";
    };
    EXPECT_EQ(messageOf({}), "DES-CBC cipher text is not a whole number of 8-byte blocks (0 bytes)");
    EXPECT_EQ(messageOf(std::vector<uint8_t>(good.begin(), good.end() - 1)),
              "DES-CBC cipher text is not a whole number of 8-byte blocks (15 bytes)");
    // Padding is checked whole: a wrong key almost always breaks it, and a cipher text whose last
    // block was damaged does too.
    const DesCbcCipher wrongKey("QuillVeY", "PlumCrag");
    int rejected = 0;
    for (int i = 0; i < 20; ++i) {
        try {
            wrongKey.Decrypt(cipher.Encrypt(Bytes("text number " + std::to_string(i))));
        } catch (const CipherError& e) {
            EXPECT_STREQ(e.what(), "DES-CBC padding is invalid (wrong key or damaged cipher text)");
            ++rejected;
        }
    }
    // A wrong key can still yield valid padding by chance, about once in 256 for a final 0x01, so
    // two of the twenty may pass.
    EXPECT_GE(rejected, 18);
    // Deciphered padding bytes 0x00 and 0x09 are never valid.
    for (const std::string& block : {std::string(8, '\0'), std::string(8, '\x09'), std::string("1234567\x02", 8)}) {
        // Encrypting "block" raw (without our padding) via openssl -nopad gives a cipher text
        // whose deciphered last block is exactly `block`.
        const std::string raw = test::OpenSslDesCbc("QuillVex", "PlumCrag", block, "-nopad");
        EXPECT_EQ(messageOf(Bytes(raw)), "DES-CBC padding is invalid (wrong key or damaged cipher text)")
            << test::Hex(block);
    }
}

} // namespace
} // namespace fern::engine

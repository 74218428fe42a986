/*
 * Checks the cipher for save texts: DES-CBC with the result written as Base64, compared in both
 * directions with the OpenSSL tool. Key and IV come from two environment settings with built-in
 * defaults, and the tests change them through scoped overrides, which take effect on the next
 * Encrypt or Decrypt call. Failures must reach the caller as a GameError, with the cipher's own
 * error nested inside.
 */
#include "save/Crypto.h"

#include "engine/core/GameError.h"
#include "engine/storage/CipherError.h"
#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fern {
namespace {

// Just GameError is caught, so an error of another type that leaks out of Decrypt fails the test
// instead of being compared.
std::string MessageOfDecrypt(const std::string& text) {
    try {
        Crypto::Decrypt(text);
    } catch (const engine::GameError& e) {
        return e.what();
    }
    return "(no error)";
}

// The text mixes two-byte and four-byte UTF-8 characters, since the cipher works on bytes. The
// literal is split before "e" because that letter is a hex digit and would be read as part of the
// \x9f escape.
const std::string SampleDocument = "{\n  \"name\": \"Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\xa6\x96\",\n  \"coins\": 1250\n}";

TEST(Crypto, DefaultsAreTheDocumentsOriginalKeyAndIv) {
    // Removing both settings makes the result independent of the environment the tests run in.
    test::ScopedEnv key("FERNMOOR_SAVE_CIPHER_KEY", std::nullopt);
    test::ScopedEnv iv("FERNMOOR_SAVE_CIPHER_IV", std::nullopt);
    EXPECT_EQ(Crypto::publicKey, "QuillVex");
    EXPECT_EQ(Crypto::secretKey, "PlumCrag");
    EXPECT_EQ(Crypto::CipherKey(), "QuillVex");
    EXPECT_EQ(Crypto::CipherIv(), "PlumCrag");
}

TEST(Crypto, InteroperatesWithOpenSsl) {
    test::ScopedEnv key("FERNMOOR_SAVE_CIPHER_KEY", std::nullopt);
    test::ScopedEnv iv("FERNMOOR_SAVE_CIPHER_IV", std::nullopt);
    // The lengths cover the padding cases: an empty text becomes one block of padding, and 8 bytes
    // fill a block and need a second one.
    for (const std::string& text : {std::string(), std::string("12345678"), SampleDocument}) {
        SCOPED_TRACE(text);
        const std::string ours = Crypto::Encrypt(text);
        EXPECT_EQ(ours, test::OpenSslDesCbc("QuillVex", "PlumCrag", text, "-a -A"));
        EXPECT_EQ(test::OpenSslDesCbc("QuillVex", "PlumCrag", ours, "-d -a -A"), text);
        const std::string theirs = test::OpenSslDesCbc("QuillVex", "PlumCrag", text, "-a -A");
        EXPECT_EQ(Crypto::Decrypt(theirs), text);
    }
}

TEST(Crypto, RoundTripsAnyTextAndReadsSpacesAsPlus) {
    // Empty text is padded to one 8-byte block, and 8 bytes take 12 Base64 characters.
    EXPECT_EQ(Crypto::Encrypt("").size(), 12u);
    EXPECT_EQ(Crypto::Decrypt(Crypto::Encrypt("")), "");
    std::string withPlus;
    // Whether a '+' occurs depends on the cipher text, so the number at the end varies the input
    // until one turns up, at most 64 times.
    for (int i = 0; i < 64 && withPlus.find('+') == std::string::npos; ++i) {
        const std::string text = SampleDocument + std::to_string(i);
        EXPECT_EQ(Crypto::Decrypt(Crypto::Encrypt(text)), text);
        withPlus = Crypto::Encrypt(text);
        if (withPlus.find('+') != std::string::npos) {
            std::string spaced = withPlus;
            std::replace(spaced.begin(), spaced.end(), '+', ' ');
            EXPECT_EQ(Crypto::Decrypt(spaced), text);
        }
    }
    EXPECT_NE(withPlus.find('+'), std::string::npos) << "no sample produced a '+'";
}

TEST(Crypto, BadInputReachesTheCallerAsAGameErrorWithItsCause) {
    const std::string good = Crypto::Encrypt("some save text");
    EXPECT_NE(MessageOfDecrypt("not base64!").find("invalid Base64 text"), std::string::npos);
    // The 14 bytes of text are padded to 16, which makes 24 Base64 characters. Dropping four
    // leaves 20, which decode to 15 bytes.
    EXPECT_EQ(MessageOfDecrypt(good.substr(0, good.size() - 4)),
              "DES-CBC cipher text is not a whole number of 8-byte blocks (15 bytes)");
    EXPECT_EQ(MessageOfDecrypt(""), "DES-CBC cipher text is not a whole number of 8-byte blocks (0 bytes)");

    try {
        // Twelve characters with one '=' decode to 8 bytes, so this passes the length check and
        // fails while being deciphered.
        Crypto::Decrypt("AAAAAAAAAAA=");
        FAIL() << "deciphered garbage";
    } catch (const engine::GameError& e) {
        bool hasCause = false;
        try {
            std::rethrow_if_nested(e);
        } catch (const engine::CipherError& cause) {
            hasCause = std::string(cause.what()) == e.what();
        }
        EXPECT_TRUE(hasCause);
    }
}

TEST(Crypto, KeyAndIvComeFromTheSettings) {
    const std::string text = "moved to a setting";
    test::ScopedEnv key("FERNMOOR_SAVE_CIPHER_KEY", "OtherKey");
    test::ScopedEnv iv("FERNMOOR_SAVE_CIPHER_IV", "Other IV");
    const std::string enciphered = Crypto::Encrypt(text);
    EXPECT_EQ(enciphered, test::OpenSslDesCbc("OtherKey", "Other IV", text, "-a -A"));
    EXPECT_EQ(Crypto::Decrypt(enciphered), text);
    {
        // A key of the wrong length is refused, not padded, and the message names the setting and
        // the length found.
        test::ScopedEnv shortKey("FERNMOOR_SAVE_CIPHER_KEY", "short");
        try {
            Crypto::Encrypt(text);
            FAIL() << "accepted a 5-byte key";
        } catch (const engine::GameError& e) {
            EXPECT_STREQ(e.what(), "FERNMOOR_SAVE_CIPHER_KEY must be exactly 8 bytes, it has 5");
        }
        test::ScopedEnv longIv("FERNMOOR_SAVE_CIPHER_IV", "123456789");
        EXPECT_THROW(Crypto::Decrypt(enciphered), engine::GameError);
    }
}

} // namespace
} // namespace fern

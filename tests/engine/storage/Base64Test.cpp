/*
 * Known pairs are run through Encode and Decode in both directions, followed by a round trip of
 * every byte value. Malformed texts must then throw a Base64Error whose message gives the reason
 * and, for several of them, the zero-based position.
 */
#include "engine/storage/Base64.h"

#include <gtest/gtest.h>

namespace fern::engine {
namespace {

// Decode yields bytes, which are turned into a string here so that they compare directly with the
// plain text.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
    // The RFC 4648 test vectors, plus bytes that need '+' and '/'.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},   {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xfe", "+//+"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Text(Base64::Decode(encoded)), plain);
    }
    std::string allBytes;
    for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
    EXPECT_EQ(Text(Base64::Decode(Base64::Encode(allBytes))), allBytes);
    // 256 bytes are 85 groups of three plus one, giving 344 characters, long enough to show that
    // output is not split into lines.
    EXPECT_EQ(Base64::Encode(allBytes).find('\n'), std::string::npos);
}

TEST(Base64, RejectsTextThatIsNotBase64WithAReason) {
    // Length is checked before content: "Zm9v Yg==" is reported for its 9 characters, not for the
    // space.
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9", "length 3 is not a multiple of 4"},
        {"Zm9vY", "length 5"},
        {"Zm9v Yg==", "length 9"},
        {"Zm 9", "' '"},
        {"Zm9\n", "byte 0x0A at position 3"},
        {"Zm!v", "'!' at position 2"},
        {"Z=9v", "padding '=' before the end at position 1"},
        {"Z===", "padding '=' before the end"},
        {"Zm9v-A==", "'-' at position 4"},
        {"Zm9vYg=A", "padding '=' before the end at position 6"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        try {
            Base64::Decode(text);
            // Reached only when Decode accepts the text, so a missing exception cannot pass
            // unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const Base64Error& e) {
            EXPECT_NE(std::string(e.what()).find("invalid Base64 text"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace fern::engine

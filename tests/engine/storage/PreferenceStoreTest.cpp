/*
 * Holds the in-memory and the file-backed store to the same contract. Each typed test runs once
 * per store type, gets its store from a StoreMaker, and uses it only through the PreferenceStore
 * interface. A separate test checks the UTF-8 validation with text at the edges of what is well
 * formed.
 */
#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/StorageTestSupport.h"
#include "engine/storage/Utf8.h"

#include "engine/core/GameError.h"

#include <gtest/gtest.h>

#include <memory>

namespace fern::engine {
namespace {

// The in-memory store stands in for the file store headless, so both must follow one contract.
template <class Store>
struct StoreMaker;

template <>
struct StoreMaker<MemoryPreferenceStore> {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

// The maker owns the temporary folder, so it must live as long as the store that writes there.
template <>
struct StoreMaker<FilePreferenceStore> {
    test::TempFolder folder;
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<FilePreferenceStore>(folder / "prefs.json"); }
};

template <class Store>
class PreferenceStoreContract : public ::testing::Test {
protected:
    // Must stay above `store`: the initialiser below calls it, and destruction in reverse order
    // ends the store before the folder is removed.
    StoreMaker<Store> maker;
    std::unique_ptr<PreferenceStore> store = maker.Make();
};

using StoreTypes = ::testing::Types<MemoryPreferenceStore, FilePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreTypes);

TYPED_TEST(PreferenceStoreContract, StoresStringsByKey) {
    // The fixture is a template base here, so its members are found only through `this->`.
    PreferenceStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a"), "");
    EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
    store.SetString("b", "2");
    store.SetString("a", "");
    store.SetString("", "empty key");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "fallback"), "") << "a stored empty text is not the fallback";
    // Keys come back sorted, not in the order b, a, "" in which they were set.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "a", "b"}));
    store.SetString("b", "3");
    EXPECT_EQ(store.GetString("b"), "3");
    store.DeleteKey("b");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.Flush());
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.Flush());
}

TYPED_TEST(PreferenceStoreContract, RejectsTextThatIsNotUtf8AndChangesNothing) {
    PreferenceStore& store = *this->store;
    store.SetString("k", "old");
    // Value and key are checked separately, and each refusal must come before anything is stored.
    EXPECT_THROW(store.SetString("k", "\xff\xfe"), GameError);
    EXPECT_THROW(store.SetString("\xc3", "v"), GameError);
    EXPECT_EQ(store.GetString("k"), "old");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"k"}));
    EXPECT_TRUE(store.Flush());
}

TEST(Utf8, AcceptsWellFormedTextOnly) {
    for (const char* good : {"", "plain", "Gr\xc3\xbc\xc3\x9f" "e", "\xe2\x82\xac", "\xf0\x9f\xa6\x96", "\xf4\x8f\xbf\xbf"})
        EXPECT_TRUE(Utf8::IsValid(good)) << test::Hex(good);
    // These are a stray continuation byte, cut-off sequences, overlong forms of "/", a surrogate
    // (U+D800), U+110000, which is one past the last accepted sample, and a byte that UTF-8 never
    // uses.
    for (const char* bad : {"\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff",
                            "ok\xe2\x82"})
        EXPECT_FALSE(Utf8::IsValid(bad)) << test::Hex(bad);
}

} // namespace
} // namespace fern::engine

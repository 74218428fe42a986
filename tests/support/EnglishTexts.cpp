// Every test sees the game's English texts, as a player with an English desktop does: tests
// that read labels compare them with the English tables, not with missing-text markers.
#include <gtest/gtest.h>

#include <memory>

#include "services/localization/GameStrings.h"
#include "services/localization/StringTables.h"

namespace {

class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override {
        tables = std::make_unique<fern::StringTables>(fern::StringTables::Load(FERN_SOURCE_DIR "/assets/loc"));
        fern::GameStrings::Use(tables.get(), "en");
    }
    void TearDown() override {
        fern::GameStrings::Use(nullptr, "");
        tables.reset();
    }

private:
    std::unique_ptr<fern::StringTables> tables;
};

[[maybe_unused]] ::testing::Environment* const kEnglishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

} // namespace

// `fernmoor --check-assets` on a copy of the game's assets with faults put in: each one that
// loads cleanly and then breaks play (or shows the missing-picture checker) is reported with
// its file and field, and the check exits 1. The authored assets themselves pass (see
// CommandLineTest and the AssetCheck test of ctest).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "support/RunProgram.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

/// Replaces the first match of `pattern` in `file`.
void Edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
    std::string text = Read(file);
    std::string edited = std::regex_replace(text, std::regex(pattern), replacement, std::regex_constants::format_first_only);
    ASSERT_NE(edited, text) << file << ": no " << pattern;
    Write(file, edited);
}

class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(copy);
        fs::copy(engine::AssetDatabase::DefaultAssetsRoot(), copy, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(copy); }

    testing::ProgramResult Check() const {
        return testing::RunFernmoor("--check-assets", "FERNMOOR_ASSETS_DIR='" + copy.string() + "'");
    }

    // One folder per test: ctest runs the tests of this suite side by side.
    fs::path copy = fs::path(::testing::TempDir()) /
                    ("fern-asset-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(AssetCheckTest, EveryFaultIsReportedWithItsFileAndField) {
    struct Fault {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reported;
    };
    const Fault faults[] = {
        {"a sprite a config names is deleted",
         [](const fs::path& a) { fs::remove(a / "sprites/spells/freeze-spell-icon.svg"); },
         "assets/config/spells/Freeze Spell.json: icon: sprite 'spells/freeze-spell-icon.svg' not found"},
        {"a sprite a template names is deleted",
         [](const fs::path& a) { fs::remove(a / "sprites/units/buildings/egg/nest.svg"); },
         "assets/templates/units/buildings/egg.json: children[2].components[0].sprite: sprite "
         "'units/buildings/egg/nest.svg' not found"},
        {"a sprite an animator's clip switches to is deleted",
         [](const fs::path& a) { fs::remove(a / "sprites/units/buildings/egg/body-cracked-2.svg"); },
         "assets/animators/units/egg.json: clips[2].curves[0].sprites[0].sprite: sprite "
         "'units/buildings/egg/body-cracked-2.svg' not found"},
        {"a sound a config names is deleted", [](const fs::path& a) { fs::remove(a / "audio/sfx/bite.json"); },
         "assets/config/audio/Bite Sfx.json: clip: sound 'sfx/bite.json'"},
        {"a shot config without a template",
         [](const fs::path& a) { Edit(a / "config/shots/Rock Shot.json", "\"template\": \"template:[^\"]*\"", "\"template\": \"\""); },
         "assets/config/shots/Rock Shot.json: template: required"},
        {"a shot's template file is deleted",
         [](const fs::path& a) { fs::remove(a / "templates/shots/ice-shot.json"); },
         "assets/config/shots/Ice Shot.json: template: template 'shots/ice-shot.json' not found"},
        {"the hero's template is deleted", [](const fs::path& a) { fs::remove(a / "templates/units/hero/hero.json"); },
         "assets/config/units/hero/Hero.json: template: template 'units/hero/hero.json' not found"},
        {"a template with no components",
         [](const fs::path& a) { Write(a / "templates/fx/empty.json", "{\"name\": \"Empty\"}"); },
         "assets/templates/fx/empty.json: components: the template has no components"},
        {"an island with no levels",
         [](const fs::path& a) {
             Edit(a / "config/world/islands/Frostpeak Island.json", "\"levels\": \\[[^]*\\],\\s*\"chest\"", "\"levels\": [], \"chest\"");
         },
         "assets/config/world/islands/Frostpeak Island.json: levels: an island needs at least one level"},
        {"a level whose id is not its place",
         [](const fs::path& a) { Edit(a / "config/world/levels/Level 1-2.json", "\"levelIdx\": 1", "\"levelIdx\": 4"); },
         "assets/config/world/levels/Level 1-2.json: levelId: is 1-5, but the level stands at 1-2 in the world"},
        {"a special-offer bundle's picture is deleted",
         [](const fs::path& a) { fs::remove(a / "templates/ui/shop/adventurer-bundle.json"); },
         "assets/config/metagame/shop/items/Adventurer Bundle.json: visualTemplate: template "
         "'ui/shop/adventurer-bundle.json' not found"},
        {"a special-offer unlock without its bundle",
         [](const fs::path& a) {
             Edit(a / "config/metagame/shop/unlockables/Adventurer Offer Unlock.json", ",\\s*\"specialOfferBundle\": \"[^\"]*\"", "");
         },
         "assets/config/metagame/shop/unlockables/Adventurer Offer Unlock.json: specialOfferBundle: required"},
        {"a mixer without the music switch",
         [](const fs::path& a) { Edit(a / "audio/mixer.json", "\"Music Volume\"", "\"Musik Volume\""); },
         "assets/audio/mixer.json: exposes no \"Music Volume\""},
    };
    for (const Fault& fault : faults) fault.make(copy);
    testing::ProgramResult result = Check();
    EXPECT_EQ(result.exitCode, 1) << result.output;
    for (const Fault& fault : faults)
        EXPECT_NE(result.output.find(fault.reported), std::string::npos) << fault.what << "\n" << result.output;
}

TEST_F(AssetCheckTest, ABrokenMixerFileAndAPathOutOfTheAssetsFolderAreReported) {
    Write(copy / "audio/mixer.json", "{\"groups\": [");
    Edit(copy / "config/spells/Heal Spell.json", "\"icon\": \"sprite:[^\"]*\"", "\"icon\": \"sprite:../../etc/passwd.svg\"");
    testing::ProgramResult result = Check();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("assets/audio/mixer.json: is broken"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("assets/config/spells/Heal Spell.json: icon: '../../etc/passwd.svg' must be a path "
                                 "inside the assets folder"),
              std::string::npos)
        << result.output;
}

} // namespace
} // namespace fern

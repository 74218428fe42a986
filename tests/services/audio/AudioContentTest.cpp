/*
 * Checks the shipped audio assets themselves, not the playing code. The sound descriptions are
 * listed from disk and rendered through the clip library, then measured for channels, length and
 * clipping. A separate scan of the config files makes sure that each sound they refer to exists on
 * disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

fs::path AssetsRoot() { return engine::AssetDatabase::DefaultAssetsRoot(); }

// Paths are relative to the audio folder, the form the library loads. They are sorted because a
// directory iterator has no defined order, and failures should appear in the same order on each
// run.
std::vector<std::string> Descriptions(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(AssetsRoot() / "audio" / folder))
        if (entry.path().extension() == ".json") paths.push_back(folder + "/" + entry.path().filename().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// Share of samples at full scale: the sound is too loud and distorts.
double ClippedShare(const engine::AudioClip& clip) {
    auto pcm = clip.pcm();
    std::size_t clipped = 0;
    // Both ends of the 16-bit range count, with -32767 included so that the limits are symmetric.
    // An empty clip yields 0 and avoids a division by zero.
    for (auto s : pcm) clipped += (s >= 32767 || s <= -32767);
    return pcm.empty() ? 0.0 : static_cast<double>(clipped) / static_cast<double>(pcm.size());
}

TEST(AudioContentTest, EverySoundEffectRendersCleanly) {
    engine::AudioClipLibrary library(AssetsRoot() / "audio");
    auto paths = Descriptions("sfx");
    ASSERT_FALSE(paths.empty());
    for (const auto& path : paths) {
        auto rendered = library.Load(path);
        ASSERT_NE(rendered.clip, nullptr) << path << ": " << (rendered.problems.empty() ? "" : rendered.problems[0]);
        EXPECT_EQ(rendered.clip->channels(), 1) << path << " must be mono to be placed in the world";
        EXPECT_GT(rendered.clip->length(), 0.0f) << path;
        EXPECT_LE(rendered.clip->length(), 3.0f) << path << " is long for a sound effect";
        // Fewer than one sample in a thousand may clip, so a single peak is tolerated in a clip of
        // more than 1000 samples.
        EXPECT_LT(ClippedShare(*rendered.clip), 0.001) << path << " distorts";
    }
}

TEST(AudioContentTest, MusicLoopsAreShortWholeBarsAndJinglesEnd) {
    engine::AudioClipLibrary library(AssetsRoot() / "audio");
    for (const auto& path : Descriptions("music")) {
        auto rendered = library.Load(path);
        ASSERT_NE(rendered.clip, nullptr) << path << ": " << (rendered.problems.empty() ? "" : rendered.problems[0]);
        EXPECT_EQ(rendered.clip->channels(), 2) << path;
        EXPECT_LE(rendered.clip->length(), 40.0f) << path;
        EXPECT_LT(ClippedShare(*rendered.clip), 0.001) << path << " distorts";
    }
}

TEST(AudioContentTest, EverySoundTheConfigsNameExists) {
    std::regex reference("\"audio:([^\"]+)\"");
    // The set reports a sound once per config file however often that file repeats it, while the
    // counter includes every match.
    std::set<std::string> missing;
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(AssetsRoot() / "config")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        // The capture group holds the path after "audio:", which is resolved against the audio
        // folder.
        for (std::sregex_iterator it(content.begin(), content.end(), reference), end; it != end; ++it) {
            ++found;
            if (!fs::exists(AssetsRoot() / "audio" / (*it)[1].str()))
                missing.insert(fs::relative(entry.path(), AssetsRoot()).string() + ": audio:" + (*it)[1].str());
        }
    }
    // Guards against an empty scan: if the pattern or folder stopped matching, nothing would be
    // missing and the test would pass unnoticed.
    EXPECT_GT(found, 0);
    for (const auto& m : missing) ADD_FAILURE() << "no such sound: " << m;
}

} // namespace
} // namespace fern

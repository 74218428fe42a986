#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "common/utils/WebLink.h"
#include "engine/core/Log.h"
#include "services/links/DesktopLinkOpener.h"
#include "services/links/RecordingLinkOpener.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

TEST(LinkOpenerTest, OnlyWebLinksAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"https://fernmoor.net/feedback", true},
        {"HTTP://fernmoor.net", true},
        {"http://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"mailto:team@fernmoor.net", false},
        {"https://fernmoor.net/a b", false},
        {"https://fernmoor.net/\n--x", false},
        {" https://fernmoor.net", false},
    };
    for (const auto& [url, accepted] : cases) EXPECT_EQ(IsWebLink(url), accepted) << url;
}

TEST(LinkOpenerTest, TheRecordingFormWritesOpenedLinksToTheServiceLogAndRefusesOthers) {
    const fs::path folder = fs::temp_directory_path() / ("fern-links-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    RecordingLinkOpener links;
    links.log.UseFolder(folder);
    EXPECT_TRUE(links.Open("https://fernmoor.net/feedback?from=\"map\""));
    engine::LogCapture log;
    EXPECT_FALSE(links.Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Refusing to open 'file:///etc/passwd'"));

    EXPECT_EQ(links.OpenedUrls(), std::vector<std::string>{"https://fernmoor.net/feedback?from=\"map\""});
    std::stringstream text;
    text << std::ifstream(folder / "links.jsonl").rdbuf();
    // Parsing fails on anything after the first JSON value, so this also shows that the refused
    // link added no second line.
    const nlohmann::json line = nlohmann::json::parse(text.str());
    EXPECT_EQ(line.at("what"), "open");
    EXPECT_EQ(line.at("url"), "https://fernmoor.net/feedback?from=\"map\"");
    fs::remove_all(folder);
}

// The desktop form is driven with stand-in programs, so no browser ever starts in a test.
TEST(LinkOpenerTest, TheDesktopFormReportsWhetherItsOpenerStarted) {
    engine::LogCapture log;
    EXPECT_TRUE(DesktopLinkOpener("true").Open("https://fernmoor.net"));
    EXPECT_FALSE(DesktopLinkOpener("fernmoor-no-such-opener").Open("https://fernmoor.net"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "fernmoor-no-such-opener"));
    // The program is missing here too, yet the refusal is what gets logged for this link.
    EXPECT_FALSE(DesktopLinkOpener("fernmoor-no-such-opener").Open("ftp://fernmoor.net"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Refusing to open 'ftp://fernmoor.net'"));
}

// The link reaches the opener as one argument, untouched by any shell.
TEST(LinkOpenerTest, TheDesktopFormPassesTheLinkAsOneArgument) {
    const fs::path folder = fs::temp_directory_path() / ("fern-opener-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "opener";
    const fs::path out = folder / "args";
    // Writes the argument count and then each argument, all followed by "|". The output gets its
    // final name by a rename, so the wait below cannot find a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp' && mv '"
                          << out.string() << ".tmp' '" << out.string() << "'\n";
    // A file made by a stream is not executable. The stream above is a temporary and has closed
    // the script by now, which it must before the script can run.
    fs::permissions(script, fs::perms::owner_all);
    const std::string url = "https://fernmoor.net/?q=$(touch%20x);a=1&b='2'";
    ASSERT_TRUE(DesktopLinkOpener(script.string()).Open(url));
    // The opener runs detached; wait briefly for its output.
    for (int i = 0; i < 200 && !fs::exists(out); ++i) usleep(10000);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_EQ(text.str(), "1|" + url + "|");
    fs::remove_all(folder);
}

} // namespace
} // namespace fern

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "services/remote/RemoteConfigService.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

TEST(RemoteConfigServiceTest, ValuesComeFromTheDataFolderAndABadFileLeavesNone) {
    const fs::path folder = fs::temp_directory_path() / ("fern-remote-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    RemoteConfigService remote;
    remote.Initialize(folder);
    EXPECT_FALSE(remote.IsRemoteDataReady()) << "no file: no remote values";

    std::ofstream(folder / RemoteConfigService::kFileName)
        << R"({"islands": {"version": 1, "islands": [{"islandNr": 1, "starsToUnlock": 4}]}, "motd": "hi"})";
    remote.Initialize(folder);
    ASSERT_TRUE(remote.IsRemoteDataReady());
    EXPECT_EQ(remote.Values().at("motd"), "hi");
    EXPECT_NE(remote.Values().at("islands").find("\"starsToUnlock\":4"), std::string::npos);

    // Writing a value out takes one call per level of nesting: this one overflowed the stack.
    const std::string deep = R"({"motd": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    for (const std::string& bad :
         {std::string("[1, 2"), std::string(R"({"motd": "hi", "islands": {"islands": [{"islandNr": 1}]}})"), deep}) {
        SCOPED_TRACE(bad.substr(0, 60));
        std::ofstream(folder / RemoteConfigService::kFileName) << bad;
        engine::LogCapture log;
        remote.Initialize(folder);
        EXPECT_FALSE(remote.IsRemoteDataReady());
        EXPECT_TRUE(remote.Values().empty()) << "a bad value keeps the whole file out";
        EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1);
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, RemoteConfigService::kFileName));
        EXPECT_FALSE(log.Contains(engine::Log::Level::Error, ""));
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace fern

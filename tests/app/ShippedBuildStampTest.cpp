/*
 * Reads the two build stamp strings and compares them with the running application's version and
 * the first line of the shipped content version file. A second test loads level 0 and looks for
 * the same pair in the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/ShippedGameFixture.h"
#include "content/BuildStamp.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"

namespace {

// A file that can't be opened yields an empty string rather than an error, so callers must check
// for that.
std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

class ShippedBuildStampTest : public ShippedGameFixture {
protected:
    // Being a fixture member, the capture exists before a test body loads the level, so boot
    // messages reach it.
    LogCapture log;
};

// The shipped stamp names the application's version and the content version the
// build ships with, so a release that changes either without the stamp fails here.
TEST_F(ShippedBuildStampTest, TheShippedStampNamesTheApplicationAndContentVersions) {
    std::string first;
    std::string second;
    game::BuildStamp::Read(first, second);
    EXPECT_EQ(first, engine::Application::get_version());
    EXPECT_FALSE(first.empty());
    const std::string contentVersion =
        FirstLine(std::filesystem::path(ShippedAssetsDir()) / "ContentServer" / "content_version.txt");
    // Stops here on a missing or blank file, before an empty string could be compared with the
    // stamp.
    ASSERT_FALSE(contentVersion.empty());
    EXPECT_EQ(second, contentVersion);
}

TEST_F(ShippedBuildStampTest, TheBootLogsTheShippedStamp) {
    engine::SceneManager::LoadLevel(0);
    ASSERT_NE(game::AppRoot::get_Instance(), nullptr);
    std::string first;
    std::string second;
    game::BuildStamp::Read(first, second);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Build stamp: " + first + " / " + second)) << log.Dump();
    EXPECT_FALSE(first.empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/LogType.h"
#include "main/GameRun.h"
#include "content/CachedDataFileSingleton.h"
#include "debug/ServiceSettings.h"
#include "profile/PlayerProfile.h"
#include "vromi/VromiSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDownloadLine = "content downloaded from the server: ";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path ServedFolder() { return fs::path(ShippedAssetsDir()) / "ContentServer"; }

// A phone profile whose only service is the content server's folder.
std::string WriteDevice(const fs::path& folder, const std::string& servedFolder) {
    const fs::path path = folder / "device.json";
    std::ofstream(path) << R"({"services": {"contentServer": {"folder": ")" << servedFolder << R"("}}})";
    return path.string();
}

RunResult ShortRun(const fs::path& data, const std::string& device) {
    return RunGame({"--frames", "40", "--data-dir", data.string(), "--assets", ShippedAssetsDir(), "--device", device});
}

}  // namespace

// The shipped phone's first launch brings the served content down; the next
// finds the same list and keeps what it has.
TEST(ContentServerRun, TheShippedPhoneDownloadsTheServedContentOnceAndLaterRunsKeepIt) {
    TempDataFolder data;
    LogCapture log;
    const std::string device = std::string(ShippedAssetsDir()) + "/Devices/default.json";
    const fs::path folder = fs::path(data.get_path()) / "data";

    const RunResult first = ShortRun(folder, device);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<std::string> downloads = LinesAbout(first.events, kDownloadLine);
    ASSERT_EQ(downloads.size(), 1U) << Joined(first.events);
    EXPECT_NE(downloads.front().find("version 1, 5 downloads"), std::string::npos) << downloads.front();
    for (const char* name : {"content.keys", "content.strings", "bundle.names", "bundle.deps"})
        EXPECT_EQ(ReadFile(folder / "Library" / "Data" / "en" / name), ReadFile(ServedFolder() / "1" / "en" / name))
            << name;
    const std::string savedList = ReadFile(folder / "Library" / "Data" / "bundles.list");
    EXPECT_NE(savedList.find("Sample.bundle\t1\t"), std::string::npos) << savedList;
    EXPECT_NE(savedList.find("content.keys\t1\t"), std::string::npos) << savedList;

    // The downloaded bundle sits in the asset cache under its listed version.
    const fs::path cache = folder / "Library" / "Caches" / "AssetCache";
    const fs::path cached = cache / "Sample.bundle" / "1";
    ASSERT_TRUE(fs::is_regular_file(cached));
    EXPECT_EQ(ReadFile(cached), ReadFile(ServedFolder() / "1" / "Sample.bundle"));
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(cached, stamp);
    fs::create_directories(cache / "Retired.bundle");
    std::ofstream(cache / "Retired.bundle" / "4") << "a bundle no list names";

    const RunResult second = ShortRun(folder, device);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(LinesAbout(second.events, kDownloadLine).empty()) << Joined(second.events);
    EXPECT_EQ(ReadFile(folder / "Library" / "Data" / "bundles.list"), savedList);
    // The launch's clean-up kept the listed version untouched, so nothing
    // fetches it again, and dropped what no list names.
    ASSERT_TRUE(fs::is_regular_file(cached)) << "the listed bundle was thrown away";
    EXPECT_EQ(fs::last_write_time(cached), stamp);
    EXPECT_EQ(ReadFile(cached), ReadFile(ServedFolder() / "1" / "Sample.bundle"));
    EXPECT_FALSE(fs::exists(cache / "Retired.bundle"));
}

// A relative folder is found beside the profile; its probe can halt the client.
TEST(ContentServerRun, AFolderBesideTheProfileAnswersForTheServerAndItsProbeCanHaltTheBoot) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    fs::copy(ServedFolder(), root / "served", fs::copy_options::recursive);
    std::ofstream(root / "served" / "client_probe.txt", std::ios::trunc) << "HALT";

    const RunResult result = ShortRun(root / "data", WriteDevice(root, "served"));
    EXPECT_EQ(result.code, 1) << result.err;
    EXPECT_NE(result.err.find("the content server halts this client"), std::string::npos) << result.err;
    EXPECT_TRUE(LinesAbout(result.events, kDownloadLine).empty()) << Joined(result.events);
}

TEST(ContentServerRun, AProfileFolderThatIsNoFolderIsAWarningAndNoServerIsAsked) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const RunResult result = ShortRun(root / "data", WriteDevice(root, "nowhere"));
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "contentServer.folder 'nowhere' is no folder")) << log.Dump();
    EXPECT_TRUE(LinesAbout(result.events, kDownloadLine).empty()) << Joined(result.events);
    EXPECT_FALSE(fs::exists(root / "data" / "Library" / "Data" / "bundles.list"));
}

// The first launch fetches the UI framework's settings that the server serves and the boot
// reloads the framework's settings from them; the next launch reloads from the fetched copy.
// Served settings that differ from the built-in ones (a changed default layer of the same size)
// are what the game ends up with. A server without them leaves the built-in settings, with the
// failed download named in the log, and the boot goes on.
TEST(ContentServerRun, TheBootReloadsTheFrameworkSettingsFromTheServedText) {
    enum class Served { AsShipped, Changed, Missing };
    const struct {
        const char* name;
        Served served;
        int layer;
    } cases[] = {{"served as shipped", Served::AsShipped, 8},
                 {"served with another layer", Served::Changed, 6},
                 {"not served", Served::Missing, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder data;
        LogCapture log;
        const fs::path root = data.get_path();
        fs::copy(ServedFolder(), root / "served", fs::copy_options::recursive);
        const fs::path served = root / "served" / "Text" / "Vromi" / "VromiSettings_v001.txt";
        std::string text = ReadFile(served);
        ASSERT_EQ(text, ReadFile(fs::path(ShippedAssetsDir()) / "Resources" / "Vromi" / "VromiSettings.txt"));
        if (c.served == Served::Changed) {
            const std::size_t at = text.find("DefaultLayer=8");
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string_view("DefaultLayer=8").size(), "DefaultLayer=6");
            std::ofstream(served, std::ios::binary | std::ios::trunc) << text;
        }
        if (c.served == Served::Missing) fs::remove(served);
        const std::string device = WriteDevice(root, (root / "served").string());
        const fs::path cached =
            root / "data" / "Library" / "Caches" / "Content" / "Text" / "Vromi" / "VromiSettings_v001.txt";
        const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
        for (const bool first : {true, false}) {
            SCOPED_TRACE(first ? "first launch" : "second launch");
            log.Clear();
            game::VromiSettings::ResetForTests();
            game::VromiSettings::set_DefaultLayer(1);
            const RunResult result = ShortRun(root / "data", device);
            ASSERT_EQ(result.code, 0) << result.err;
            EXPECT_EQ(game::VromiSettings::get_DefaultLayer(), c.layer);
            EXPECT_EQ(log.Contains(engine::LogType::Warning, "Text/Vromi/VromiSettings_v001.txt"),
                      c.served == Served::Missing)
                << log.Dump();
            if (c.served == Served::Missing) {
                EXPECT_FALSE(fs::exists(cached));
                EXPECT_FALSE(LinesAbout(result.events, "screen shown: title").empty()) << "the boot went on";
                continue;
            }
            EXPECT_EQ(ReadFile(cached), text);
            // The second launch reads the fetched copy and fetches nothing again.
            if (first) fs::last_write_time(cached, stamp);
            else EXPECT_EQ(fs::last_write_time(cached), stamp);
        }
        game::VromiSettings::ResetForTests();
    }
}

// The service settings ship no copy: the first launch fetches the server's,
// keeps it in the cache and reads it (its analytics threshold reaches the
// profile's sampling test); the next launch reads the kept copy and fetches
// nothing again.
TEST(ContentServerRun, TheServedServiceSettingsAreFetchedOnceAndReadFromTheCacheLater) {
    TempDataFolder data;
    LogCapture log;
    const std::string device = std::string(ShippedAssetsDir()) + "/Devices/default.json";
    const fs::path folder = fs::path(data.get_path()) / "data";
    const fs::path served = ServedFolder() / game::ServiceSettingsFile::kFileKey;
    ASSERT_TRUE(game::CachedDataFile::IsValidFile(served.string())) << "the served file needs this version's header";
    const fs::path cached = folder / "Library" / "Caches" / game::ServiceSettingsFile::kFileKey;
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
    const std::int32_t threshold = game::PlayerProfile::get_BucketThreshold();
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first launch" : "second launch");
        log.Clear();
        game::PlayerProfile::set_BucketThreshold(57);
        const RunResult result = ShortRun(folder, device);
        const std::int32_t read = game::PlayerProfile::get_BucketThreshold();
        game::PlayerProfile::set_BucketThreshold(threshold);
        ASSERT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(read, 0) << "the served threshold was not read";
        EXPECT_FALSE(log.Contains(engine::LogType::Warning, "service_settings.txt")) << log.Dump();
        ASSERT_TRUE(fs::is_regular_file(cached));
        EXPECT_EQ(ReadFile(cached), ReadFile(served));
        if (first) fs::last_write_time(cached, stamp);
        else EXPECT_EQ(fs::last_write_time(cached), stamp) << "the kept copy was fetched again";
    }
}

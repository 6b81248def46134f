/*
 * Runs the whole game inside the test process through RunGame or Launch, with command-line
 * arguments, and judges each run by its exit code, its output and error text, its event lines, the
 * captured engine log and the files it leaves. Code 0 is a run that ended well, 1 a run that
 * started and then failed, and 2 a run refused before any frame. The arguments point a run at a
 * temporary data folder and at the shipped assets, or at an altered copy of them. Some state is
 * process-wide and outlives a run, such as the app controller, the alerts, the native message
 * queue and the preferences. Tests therefore reset what would leak into the next run, and read
 * what they need from it before that reset.
 */
#include "common/ProjectPaths.h"
#include "main/GameRun.h"
#include "main/Runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/AnalyticsSpool.h"
#include "common/LogCapture.h"
#include "common/ServedContent.h"
#include "common/TempDataFolder.h"
#include "engine/AppControllerClass.h"
#include "engine/NativeMessageQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "missions/GameState.h"
#include "platform/AlertCenter.h"
#include "platform/CustomAppController.h"
#include "platform/HostReachability.h"
#include "platform/NetworkReachabilityWatcher.h"
#include "services/StoreController.h"

namespace fs = std::filesystem;

namespace {

// True when a file can be created in `folder` (and is removed again).
bool CanCreateFileIn(const fs::path& folder) {
    // The name is fixed, so a file called "probe" that is already there makes the folder count as
    // unwritable.
    const fs::path probe = folder / "probe";
    // O_EXCL makes the open fail on an existing file, so the check never opens, and then deletes,
    // a file it did not create.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    // UnwritableFolder probes the same folder twice. A probe left by the first call would make the
    // second fail with "file exists" and report a lock that is not there.
    fs::remove(probe);
    return true;
}

// A folder no file can be created in: read-only permission bits, and for a
// user they do not stop (root) the file system's immutable flag too. Unlocked
// again on destruction.
class UnwritableFolder {
public:
    // Escalates in steps: create the folder, drop its write bit, probe, and set the immutable flag
    // if a file could still be created. Neither measure is assumed to have worked. The last probe
    // decides `locked`, so a file system without the flag gives an unlocked object rather than an
    // error.
    explicit UnwritableFolder(fs::path path_) : path(std::move(path_)) {
        fs::create_directories(path);
        // Read and execute stay set, so the folder can still be listed and entered while it
        // refuses new entries. A test later checks that it is empty while it is locked.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
        if (CanCreateFileIn(path)) SetImmutable(true);
        locked = !CanCreateFileIn(path);
    }
    // The flag has to go first, because an immutable folder refuses a change of its permissions.
    // The error_code overload keeps a failure from throwing out of the destructor. Declare the
    // object after the TempDataFolder around it: locals are destroyed in reverse order, so the
    // folder is unlocked before its parent is cleared away.
    ~UnwritableFolder() {
        if (immutable) SetImmutable(false);
        std::error_code error;
        fs::permissions(path, fs::perms::owner_all, error);
    }
    // A copy going out of scope would unlock the folder while the original still counts on the
    // lock.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Tests ask this first and skip when it is false, since a folder that accepts files would make
    // their expectations meaningless.
    [[nodiscard]] bool get_locked() const { return locked; }
    [[nodiscard]] std::string get_path() const { return path.string(); }

private:
    // Reads the current flags and changes one bit, so the folder's other flags keep their values.
    // A failed open or ioctl is passed over silently, and the caller finds out by probing again.
    void SetImmutable(bool on) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            // `immutable` follows the flag on disk: it changes after a successful write of the
            // flags and at no other time, so the destructor undoes just what took effect.
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable = on;
        }
        ::close(fd);
    }

    fs::path path;
    bool immutable = false;
    // Measured once in the constructor. It is not updated if the folder's permissions change
    // later.
    bool locked = false;
};

}  // namespace

// The reference for a healthy boot: 90 frames carry a fresh profile through all 36 numbered steps
// (3 awake, 32 boot, 1 first level), and other tests here rely on that budget to reach the menu.
TEST(Runner, BootsToTheMenu) {
    TempDataFolder data;
    LogCapture log;
    const RunResult result =
        RunGame({"--frames", "90", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("loading scene 'Boot'"), std::string::npos) << result.out;
    // The boot's 32 steps follow the awake step's 3 on the step timer, then the first level loads.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Boot step 3 'awake: managers'")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Boot step 35 'boot done'")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Boot step 36 'first level loaded'")) << log.Dump();
    // The newline belongs to the match: the mode has to end the line, unlike the "application mode
    // 2 (booting)" that a failed boot prints.
    EXPECT_NE(result.out.find("application mode 4\n"), std::string::npos) << result.out;
    // The shipped game data loads during the boot, without a logged error.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Game data: 3 wallet items, 22 store items, 4 weapons")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "17 missions, 4 locations, 15 animals, 1 experiments")) << log.Dump();
    // The boot scene's probe lives until the first level replaces the boot scene.
    for (const char* message : {"Awake", "OnEnable", "Start", "first Update", "OnDestroy"})
        EXPECT_TRUE(log.Contains(engine::LogType::Log, message)) << message << "\n" << log.Dump();
    EXPECT_TRUE(fs::exists(fs::path(data.get_path()) / "Documents" / "save.dat"));
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
    // Warnings count as failures too, so a new warning logged during a normal boot breaks this
    // test.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

// The locations' state and its charge clock end with the run, as with the process: a second
// run in this process reads them from its save and starts the clock afresh (a clock left
// ticking from the run before charged the next run's special missions early).
TEST(Runner, ARunLeavesNoLocationStateOrChargeClockForTheNext) {
    // Ten frames simulate 0.167 s, so 150 are 2.5 s. The menu is reached within 90 frames, or 1.5
    // s, which leaves about a second in which the clock could have ticked before the run ends.
    TempDataFolder data;
    LogCapture log;
    const RunResult result =
        RunGame({"--frames", "150", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;
    // Both values are read after RunGame has returned, through the process-wide instance, which is
    // the one a second run would meet.
    EXPECT_FALSE(game::GameState::get_Instance().get_HasTable());
    EXPECT_EQ(game::GameState::get_Instance().get_ChargedSeconds(), 0);
}

TEST(Runner, ABootThatFailsEndsTheRunWithCodeOne) {
    TempDataFolder data;
    LogCapture log;
    // The shipped assets without the root prefab the boot instantiates.
    const fs::path assets = fs::path(data.get_path()) / "assets";
    // The assets are copied so that the shipped folder, which the other tests read, stays as it
    // is.
    fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
    fs::remove(assets / "Resources" / "AppRootPrefab.prefab.json");
    // The budget is far more than a boot needs, so a run that went on after the failure would
    // print "frames 600", which is checked for below.
    const RunResult result = RunGame({"--frames", "600", "--data-dir", data.get_path(), "--assets", assets.string()});
    EXPECT_EQ(result.code, 1);
    // The step as the event log numbers and names it.
    EXPECT_NE(result.err.find("the boot failed at step 21 'start-up objects'"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("] boot step 21 'start-up objects'\n"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("AppRootPrefab"), std::string::npos) << result.err;
    // It ended with the failure, long before the frame budget, as a session does.
    EXPECT_EQ(result.out.find("frames 600"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("application mode 2 (booting)"), std::string::npos) << result.out;
}

// The shipped start-up requirements ask for the free-disk check: a device with
// less than 200 MB free stops the boot at it, the phone with its alert left
// open, the desktop with its alert closed at once (which quits the game); both
// end the run with code 1. A device with room boots on.
TEST(Runner, TooLittleFreeDiskStopsTheBootOnThePhoneAndTheDesktop) {
    // The pairs sit on both sides of the limit: 199 * 1048576 is 208,666,624 bytes and stops the
    // boot, while 200 * 1048576 is 209,715,200 and passes. Exactly 200 MB is therefore enough.
    const struct {
        const char* profile;
        std::uint64_t freeBytes;
        int code;
    } cases[] = {{"default.json", 199 * 1048576ULL, 1},
                 {"desktop.json", 199 * 1048576ULL, 1},
                 {"default.json", 200 * 1048576ULL, 0},
                 {"desktop.json", 200 * 1048576ULL, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " with " + std::to_string(c.freeBytes) + " bytes free");
        TempDataFolder data;
        LogCapture log;
        // Starts from the shipped profile and overrides single values, so the free space is the
        // one device fact that differs between the cases of a profile.
        std::ifstream in(fs::path(ShippedAssetsDir()) / "Devices" / c.profile);
        nlohmann::json profile = nlohmann::json::parse(in);
        profile["disk"]["free"] = c.freeBytes;
        // The copy keeps the shipped content server, whose folder the shipped profile names relative to itself:
        // in asset-bundle mode the boot waits for its catalogue before step 9.
        profile["services"]["contentServer"]["folder"] = (fs::path(ShippedAssetsDir()) / "ContentServer").string();
        // The profile is written beside the run's data folder, which is the "data" subfolder, so
        // the run does not find it among its own files.
        const fs::path device = fs::path(data.get_path()) / "device.json";
        std::ofstream(device) << profile.dump();
        // Thirty frames are enough to get to step 9. The passing cases need not finish the boot,
        // since a run that uses up its budget ends with code 0 wherever the boot stands.
        const RunResult result = RunGame({"--frames", "30", "--data-dir", (fs::path(data.get_path()) / "data").string(),
                                          "--assets", ShippedAssetsDir(), "--device", device.string()});
        // The controller's state outlives RunGame, so it is cleared before the next case starts.
        platform::CustomAppController::Reset();
        EXPECT_EQ(result.code, c.code) << result.err;
        const bool stopped =
            result.err.find("the boot stopped at step 9 'start-up requirements': free disk space below the requirement") !=
            std::string::npos;
        // Compared as an equality so that both directions are tested: the message has to appear
        // with code 1 and has to be absent with code 0.
        EXPECT_EQ(stopped, c.code == 1) << result.err;
    }
}

TEST(Runner, TheStartUpIsOneNumberedListOfStepsNamedForWhatTheyDo) {
    TempDataFolder data;
    LogCapture log;
    const RunResult result = RunGame({"--frames", "90", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    platform::CustomAppController::Reset();
    ASSERT_EQ(result.code, 0) << result.err;
    std::vector<std::string> names;
    for (const std::string& line : result.events) {
        // Event lines carry a prefix that ends in "]". From a line ending in "] boot step 13 'game
        // data'" the rest kept is "13 'game data'". Lines about anything else are skipped.
        const std::size_t at = line.find("] boot step ");
        if (at == std::string::npos) continue;
        const std::string step = line.substr(at + std::string("] boot step ").size());
        SCOPED_TRACE(step);
        // Each step once, in order: the awake step's marks, the boot's steps, the first level.
        EXPECT_TRUE(step.starts_with(std::to_string(names.size() + 1) + " '"));
        // Takes the text between the first and the last quote. In "13 'game data'" these are at 3
        // and 13, so 13 - 3 - 1 = 9 characters are taken from position 4. Searching for the last
        // quote from the end lets a name contain an apostrophe.
        const std::string name = step.substr(step.find('\'') + 1, step.rfind('\'') - step.find('\'') - 1);
        EXPECT_EQ(name.find_first_of("0123456789"), std::string::npos) << "a name carries no number of its own";
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0);
        // Added after the checks, so the duplicate count looks at earlier steps alone and size() +
        // 1 is the number the current step must carry: with 12 names held, it must be 13.
        names.push_back(name);
    }
    // Has to be an ASSERT, because the lines below index up to 35 and would read past the end of a
    // shorter list. Indices are one less than step numbers, so names[12] is step 13.
    ASSERT_EQ(names.size(), 36u) << result.out;
    EXPECT_EQ(names[2], "awake: managers");
    EXPECT_EQ(names[12], "game data");
    EXPECT_EQ(names[35], "first level loaded");
}

namespace {

// The one alert left open is the quit alert in the shipped English texts; the alerts are closed after.
void ExpectOnlyTheQuitAlertInEnglish() {
    // The list is taken before the reset, and the reset comes before the checks, so a failed check
    // cannot leave alerts open for the next case. The ASSERT returns from this helper and not from
    // the test that called it.
    const std::vector<platform::AlertCenter::Alert> alerts = platform::AlertCenter::get_open();
    platform::AlertCenter::Reset();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Cannot Continue");
    EXPECT_EQ(alerts[0].message, "The game cannot start right now. Quit, then start the game again.");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"Quit"});
}

}  // namespace

TEST(Runner, AGameDataTableTheGameNeedsThatIsEmptyOrDamagedFailsTheBootWithCodeOne) {
    // Well-formed XML without a single record, so the document parses and the failure comes from
    // the table being empty.
    const std::string noMissions =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MissionDefinition>\n</MissionDefinition>\n";
    // Each case damages one game data file in a fresh copy of the assets and names the two
    // messages expected for it: the table in the error text and the finding in the log.
    struct Case {
        const char* name;
        const char* file;  // below the game data folder
        std::string document;
        const char* table;  // the table the boot names
        const char* logged;  // what the log says of the document
        bool contentStore;  // false: the content index does not read, so the store and its texts never come
    };
    // The expected offset counts bytes from the start of the document, from zero. The first two
    // lines take 39 and 20 bytes with their newlines, and
    // "<Record><id>forest_deer_hunt</id><titleKey>caf" takes 46 more, so 0xE9 stands at 105. In
    // UTF-8 that byte must be followed by continuation bytes, and "<" is not one. Editing the text
    // before it moves the number.
    const Case cases[] = {
        {"no missions", "Missions.xml", noMissions, "Missions", "Game data table 'Missions' is empty", true},
        {"no missions, and no content store for the alert's texts", "Missions.xml", noMissions, "Missions",
         "Game data table 'Missions' is empty", false},
        {"missions with a byte that is not UTF-8", "Missions.xml",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MissionDefinition>\n<Record><id>forest_deer_hunt</id>"
         "<titleKey>caf\xE9</titleKey></Record>\n</MissionDefinition>\n",
         "Missions", "GameData/Missions: the byte 0xE9 at line 3, offset 105 is not UTF-8", true},
        // Without a mission location no mission is ever offered.
        {"no mission locations", "MissionLocations.xml",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MissionLocationDefinition>\n</MissionLocationDefinition>\n",
         "LocationRecords", "Game data table 'LocationRecords' is empty", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder data;
        LogCapture log;
        // Alerts left open by an earlier test would otherwise be counted with this run's single
        // alert.
        platform::AlertCenter::Reset();
        const fs::path assets = fs::path(data.get_path()) / "assets";
        fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
        // Binary mode writes the bad byte unchanged. The unnamed stream closes at the end of the
        // statement, so the file is complete before anything reads it.
        std::ofstream(assets / "Resources" / "GameData" / c.file, std::ios::binary | std::ios::trunc) << c.document;
        // Has to follow the edit above, so that the served content is built from the altered table
        // and not from the shipped one.
        RebuildServedContent(assets);
        // Done after the rebuild, so the damage is the last change made to the index before the
        // run. The quit alert must still show its English texts without the store.
        if (!c.contentStore)
            std::ofstream(assets / "StreamingAssets" / "Content" / "en" / "content.keys", std::ios::trunc) << "damaged";
        const RunResult result = RunGame({"--frames", "600", "--data-dir", data.get_path(), "--assets", assets.string()});
        platform::CustomAppController::Reset();
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(std::string("the boot failed at step 13 'game data': the game cannot run without ") +
                                  c.table),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged)) << log.Dump();
        // The store's error must appear in the case that damages the index and in no other, so a
        // table problem is not mistaken for a store problem.
        EXPECT_EQ(log.Contains(engine::LogType::Error, "the content store failed to initialise"), !c.contentStore)
            << log.Dump();
        // The menu never came: the run ended at the failed step.
        EXPECT_EQ(result.out.find("screen shown: title"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("application mode 2 (booting)"), std::string::npos) << result.out;
        // Its alert, left open, reads the shipped texts.
        ExpectOnlyTheQuitAlertInEnglish();
    }
}

TEST(Runner, StopsAtTheFrameBudget) {
    TempDataFolder data;
    LogCapture log;
    const RunResult result = RunGame({"--frames", "10", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;
    // Ten frames of a sixtieth of a second are 0.1667 s, printed with three decimals as 0.167.
    EXPECT_NE(result.out.find("frames 10, simulated 0.167 s"), std::string::npos) << result.out;
    // Reaching the budget ends the run without the game itself quitting, so no such line is
    // logged.
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "quitting"));
}

// Covers what is wrong before a game can start: arguments, assets, device profile and input
// script. Each must give code 2 and a message naming the culprit, as opposed to code 1 for a game
// that started and failed.
TEST(Runner, SetupErrorsExitWithCodeTwo) {
    TempDataFolder data;
    LogCapture log;
    const fs::path badDevice = fs::path(data.get_path()) / "bad-device.json";
    std::ofstream(badDevice) << "{ not json";
    const fs::path emptyAssets = fs::path(data.get_path()) / "empty-assets";
    fs::create_directories(emptyAssets);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    // "/proc/self/mem" stands for a file that exists and opens but cannot be read: a read at its
    // start asks for address zero, which is not mapped, and fails. The missing and the malformed
    // device take different paths.
    const Case cases[] = {
        {"unknown flag", {"--bogus"}, "unknown argument"},
        {"missing assets", {"--assets", "/nonexistent/assets"}, "assets folder not found"},
        {"assets without build settings", {"--assets", emptyAssets.string()}, "BuildSettings.json"},
        {"malformed device", {"--assets", ShippedAssetsDir(), "--device", badDevice.string()}, "bad-device.json"},
        {"missing device", {"--assets", ShippedAssetsDir(), "--device", "/nonexistent/device.json"}, "device.json"},
        {"missing input", {"--assets", ShippedAssetsDir(), "--input", "/nonexistent/touches.json"}, "input script"},
        {"bad log level", {"--assets", ShippedAssetsDir(), "--log-level", "loud"}, "--log-level"},
        {"unreadable device",
         {"--assets", ShippedAssetsDir(), "--device", "/proc/self/mem"},
         "device profile '/proc/self/mem'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // The shared arguments go after the case's own, so the faulty one is met first.
        args.insert(args.end(), {"--data-dir", data.get_path()});
        const RunResult result = RunGame(args);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST(Runner, TheProcessEntryCreatesOnlyTheDelegateClassItKnows) {
    TempDataFolder data;
    LogCapture log;
    // The class name is process-wide, so the name in force is kept here and put back below.
    const std::string named = engine::AppControllerClass::get_Name();
    engine::AppControllerClass::set_Name("UnityAppController");
    const RunResult refused = RunGame({"--assets", ShippedAssetsDir(), "--frames", "1", "--data-dir", data.get_path()});
    // Restored straight after the run and before any check, so a failing expectation cannot leave
    // the wrong name for later tests.
    engine::AppControllerClass::set_Name(named);
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("no application delegate class 'UnityAppController'"), std::string::npos) << refused.err;

    // Repeats the same arguments with the name restored. Its success shows that the class name
    // alone caused the refusal.
    const RunResult launched = RunGame({"--assets", ShippedAssetsDir(), "--frames", "1", "--data-dir", data.get_path()});
    EXPECT_EQ(launched.code, 0) << launched.err;
}

// The data folder may be created only once the arguments, assets, device and input script have
// been accepted. Moving its creation ahead of one of those checks breaks this test.
TEST(Runner, ARefusedRunLeavesNoDataFolder) {
    TempDataFolder scratch;
    LogCapture log;
    const fs::path root = scratch.get_path();
    std::ofstream(root / "bad-device.json") << "{ not json";
    // Valid JSON whose event has nothing but a frame, so the refusal comes from the script's
    // content and not from the parser.
    std::ofstream(root / "bad-touches.json") << R"({"events": [{"frame": 0}]})";
    const fs::path noScenes = root / "no-scenes";
    fs::create_directories(noScenes);
    // These settings read without error, so the run gets as far as looking for a first scene and
    // finds the list empty.
    std::ofstream(noScenes / "BuildSettings.json") << R"({"productName": "P", "version": "1", "scenes": []})";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const std::string assets = ShippedAssetsDir();
    const Case cases[] = {
        {"missing input", {"--assets", assets, "--input", (root / "none.json").string()}, "input script not found"},
        {"malformed input", {"--assets", assets, "--input", (root / "bad-touches.json").string()}, "bad-touches.json"},
        {"missing device", {"--assets", assets, "--device", (root / "none.json").string()}, "none.json"},
        {"malformed device", {"--assets", assets, "--device", (root / "bad-device.json").string()}, "bad-device.json"},
        {"no scene", {"--assets", noScenes.string()}, "the build settings name no scene"},
        {"launch URL of no action kind", {"--assets", assets, "--open-url", "marksman://action/kind=Bogus"},
         "names no action kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test never creates this folder itself, so its existence after a run can only come
        // from that run. The cases share the path, and a folder made by one would show up in the
        // later ones too.
        const fs::path data = root / "data";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "1", "--data-dir", data.string()});
        const RunResult result = RunGame(args);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(data)) << "the refused run made " << data;
    }
}

TEST(Runner, AnArgumentItCannotTakePrintsTheProblemAndTheUsage) {
    TempDataFolder data;
    LogCapture log;
    // The log level is tried in both spellings, as a separate argument and joined with "=", and
    // both must give the same message.
    const struct {
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {{"--help=1"}, "game: --help takes no value\n"},
        {{"--log-level", "loud"}, "game: --log-level expects debug, info, warning, error or off, got 'loud'\n"},
        {{"--log-level=verbose"}, "game: --log-level expects debug, info, warning, error or off, got 'verbose'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "1", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
        const RunResult result = RunGame(args);
        EXPECT_EQ(result.code, 2);
        // The problem has to be the first thing printed, ahead of the usage text, where it would
        // be hard to find.
        EXPECT_TRUE(result.err.starts_with(c.problem)) << result.err;
        EXPECT_NE(result.err.find("\nUsage: game [options]\n"), std::string::npos) << result.err;
        // Runs that get under way end with a summary line such as "frames 10", so the absence of
        // the word shows that the game loop was not entered. The usage goes to the error text, so
        // its wording does not disturb the check.
        EXPECT_EQ(result.out.find("frames"), std::string::npos) << result.out;  // nothing ran
    }
}

TEST(Runner, ADataFolderThatCannotBeWrittenIsRefusedBeforeTheGameRuns) {
    TempDataFolder data;
    LogCapture log;
    const fs::path file = fs::path(data.get_path()) / "a-file";
    std::ofstream(file) << "x";
    // Declared after `data`, so it is destroyed first and the folder can be deleted again with the
    // rest.
    const UnwritableFolder locked(fs::path(data.get_path()) / "locked");
    if (!locked.get_locked()) GTEST_SKIP() << "no folder here refuses new files";

    struct Case {
        const char* name;
        std::string folder;
        const char* message;
    };
    const Case cases[] = {
        {"a file", file.string(), "cannot create the data folder "},
        {"read-only", locked.get_path(), "cannot write in the data folder "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunGame({"--frames", "1", "--data-dir", c.folder, "--assets", ShippedAssetsDir()});
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(c.message + c.folder), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("frames"), std::string::npos) << result.out;  // nothing ran
    }
    // The refused run has to leave nothing behind, not even a file it made to test the folder.
    EXPECT_TRUE(fs::is_empty(locked.get_path()));
}

TEST(Runner, ADataFolderWhoseSavesCannotBeWrittenIsRefusedBeforeTheGameRuns) {
    struct Case {
        const char* folder;  // in the data folder
        const char* message;
    };
    // "Library" expects the same message as "Library/Preferences": with the parent locked neither
    // subfolder can be made, and the preferences are what gets reported. Locking
    // "Library/Keychain" leaves its parent writable, so the preferences pass and the save key is
    // reported.
    const Case cases[] = {
        {"Documents", "cannot write the saves in "},
        {"Library", "cannot write the preferences in "},
        {"Library/Preferences", "cannot write the preferences in "},
        {"Library/Keychain", "cannot write the save key in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        TempDataFolder data;
        LogCapture log;
        const fs::path folder = fs::path(data.get_path()) / c.folder;
        const UnwritableFolder locked(folder);
        // Skipping returns from the whole test, so the remaining cases and the check with a file
        // below do not run either.
        if (!locked.get_locked()) GTEST_SKIP() << "no folder here refuses new files";
        const RunResult result = RunGame({"--frames", "1", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(c.message + folder.string() + ": "), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("frames"), std::string::npos) << result.out;  // nothing ran
    }
    // A save folder that is a file cannot be written either.
    TempDataFolder data;
    LogCapture log;
    const fs::path file = fs::path(data.get_path()) / "Documents";
    std::ofstream(file) << "x";
    const RunResult result = RunGame({"--frames", "1", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("cannot write the saves in " + file.string() + ": it is not a folder"), std::string::npos)
        << result.err;
}

TEST(Runner, AFirstSceneThatFailsToLoadExitsWithCodeOne) {
    TempDataFolder data;
    LogCapture log;
    const fs::path assets = fs::path(data.get_path()) / "assets";
    fs::create_directories(assets / "Scenes");
    std::ofstream(assets / "BuildSettings.json") << R"({"productName": "P", "version": "1", "scenes": ["Bad"]})";
    // The file is valid JSON, but "components" is a number, so it is the scene loader that rejects
    // it.
    std::ofstream(assets / "Scenes" / "Bad.json") << R"({"objects": [{"name": "x", "components": 3}]})";
    // The device profile is named explicitly because this hand-made assets folder has no "Devices"
    // folder to take a default from.
    const RunResult result = RunGame({"--data-dir", data.get_path(), "--assets", assets.string(), "--device",
                                      std::string(ShippedAssetsDir()) + "/Devices/default.json"});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("Bad.json"), std::string::npos) << result.err;
    // No frame was simulated, yet the summary is still printed: a scene that fails to load ends
    // the run in the usual way.
    EXPECT_NE(result.out.find("frames 0"), std::string::npos) << result.out;
}

// What the writes keep beside their files for reuse goes with a clean run.
TEST(Runner, ACleanRunLeavesNoTemporaryFileInTheDataFolder) {
    TempDataFolder data;
    LogCapture log;
    // No frame budget is given: the autoplay brings the run to its end, with several saves on the
    // way.
    const RunResult result = RunGame({"--autoplay", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;
    ASSERT_GT(LinesAbout(result.events, "profile saved").size(), 1u) << "the keychain was written more than once";
    std::vector<std::string> temporaries;
    for (const auto& entry : fs::recursive_directory_iterator(data.get_path()))
        if (entry.is_regular_file() && entry.path().filename().string().find(".tmp") != std::string::npos)
            temporaries.push_back(entry.path().string());
    // Comparing with an empty list, rather than testing for emptiness, prints the leftover paths
    // when the test fails.
    EXPECT_EQ(temporaries, std::vector<std::string>{});
}

// A first level that does not load leaves the game nothing to show: the boot
// fails there, for a new player as for one coming back.
TEST(Runner, AFirstLevelThatDoesNotLoadFailsTheBootWithCodeOne) {
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "a returning profile" : "a fresh profile");
        TempDataFolder data;
        LogCapture log;
        // The earlier run uses the intact shipped assets and the same data folder, so the second
        // run finds a finished profile there. The level is damaged afterwards.
        if (returning) {
            ASSERT_EQ(Launch({"--frames", "90", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()}).code, 0);
        }
        const fs::path assets = fs::path(data.get_path()) / "assets";
        fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
        // Every other asset stays intact, so the 35 steps before the first level pass and the
        // failure falls on step 36.
        std::ofstream(assets / "Scenes" / "Forest.json", std::ios::trunc) << R"({"objects": [{"name": "x", "components": 3}]})";
        const RunResult result = Launch({"--autoplay", "--data-dir", data.get_path(), "--assets", assets.string()});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find("game: the boot failed at step 36 'first level loaded': The level 'Forest' of "
                                  "location 'forest' did not load."),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(result.out.find("screen shown: title"), std::string::npos) << result.out;
    }
}

// A run none of whose saves could be written ends as a failure that says so.
TEST(Runner, ARunWhoseSavesAllFailEndsWithCodeOne) {
    TempDataFolder data;
    LogCapture log;
    // A folder where each save file's temporary goes makes every write of it fail.
    for (const char* name : {"save.dat", "save.dat.a"})
        fs::create_directories(fs::path(data.get_path()) / "Documents" / (std::string(name) + ".tmp-write") / "blocker");
    // The folders made above stand at "save.dat.tmp-write" and "save.dat.a.tmp-write". A folder
    // cannot be opened for writing as a file, and the "blocker" inside keeps it from being removed
    // as an empty one. The autoplay then plays on while each save fails.
    const RunResult result = RunGame({"--autoplay", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    EXPECT_EQ(result.code, 1);
    // The message is matched in two pieces because the number of saves between them depends on the
    // run.
    EXPECT_NE(result.err.find("saves was written; its progress is not kept\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("game: none of the run's "), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(fs::path(data.get_path()) / "Documents" / "save.dat"));
}

TEST(Runner, HelpPrintsUsageAndSucceeds) {
    // Needs neither a data folder nor assets. The usage asked for goes to the output with code 0,
    // while the usage shown after a bad argument goes to the error text with code 2.
    const RunResult result = RunGame({"--help"});
    EXPECT_EQ(result.code, 0);
    EXPECT_NE(result.out.find("--autoplay"), std::string::npos);
}

TEST(Runner, PreferencesSurviveInTheDataFolder) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const std::vector<std::string> args = {"--frames", "3", "--data-dir", root.string(), "--assets",
                                           ShippedAssetsDir()};
    // Counts over everything captured since the test began, so the second run's share is the
    // difference between two calls. The comparison yields 0 or 1, which is added per message.
    const auto storeStarts = [&log] {
        int starts = 0;
        for (const engine::LogMessage& message : log.Messages())
            starts += message.message.find("Content store: the content index for 'en' is read") != std::string::npos;
        return starts;
    };
    // The first run of a version records it in the preferences.
    ASSERT_EQ(RunGame(args).code, 0);
    // Its store starts, and reads the index again once the content check has downloaded it.
    const int firstRunStarts = storeStarts();
    EXPECT_EQ(firstRunStarts, 2) << log.Dump();
    ASSERT_TRUE(fs::is_regular_file(root / "Library" / "Preferences" / "playerprefs.json"));
    // The run shares this process, so the values in memory could hide a file that was never
    // written. Reloading makes the checks below read what is on disk.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("ContentStore.CachedVersion"), "1.0.0");
    // A value the game does not set itself. It must still be 1 after the second run, which shows
    // that a run keeps the entries it finds.
    engine::PlayerPrefs::SetInt("runs", 1);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();  // the second run reads the file, as a new process would

    // A run that does not find the version recorded deletes the downloaded content as
    // another version's: the second run reads the preferences and keeps it.
    const fs::path downloaded = root / "Library" / "Data" / "downloaded.txt";
    fs::create_directories(downloaded.parent_path());
    std::ofstream(downloaded) << "content";
    ASSERT_EQ(RunGame(args).code, 0);
    EXPECT_TRUE(fs::exists(downloaded));
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("ContentStore.CachedVersion"), "1.0.0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("runs", 0), 1);
    // Each run starts its own content store; the second finds the content kept and reads the index once.
    EXPECT_EQ(storeStarts() - firstRunStarts, 1) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(Runner, PrintsTheDeviceFactsAndKeepsTheLaunchNotification) {
    TempDataFolder data;
    LogCapture log;
    // A link without an action is reported in the error text and the run goes on, whereas a link
    // naming an unknown action kind is refused with code 2 in another test.
    const RunResult result = RunGame({"--frames", "2", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir(),
                                      "--notification-id", "77", "--open-url", "marksman://x"});
    ASSERT_EQ(result.code, 0) << result.err;
    for (const char* line : {"\ndevice model: ", "\ndevice generation: ", "\ndevice OS: iPhone OS",
                             "\ndevice language: English\n", "\nTrusted clock: "})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    // The machine's figures (free disk, wall time) go beside the engine's log, not into the event log.
    EXPECT_EQ(result.out.find("free disk"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("wall "), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("device free disk: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\nwall "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("game: --open-url 'marksman://x' carries no action"), std::string::npos) << result.err;
    // Read after the run but before the reset below, since the id is held by the controller and
    // not by the result.
    EXPECT_EQ(platform::CustomAppController::GetLaunchOrResumeMessageId(), 77);
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);  // drained each frame
    platform::CustomAppController::Reset();
}

TEST(Runner, ARunLeavesNoNativeWorkOrMessageBehind) {
    TempDataFolder data;
    LogCapture log;
    // The second pass shows that what the first run started and stopped can be started and stopped
    // again in the same process.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // What is posted before the run reaches the game between its frames.
        auto deliveredAtFrame = std::make_shared<std::optional<int>>();
        // The callback shares ownership of the slot, so it can write to it whenever it is
        // delivered. The optional tells "never delivered" from "delivered at frame 0", and an
        // empty one compares unequal to 1 below, so the check fails instead of reading nothing.
        engine::NativeMessageQueue::PostCallback(
            [deliveredAtFrame] { *deliveredAtFrame = engine::Time::get_frameCount(); });
        ASSERT_EQ(RunGame({"--frames", "2", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()}).code, 0);
        EXPECT_EQ(*deliveredAtFrame, 1);
        // The boot starts the reachability handler; its reading must not outlive the run.
        EXPECT_FALSE(platform::ReachabilityHandler::get_isStarted());
        // Comes before the count, so that a message from handler work still under way would be
        // seen in it.
        platform::ReachabilityHandler::Wait();
        EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
    }
    platform::CustomAppController::Reset();
}

namespace {
// The watcher takes a plain function pointer, which can carry no state, so the count has to live
// outside the function.
int watcherReports = 0;
void CountWatcherReport(std::int32_t) { ++watcherReports; }
}  // namespace

TEST(Runner, TheInternetWatcherRunsFromTheStartAndKeepsACallbackInstalledEarlier) {
    // Starts without a watcher, so that finding one after the run proves the run created it.
    platform::VromNetworkingReachability::Reset();
    TempDataFolder data;
    const std::vector<std::string> args = {"--frames", "2", "--data-dir", data.get_path(), "--assets",
                                           ShippedAssetsDir()};
    ASSERT_EQ(RunGame(args).code, 0);
    EXPECT_TRUE(platform::VromNetworkingReachability::get_exists());
    EXPECT_EQ(platform::VromNetworkingReachability::GetStatus(), platform::VromNetworkingReachability::kReachableViaWiFi)
        << "the first reading reaches the main thread during the run";

    // Set to zero before the callback is installed, so the count covers the whole second run and
    // the change reported by hand after it. Together they must give exactly one report.
    watcherReports = 0;
    platform::VromNetworkingReachability::SetCallback(&CountWatcherReport);
    ASSERT_EQ(RunGame(args).code, 0);
    platform::VromNetworkingReachability::FlagsChanged(platform::ReachabilityFlags::Reachable);
    EXPECT_EQ(watcherReports, 1) << "a later run keeps the callback";
    // Also drops the callback, which would otherwise go on counting in later tests.
    platform::VromNetworkingReachability::Reset();
    platform::CustomAppController::Reset();
}

// The store's product list points into the run's game data, which the run's end frees.
TEST(Runner, TheStoreEndsWithTheRunsGameData) {
    TempDataFolder data;
    LogCapture log;
    const RunResult result = RunGame({"--frames", "90", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;
    // Without this check the test would pass for a run that never got as far as starting the
    // store.
    ASSERT_NE(result.out.find("application mode 4\n"), std::string::npos) << "booted to the menu, the store started\n"
                                                                         << result.out;
    EXPECT_FALSE(game::StoreController::get_Exists());
    platform::CustomAppController::Reset();
}

// Every file of the folder whose text holds the needle.
static std::vector<std::string> FilesHolding(const fs::path& folder, const std::string& needle) {
    // Reads each file whole and in binary, so a match cannot be missed across a chunk border or
    // changed by newline conversion. A file that cannot be opened reads as empty and does not
    // match. The paths are returned, rather than a count, so a failed expectation names the files.
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find(needle) != std::string::npos) found.push_back(entry.path().string());
    }
    return found;
}

TEST(Runner, ARunEndsAsASessionDoesSoTheNextLaunchReportsNoCrash) {
    TempDataFolder data;
    const std::vector<std::string> args = {"--frames", "30", "--data-dir", data.get_path(), "--assets",
                                           ShippedAssetsDir()};
    // Two runs are needed: a session that did not end properly could be reported only by the
    // launch after it.
    for (int run = 0; run < 2; ++run) {
        ResetAnalyticsServices();  // as a new process finds them
        const RunResult result = RunGame(args);
        ASSERT_EQ(result.code, 0) << result.err;
        platform::CustomAppController::Reset();
    }
    ResetAnalyticsServices();
    // Guards the check below: if nothing had been recorded at all, the absence of "APP_CRASH"
    // would prove nothing.
    EXPECT_FALSE(FilesHolding(data.get_path(), "APP_START").empty()) << "the sessions were recorded";
    EXPECT_EQ(FilesHolding(data.get_path(), "APP_CRASH"), std::vector<std::string>{});
}

namespace {

// Passing an error_code makes a missing data folder give an empty list instead of an exception,
// and the caller then reports it as "0 log files".
std::vector<fs::path> LogFiles(const std::string& data) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(data, error))
        if (entry.path().filename().string().starts_with("Log_")) files.push_back(entry.path());
    return files;
}

// The text of the run's one log file in `data` ("" and a failure when there is not one).
std::string LogFileText(const std::string& data) {
    const std::vector<fs::path> files = LogFiles(data);
    // The added failure matters because one caller expects an empty text: without it, a missing
    // log file would look the same as an empty one.
    if (files.size() != 1) {
        ADD_FAILURE() << files.size() << " log files in " << data;
        return {};
    }
    std::ifstream in(files.front());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Runner, TheLogLevelSetsTheLogFileAsWellAsTheConsoleAndAQuietRunLeavesAnEmptyFile) {
    // One capture serves both runs, and the checks read the log files instead, each from its own
    // data folder.
    LogCapture log;
    {
        TempDataFolder quiet;
        const RunResult result = RunGame({"--frames", "70", "--data-dir", quiet.get_path(), "--assets",
                                          ShippedAssetsDir(), "--log-level", "error"});
        ASSERT_EQ(result.code, 0) << result.err;
        // The file is opened when logging starts, so a run without errors leaves it empty.
        EXPECT_EQ(LogFileText(quiet.get_path()), "");
    }
    TempDataFolder data;
    const RunResult result = RunGame({"--frames", "70", "--data-dir", data.get_path(), "--assets",
                                      ShippedAssetsDir(), "--log-level", "debug"});
    ASSERT_EQ(result.code, 0) << result.err;
    // Counterpart of the quiet run: with the same 70 frames, the lowest level brings the boot
    // lines into the file, so the empty file above is due to the level.
    const std::string text = LogFileText(data.get_path());
    // The engine's own info lines reach the file, not only the console.
    EXPECT_NE(text.find("Boot step 1 'awake: begin'"), std::string::npos) << text;
}

TEST(Runner, TheLogFileNamesTheDataFolderFilesAsTheConsoleDoes) {
    TempDataFolder data;
    LogCapture log;
    fs::create_directories(fs::path(data.get_path()) / "Documents");
    // A save that cannot be read makes the run mention the file in its log, yet the run still has
    // to end with code 0.
    std::ofstream(fs::path(data.get_path()) / "Documents" / "save.dat") << "not a save";
    const RunResult result = RunGame({"--frames", "30", "--data-dir", data.get_path(), "--assets",
                                      ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::string text = LogFileText(data.get_path());
    EXPECT_NE(text.find("'Documents/save.dat'"), std::string::npos) << text;
    // The file may name paths relative to the data folder alone. The full temporary path must not
    // appear in any line.
    EXPECT_EQ(text.find(data.get_path()), std::string::npos) << text;
}

TEST(Runner, AnAssetsFolderThatCannotBeReadIsSaidToBeUnreadable) {
    TempDataFolder data;
    LogCapture log;
    const fs::path assets = fs::path(data.get_path()) / "assets";
    fs::create_directories(assets);
    // Gives the folder the settings file a run looks for, so the error is about access and not
    // about a missing file.
    std::ofstream(assets / "BuildSettings.json") << "{}";
    fs::permissions(assets, fs::perms::none);
    std::error_code error;
    // Permission bits do not stop root, so the test first tries to list the folder itself. If that
    // works, the condition cannot be produced for this user and the test is skipped.
    fs::directory_iterator probe(assets, error);
    if (!error) {
        // Skipping returns at once, so the permissions have to be restored first for the temporary
        // folder to be deleted.
        fs::permissions(assets, fs::perms::owner_all);
        GTEST_SKIP() << "permissions do not stop this user reading a folder";
    }
    const RunResult result = RunGame({"--data-dir", data.get_path(), "--assets", assets.string()});
    // Restored before the checks, so the folder can be removed whatever their outcome.
    fs::permissions(assets, fs::perms::owner_all);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("cannot read the assets folder " + assets.string()), std::string::npos) << result.err;
}

#include "main/Runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <thread>

#include <stdlib.h>
#include <unistd.h>

#include "analytics/ActionPayload.h"
#include "analytics/InterstitialAdController.h"
#include "app/AppRoot.h"
#include "app/BootSequence.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "content/ContentStore.h"
#include "core/EngineUtils.h"
#include "core/LogManager.h"
#include "engine/AppControllerClass.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/AtomicFile.h"
#include "engine/BuildSettings.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "gamedata/GameDatabase.h"
#include "engine/Exceptions.h"
#include "engine/LocalWebHost.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/NativeMessageQueue.h"
#include "engine/SceneManager.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/iPhone.h"
#include "main/AutoPlayer.h"
#include "main/DebugMissionRequest.h"
#include "main/EventLog.h"
#include "main/InputScript.h"
#include "main/LaunchRequest.h"
#include "missions/GameState.h"
#include "platform/AlertCenter.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceIdentifiers.h"
#include "platform/DeviceProfile.h"
#include "platform/TimeServerStandIn.h"
#include "platform/Disk.h"
#include "platform/HostReachability.h"
#include "platform/KeychainWrapper.h"
#include "platform/NetworkReachabilityWatcher.h"
#include "screens/ListModel.h"
#include "screens/MissionEndFlow.h"
#include "screens/menus/LoadoutScreen.h"
#include "services/DeviceInfo.h"
#include "services/EnumUtils.h"
#include "services/HttpRequest.h"
#include "services/PushRegistration.h"
#include "services/StoreController.h"
#include "services/TrustedClock.h"
#include "storage/EncryptedSaveStore.h"
#include "storage/FileLocations.h"
#include "vromi/VromiSettings.h"

#ifndef MARKSMAN_DEFAULT_ASSETS_DIR
#define MARKSMAN_DEFAULT_ASSETS_DIR "assets"
#endif

namespace runner {

namespace fs = std::filesystem;

namespace {

// The root of a content server that a folder answers for and the profile names no root of.
constexpr const char* kServedContentRoot = "http://content-server.invalid/";

// The root the last run's folder answers for; empty when none.
std::string& ServedContentRoot() {
    static std::string root;
    return root;
}

std::string SectionText(const nlohmann::json& section, const char* key) {
    const auto value = section.find(key);
    return value != section.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The device's content server (services.contentServer: root, a URL, and folder,
// whose files answer for the server in-process); without either the boot does
// not ask a server.
void ApplyContentServer(const platform::DeviceProfile& profile, const std::string& profilePath) {
    const nlohmann::json& section = profile.get_Section("contentServer");
    std::string root = SectionText(section, "root");
    const std::string folder = SectionText(section, "folder");
    if (!folder.empty()) {
        fs::path served(folder);
        if (served.is_relative()) served = fs::absolute(profilePath).parent_path() / served;
        std::error_code error;
        if (fs::is_directory(served, error)) {
            if (root.empty()) root = kServedContentRoot;
            ServedContentRoot() = root;
            engine::LocalWebHost::Register(root, served.lexically_normal().string(), game::HttpRequest::kExpectedServer);
        } else {
            engine::Debug::LogWarning("device profile '" + profilePath + "': contentServer.folder '" + folder +
                                      "' is no folder; it does not answer for the content server");
        }
    }
    game::FileLocations::set_ContentServerUrl(root);
    // The content requests go to this run's server.
    game::ContentRequestManager::RefreshServerRoot();
}

std::string& ReceivingPushRoot() {
    static std::string root;
    return root;
}

// The push service (services.pushService.root): a receiving host in-process
// that takes the device registrations sent below it.
void ApplyPushService(const platform::DeviceProfile& profile) {
    const std::string root = SectionText(profile.get_Section("pushService"), "root");
    if (root.empty()) return;
    ReceivingPushRoot() = root;
    engine::LocalWebHost::RegisterReceiver(root, "");
}

std::string& GeolocationRoot() {
    static std::string root;
    return root;
}

// The geolocation service (services.geolocationService: root and folder): the
// lookups sent below the root are answered from the folder's files in-process.
void ApplyGeolocationService(const platform::DeviceProfile& profile, const std::string& profilePath) {
    const nlohmann::json& section = profile.get_Section("geolocationService");
    const std::string root = SectionText(section, "root");
    const std::string folder = SectionText(section, "folder");
    if (root.empty() || folder.empty()) return;
    fs::path served(folder);
    if (served.is_relative()) served = fs::absolute(profilePath).parent_path() / served;
    std::error_code error;
    if (!fs::is_directory(served, error)) {
        engine::Debug::LogWarning("device profile '" + profilePath + "': geolocationService.folder '" + folder +
                                  "' is no folder; it does not answer for the geolocation service");
        return;
    }
    GeolocationRoot() = root;
    engine::LocalWebHost::Register(root, served.lexically_normal().string(), "");
}

// Why the boot cannot go on, or "" while it can.
std::string BootProblem() {
    const game::AppRoot* root = game::AppRoot::get_Instance();
    const game::BootSequence* boot = root != nullptr ? root->get_Boot() : nullptr;
    if (boot == nullptr) return {};
    using Outcome = game::BootSequence::Outcome;
    if (boot->get_Outcome() != Outcome::Stopped && boot->get_Outcome() != Outcome::Failed) return {};
    return std::string(boot->get_Outcome() == Outcome::Failed ? "the boot failed" : "the boot stopped") + " at " +
           boot->get_StopStepText() + ": " + boot->get_StopReason();
}

// What a run whose last saves were not written has lost, or "" when its
// saves were written (or none was tried).
std::string LostSaves(const game::EncryptedSaveStore::SaveTally& before) {
    const game::EncryptedSaveStore::SaveTally after = game::EncryptedSaveStore::get_SaveTally();
    const bool sameCount = after.failed >= before.failed && after.written >= before.written;
    const std::int64_t failed = sameCount ? after.failed - before.failed : after.failed;
    const std::int64_t written = sameCount ? after.written - before.written : after.written;
    const std::int64_t unsaved = std::min(after.failedSinceWritten, failed);
    if (unsaved == 0) return {};
    if (written == 0)
        return (failed == 1 ? std::string("the run's one save was not written")
                            : "none of the run's " + std::to_string(failed) + " saves was written") +
               "; its progress is not kept";
    return "the run's last " + std::to_string(unsaved) + (unsaved == 1 ? " save was" : " saves were") +
           " not written; its progress since the last written save is not kept";
}

// A setup problem that the user can fix (exit code 2).
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void ApplyLogLevel(const std::string& level) {
    if (level.empty()) return;
    if (level == "off") {
        engine::Debug::SetConsoleEnabled(false);
    } else if (level == "debug" || level == "info") {
        engine::Debug::SetConsoleLevel(engine::LogType::Log);
    } else if (level == "warning") {
        engine::Debug::SetConsoleLevel(engine::LogType::Warning);
    } else if (level == "error") {
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
    } else {
        throw UsageError("--log-level expects debug, info, warning, error or off, got '" + level + "'");
    }
}

// The logging framework's threshold for a valid --log-level (levels at or
// below it are off); none leaves the configuration's.
std::optional<int> FrameworkThreshold(const std::string& level) {
    if (level == "debug") return 0;
    if (level == "info") return game::LogLevel::Debug;
    if (level == "warning") return game::LogLevel::Info;
    if (level == "error") return game::LogLevel::Warn;
    if (level == "off") return std::numeric_limits<int>::max();
    return std::nullopt;
}

std::string ResolveAssets(const RunnerOptions& options) {
    const fs::path assets = options.assetsDir.empty() ? fs::path(MARKSMAN_DEFAULT_ASSETS_DIR) : fs::path(options.assetsDir);
    std::error_code error;
    if (!fs::is_directory(assets, error)) throw SetupError("assets folder not found: " + assets.string());
    // A folder that cannot be listed cannot be read either: say so, not that a file is missing.
    if (fs::directory_iterator(assets, error); error)
        throw SetupError("cannot read the assets folder " + assets.string() + ": " + error.message());
    if (!fs::is_regular_file(assets / "BuildSettings.json", error))
        throw SetupError("assets folder has no BuildSettings.json: " + assets.string());
    return fs::absolute(assets).lexically_normal().string();
}

// Creates and removes a probe file in `folder`; the reason it failed, or "".
std::string WriteProbeFile(const fs::path& folder) {
    std::string name = (folder / ".write-probe-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    std::error_code error;
    fs::remove(name, error);
    return error ? error.message() : "";
}

std::string ResolveDataFolder(const RunnerOptions& options) {
    const fs::path data = options.dataDir.empty() ? fs::path(DefaultDataFolder()) : fs::path(options.dataDir);
    std::error_code error;
    fs::create_directories(data, error);
    if (error || !fs::is_directory(data)) throw SetupError("cannot create the data folder " + data.string() + ": " + error.message());
    // Permission bits do not say it all (root, read-only mounts, immutable folders): really write.
    if (const std::string problem = WriteProbeFile(data); !problem.empty())
        throw SetupError("cannot write in the data folder " + data.string() + ": " + problem);
    // The folders that keep the player's progress, when a run before made them: a
    // run that could write none of its saves would lose the progress it makes.
    for (const auto& [name, what] : {std::pair{"Documents", "the saves"}, std::pair{"Library", "the preferences"},
                                     std::pair{"Library/Preferences", "the preferences"},
                                     std::pair{"Library/Keychain", "the save key"}}) {
        const fs::path folder = data / name;
        if (!fs::exists(fs::symlink_status(folder, error))) continue;
        const std::string problem = fs::is_directory(folder, error) ? WriteProbeFile(folder) : "it is not a folder";
        if (!problem.empty())
            throw SetupError(std::string("cannot write ") + what + " in " + folder.string() + ": " + problem);
    }
    return fs::absolute(data).lexically_normal().string();
}

}  // namespace

std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return (fs::path(xdg) / "marksman").string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (fs::path(home) / ".local" / "share" / "marksman").string();
    return (fs::temp_directory_path() / "marksman").string();
}

int Run(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    // The native internet watcher runs from the start of the process, so that a
    // status is known by the time the game asks.
    platform::VromNetworkingReachability::Load();
    engine::BuildSettings settings;
    std::optional<InputScript> script;
    try {
        CheckOptions(options);
        ApplyLogLevel(options.logLevel);
        game::LogManager::SetThresholdOverride(FrameworkThreshold(options.logLevel));
        const std::string assets = ResolveAssets(options);
        // Everything the run reads is checked before its data folder is made or written.
        if (!options.inputPath.empty() && !fs::is_regular_file(options.inputPath))
            throw SetupError("input script not found: " + options.inputPath);
        if (!options.inputPath.empty()) script = InputScript::Load(options.inputPath);
        settings = engine::BuildSettings::Load((fs::path(assets) / "BuildSettings.json").string());
        if (settings.get_sceneCount() == 0) throw SetupError("the build settings name no scene");
        const std::string device =
            options.devicePath.empty() ? platform::DeviceProfile::DefaultPath(assets) : options.devicePath;
        const platform::DeviceProfile profile = platform::DeviceProfile::Load(device);

        const std::string data = ResolveDataFolder(options);
        engine::Application::Configure({data, assets, settings.get_version(), settings.get_bundleIdentifier(),
                                        settings.get_productName()});
        profile.ApplyToEngine();
        platform::DeviceIdentifiers::ApplyInstallation(profile, data);
        ApplyContentServer(profile, device);
        ApplyPushService(profile);
        ApplyGeolocationService(profile, device);
        // The phone's own time server answers at once: the clock then takes its answer in
        // the frame it asks, not whenever a worker thread gets the processor, so that a
        // run's log does not depend on how busy the machine is.
        if (platform::TimeServerStandIn::get_IsRunning()) game::TrustedClock::set_Threading(false);
        // The process entry creates the delegate class the engine names; this
        // build carries one, CustomAppController, whose load named it.
        if (engine::AppControllerClass::get_Name() != platform::CustomAppController::kClassName)
            throw SetupError("no application delegate class '" + engine::AppControllerClass::get_Name() +
                             "'");
        platform::CustomAppController::LaunchOptions launch;
        if (options.notificationId) launch.remoteNotification = nlohmann::json{{"mi", *options.notificationId}};
        // The launch URL is kept by the run's launch request, which opens it once the game can act on it.
        platform::CustomAppController::InstallSignalHandlers();
        platform::CustomAppController::DidFinishLaunching(launch);
    } catch (const std::runtime_error& error) {
        // Usage, setup and content errors alike: the user can fix them.
        err << "game: " << error.what() << "\n";
        return ExitUsage;
    }

    // The game acts on action URLs only: any other is opened as given, to no effect.
    if (!options.openUrl.empty() && !options.openUrl.starts_with(game::ActionPayload::kPrefix))
        err << "game: --open-url '" << options.openUrl << "' carries no action (an action URL starts with "
            << game::ActionPayload::kPrefix << "): the game opens it and does nothing\n";
    engine::Random::InitState(static_cast<int>(options.seed));
    const game::EncryptedSaveStore::SaveTally savesBefore = game::EncryptedSaveStore::get_SaveTally();
    std::int64_t frames = 0;
    float simulated = 0.0f;
    int exitCode = ExitSuccess;
    {
        engine::Engine engine;
        // Logging configures itself once the game plays: the run's log file needs it.
        try {
            (void)game::LogManager::GetLogger("");
        } catch (const std::exception& error) {
            err << "game: logging: " << engine::Debug::DescribeException(error) << "\n";
        }
        out << settings.get_productName() << " " << settings.get_version() << ": loading scene '"
            << settings.get_scenes().front() << "'" << std::endl;
        out << "device model: " << engine::SystemInfo::get_deviceModel() << "\n"
            << "device generation: " << game::EnumUtils::ToString(engine::iPhone::get_generation()) << "\n"
            << "device OS: " << engine::SystemInfo::get_operatingSystem() << "\n"
            << "device language: " << game::EnumUtils::ToString(engine::Application::get_systemLanguage())
            << std::endl;
        // The machine's own figure: beside the engine's log, so the event log stays the same run to run.
        err << "device free disk: "
            << platform::Disk::GetFreeBytes(engine::Application::get_persistentDataPath()) / 1048576 << " MB"
            << std::endl;
        out << game::TrustedClock::DescribeState() << std::endl;
        EventLog events(out);
        LaunchRequest launchRequest(options.openUrl, options.notificationId);
        launchRequest.Start(events);
        std::optional<AutoPlayer> player;
        if (options.autoplay) {
            // A person at a desktop uses the mouse; on a phone, the touch screen.
            const engine::RuntimePlatform platform = engine::Application::get_platform();
            const bool touchScreen =
                platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::Android;
            player.emplace(options.seed, !touchScreen, &events);
        }
        std::optional<DebugMissionRequest> debugMission;
        if (!options.debugMission.empty()) debugMission.emplace(options.debugMission);
        try {
            engine::SceneManager::LoadLevel(0);
            if (engine::SceneManager::get_loadedLevel() != 0)
                throw engine::InvalidOperationException("the first scene '" + settings.get_scenes().front() +
                                                        "' did not load");
            const auto step = std::chrono::duration<double>(engine.get_frameStep());
            while (!options.frames || frames < *options.frames) {
                // The script's changes (or the player's touches) for a frame are fed just before it runs.
                if (script) script->FeedFrame(frames + 1);
                if (player) {
                    player->BeforeFrame();
                    if (player->get_Failed()) {
                        err << "game: autoplay: " << player->get_Failure() << "\n";
                        exitCode = ExitFailure;
                        break;
                    }
                    // Its road done, the player leaves the game.
                    if (player->get_Finished()) engine::Application::Quit();
                }
                if (debugMission) {
                    debugMission->BeforeFrame();
                    if (!debugMission->get_Failure().empty()) {
                        err << "game: --debug-mission: " << debugMission->get_Failure() << "\n";
                        exitCode = ExitFailure;
                        break;
                    }
                }
                const bool goOn = engine.Step();
                events.AfterFrame();
                // Native callbacks (opened URLs, memory warnings, suspend and resume,
                // reachability) reach engine objects between frames, on this thread.
                bool between = platform::CustomAppController::PollSignals();
                // The player's home button: the game leaves for the background, or comes back.
                if (const std::optional<bool> away = player ? player->TakeBackgroundChange() : std::nullopt) {
                    if (*away)
                        platform::CustomAppController::WillResignActive();
                    else
                        platform::CustomAppController::DidBecomeActive();
                    events.Add(*away ? "game sent to the background" : "game back from the background");
                    between = true;
                }
                // The player's press on the device's topmost alert, delivered as the device does.
                if (const std::optional<int> answer = player ? player->TakeAlertAnswer() : std::nullopt) {
                    between = platform::AlertCenter::Press(*answer) || between;
                    events.WatchDeviceAlerts();
                }
                between = engine::NativeMessageQueue::Drain() > 0 || between;
                between = launchRequest.AfterFrame(events) || between;
                if (between) events.ScreensMayHaveChanged();
                ++frames;
                if (options.realtime) std::this_thread::sleep_until(wallStart + step * frames);
                // A boot that stopped or failed waits for ever on its alert: the run ends there, also
                // when the alert closed at once off the phone and its button quit the game.
                if (const std::string problem = BootProblem(); !problem.empty()) {
                    err << "game: " << problem << "\n";
                    exitCode = ExitFailure;
                    break;
                }
                if (!goOn) break;
            }
        } catch (const std::exception& error) {
            err << "game: " << engine::Debug::DescribeException(error) << "\n";
            exitCode = ExitFailure;
        }
        // A run ends as a session on the phone does: the player leaves the game, which
        // goes to the background (its pause messages delivered) before it is closed.
        launchRequest.Finish(events);
        platform::CustomAppController::WillResignActive();
        engine::NativeMessageQueue::Drain();
        events.AfterFrame();
        if (const game::AppRoot* root = game::AppRoot::get_Instance())
            out << "application mode " << root->get_Mode() << (root->get_IsBooting() ? " (booting)" : "") << std::endl;
        simulated = engine::Time::get_realtimeSinceStartup();
        // Written at quit, as the phone does; the engine's shutdown sends the last messages.
        engine::PlayerPrefs::Save();
    }
    // The preferences' renames of the run are made durable once, now it is in the background.
    engine::AtomicFile::FlushFolders();
    // The keychain's last write is done: its spare temporaries go with the run.
    platform::KeychainWrapper::sharedInstance().Close();
    if (const std::string lost = LostSaves(savesBefore); !lost.empty()) {
        err << "game: " << lost << "\n";
        exitCode = ExitFailure;
    }
    // The run's native side ends with it: the reachability read in flight finishes and
    // what was posted after the last frame is dropped, as at a quit; a second run in
    // this process starts its handler afresh on a quiet queue.
    platform::ReachabilityHandler::Reset();
    game::TrustedClock::Shutdown();
    // The ad controller's state is the process's, as on the phone.
    game::InterstitialAdController::Reset();
    // So is the loadout's last slot: a second run in this process opens it on the primary slot.
    game::LoadoutScreen::CurrentSlot = 0;
    // And the briefing's skip of its next intro, which a store screen may have left set.
    game::MissionEndFlow::SkipIntroOnce = false;
    engine::NativeMessageQueue::Clear();
    // A quit asked for ends this run only.
    engine::Application::CancelQuit();
    // The game's content lives as long as its run: a second run in this process loads afresh,
    // from its preferences as a new launch would. The store's product list and the shared
    // mission advice point into the game data, so they go first.
    game::StoreController::Shutdown();
    // The pause flags of a purchase end with the run, as with the process: a second run starts without them.
    game::DeviceInfo::set_PurchaseInProgress(false);
    game::DeviceInfo::set_IgnoreNextPause(false);
    game::ListModel::get_Shared().Clear();
    game::GameDatabase::ResetInstance();
    // The locations' state and its charge clock are the process's: a second run reads them from its save
    // and starts the clock afresh, as a new launch does.
    game::GameState::get_Instance().Reset();
    game::ContentStore::ClearInstance();
    // Its content requests, running, queued or ended, and the asset bundles it opened end with
    // it, as they do when the process ends: a second run starts with none.
    game::ContentRequestManager::ResetState();
    game::ContentLoader::Reset();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    engine::Resources::UnloadAll();
    game::VromiSettings::set_LoadedFromContent(false);
    game::EngineUtils::ResetCache();  // the device class and density belong to this run's device
    game::FileLocations::set_ContentServerUrl("");
    if (!ServedContentRoot().empty()) engine::LocalWebHost::Unregister(ServedContentRoot());
    ServedContentRoot().clear();
    if (!ReceivingPushRoot().empty()) {
        // A registration still on its thread is answered before the host goes.
        (void)game::PushRegistration::WaitForIdle(std::chrono::seconds(2));
        engine::LocalWebHost::Unregister(ReceivingPushRoot());
    }
    ReceivingPushRoot().clear();
    if (!GeolocationRoot().empty()) engine::LocalWebHost::Unregister(GeolocationRoot());
    GeolocationRoot().clear();
    // Logging shuts down here rather than in the device services' quit handler: the quit
    // handlers of other components and the teardown above still log, and a line after a
    // shutdown would configure the framework again and start a second log file.
    game::LogManager::ShutdownIfInitialized();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << std::fixed << std::setprecision(3) << "frames " << frames << ", simulated " << simulated << " s"
        << std::endl;
    err << std::fixed << std::setprecision(3) << "wall " << wall << " s" << std::endl;
    return exitCode;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return game::CommandLine::Run("game", UsageText("game"), args, out, err,
                                  [&] {
                                      const RunnerOptions options = ParseArguments(args);
                                      CheckOptions(options);
                                      return Run(options, out, err);
                                  });
}

}  // namespace runner

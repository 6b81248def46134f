/*
 * Holds the process-wide facts and switches of the running application behind static functions:
 * folders, identity, platform, frame rate, quit request and log callbacks. Most of them live in
 * one State, built on first use and read or written under stateMutex, while the three flags are
 * atomics and the callbacks have a mutex of their own. Setters only record a value; acting on it
 * is left to whoever reads it. Identity is worked out lazily from the configured settings and then
 * the build settings file, and Configure makes the next query work it out again. Log calls are
 * made after the state lock is released, because a log callback may query the application.
 */
#include "engine/Application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/BuildSettings.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// An empty field means that no source has supplied it yet.
struct Identity {
    std::string version;
    std::string bundleIdentifier;
    std::string productName;
};

// Everything here is guarded by stateMutex. The initialisers are the values before any setter
// runs, and Reset brings them back.
struct State {
    std::string dataFolder;
    std::string assetsFolder;
    // Kept as given, empty fields included, so that ResolveIdentity can tell a configured value
    // from a gap.
    ApplicationSettings configured;
    // Means that a lookup was attempted, not that it succeeded.
    bool identityResolved = false;
    Identity identity;
    bool loadingLevel = false;
    int targetFrameRate = -1;
    RuntimePlatform platform = RuntimePlatform::IPhonePlayer;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    SystemLanguage language = SystemLanguage::English;
    // In call order with duplicates kept; grows until Reset replaces the whole State.
    std::vector<std::string> openedURLs;
};

// Static initialisers run on the thread that starts the process.
const std::thread::id mainThread = std::this_thread::get_id();

// Not recursive: code that holds it must not call an Application getter that locks it too, but
// read the State directly.
std::mutex stateMutex;
// The flags are atomics outside State, so they can be read without the lock. Each stands alone: a
// reader running beside Reset may see one cleared and another not yet.
std::atomic<bool> playing{false};
std::atomic<bool> editor{false};
std::atomic<bool> quitRequested{false};

// Guards the two callbacks only while they are copied or replaced, not while they run.
std::mutex callbackMutex;
LogCallback mainCallback;
LogCallback threadedCallback;

// The initialiser runs the enum registrations during static initialisation; the value itself
// carries nothing.
const bool registered = [] {
    TypeRegistry::RegisterEnum<LogType>("engine.LogType", {{"Error", LogType::Error},
                                                           {"Assert", LogType::Assert},
                                                           {"Warning", LogType::Warning},
                                                           {"Log", LogType::Log},
                                                           {"Exception", LogType::Exception}});
    TypeRegistry::RegisterEnum<NetworkReachability>(
        "engine.NetworkReachability",
        {{"NotReachable", NetworkReachability::NotReachable},
         {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
         {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}});
    // These tables are written by hand, so a new enumerator has no registered name until its pair
    // is added here.
    TypeRegistry::RegisterEnum<RuntimePlatform>("engine.RuntimePlatform",
                                                {{"OSXEditor", RuntimePlatform::OSXEditor},
                                                 {"OSXPlayer", RuntimePlatform::OSXPlayer},
                                                 {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                                                 {"OSXWebPlayer", RuntimePlatform::OSXWebPlayer},
                                                 {"OSXDashboardPlayer", RuntimePlatform::OSXDashboardPlayer},
                                                 {"WindowsWebPlayer", RuntimePlatform::WindowsWebPlayer},
                                                 {"WindowsEditor", RuntimePlatform::WindowsEditor},
                                                 {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                                                 {"PS3", RuntimePlatform::PS3},
                                                 {"XBOX360", RuntimePlatform::XBOX360},
                                                 {"Android", RuntimePlatform::Android},
                                                 {"NaCl", RuntimePlatform::NaCl},
                                                 {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
                                                 {"FlashPlayer", RuntimePlatform::FlashPlayer},
                                                 {"MetroPlayerX86", RuntimePlatform::MetroPlayerX86},
                                                 {"MetroPlayerX64", RuntimePlatform::MetroPlayerX64},
                                                 {"MetroPlayerARM", RuntimePlatform::MetroPlayerARM},
                                                 {"WP8Player", RuntimePlatform::WP8Player},
                                                 {"BB10Player", RuntimePlatform::BB10Player},
                                                 {"TizenPlayer", RuntimePlatform::TizenPlayer},
                                                 {"PSP2", RuntimePlatform::PSP2},
                                                 {"PS4", RuntimePlatform::PS4},
                                                 {"PSMPlayer", RuntimePlatform::PSMPlayer},
                                                 {"XboxOne", RuntimePlatform::XboxOne},
                                                 {"SamsungTVPlayer", RuntimePlatform::SamsungTVPlayer}});
    TypeRegistry::RegisterEnum<SystemLanguage>("engine.SystemLanguage",
                                               {{"Afrikaans", SystemLanguage::Afrikaans},
                                                {"Arabic", SystemLanguage::Arabic},
                                                {"Basque", SystemLanguage::Basque},
                                                {"Belarusian", SystemLanguage::Belarusian},
                                                {"Bulgarian", SystemLanguage::Bulgarian},
                                                {"Catalan", SystemLanguage::Catalan},
                                                {"Chinese", SystemLanguage::Chinese},
                                                {"Czech", SystemLanguage::Czech},
                                                {"Danish", SystemLanguage::Danish},
                                                {"Dutch", SystemLanguage::Dutch},
                                                {"English", SystemLanguage::English},
                                                {"Estonian", SystemLanguage::Estonian},
                                                {"Faroese", SystemLanguage::Faroese},
                                                {"Finnish", SystemLanguage::Finnish},
                                                {"French", SystemLanguage::French},
                                                {"German", SystemLanguage::German},
                                                {"Greek", SystemLanguage::Greek},
                                                {"Hebrew", SystemLanguage::Hebrew},
                                                {"Hungarian", SystemLanguage::Hungarian},
                                                {"Icelandic", SystemLanguage::Icelandic},
                                                {"Indonesian", SystemLanguage::Indonesian},
                                                {"Italian", SystemLanguage::Italian},
                                                {"Japanese", SystemLanguage::Japanese},
                                                {"Korean", SystemLanguage::Korean},
                                                {"Latvian", SystemLanguage::Latvian},
                                                {"Lithuanian", SystemLanguage::Lithuanian},
                                                {"Norwegian", SystemLanguage::Norwegian},
                                                {"Polish", SystemLanguage::Polish},
                                                {"Portuguese", SystemLanguage::Portuguese},
                                                {"Romanian", SystemLanguage::Romanian},
                                                {"Russian", SystemLanguage::Russian},
                                                {"SerboCroatian", SystemLanguage::SerboCroatian},
                                                {"Slovak", SystemLanguage::Slovak},
                                                {"Slovenian", SystemLanguage::Slovenian},
                                                {"Spanish", SystemLanguage::Spanish},
                                                {"Swedish", SystemLanguage::Swedish},
                                                {"Thai", SystemLanguage::Thai},
                                                {"Turkish", SystemLanguage::Turkish},
                                                {"Ukrainian", SystemLanguage::Ukrainian},
                                                {"Vietnamese", SystemLanguage::Vietnamese},
                                                {"ChineseSimplified", SystemLanguage::ChineseSimplified},
                                                {"ChineseTraditional", SystemLanguage::ChineseTraditional},
                                                {"Unknown", SystemLanguage::Unknown}});
    return true;
}();

// Turns a folder into an absolute path without a trailing slash, so that callers can append
// "/Documents" and the like. With the working directory /srv, "data/../assets/" becomes
// "/srv/assets". The folder need not exist, and a later change of working directory does not move
// the result.
std::string Absolute(const std::string& folder) {
    std::error_code error;
    fs::path path = fs::absolute(fs::path(folder), error);
    // On an error the path given is used as it stands, so the result may then be relative.
    if (error) path = fs::path(folder);
    // Works on the text alone: "link/.." vanishes even where link is a symbolic link to another
    // place.
    path = path.lexically_normal();
    // Normalising keeps a trailing slash, so it is stripped below; the size test leaves the root
    // "/" whole.
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Runs with stateMutex held, so it may only use functions that do not lock it. The environment and
// working directory are read anew on each call, so a Reset picks up changes to them.
State MakeDefaultState() {
    State state;
    state.dataFolder = Absolute(Application::DefaultDataFolder());
    state.assetsFolder = Absolute("assets");
    return state;
}

// Built on the first call, which makes it usable during static initialisation. The language makes
// the construction thread-safe, but not later access: callers hold stateMutex for as long as they
// use the reference.
State& GetState() {
    static State state = MakeDefaultState();
    return state;
}

// Creates the folder when missing; a failure is logged and the path still returned,
// so the caller's own file operation reports what went wrong.
std::string Ensure(const std::string& folder) {
    std::error_code error;
    // Missing parents are created too, and a folder that already exists is no error.
    fs::create_directories(folder, error);
    if (error) Debug::LogError("cannot create folder '" + folder + "': " + error.message());
    return folder;
}

// Unset identity fields come from the assets' build settings, read once per
// configuration. Called under the state lock; the error is logged by the caller
// after unlocking, so a log callback may query the application.
const Identity& ResolveIdentity(State& state, std::string& error) {
    // The cached answer stands until Configure or Reset clears the flag.
    if (state.identityResolved) return state.identity;
    // Set before the work, so a missing file or a failed load counts as resolved: it is not tried
    // again, and its error is logged once rather than on every query.
    state.identityResolved = true;
    state.identity = {state.configured.version, state.configured.bundleIdentifier, state.configured.productName};
    // With all three configured the file is not touched.
    if (!state.identity.version.empty() && !state.identity.bundleIdentifier.empty() &&
        !state.identity.productName.empty())
        return state.identity;
    // Taken from the State directly, since get_dataPath would lock stateMutex a second time.
    const fs::path file = fs::path(state.assetsFolder) / "BuildSettings.json";
    std::error_code missing;
    // A missing file is not reported; the unset fields just stay empty. The error_code overload
    // returns false where the other would throw.
    if (!fs::exists(file, missing)) return state.identity;
    try {
        const BuildSettings settings = BuildSettings::Load(file.string());
        // The file fills gaps only: with version "2.0" configured and the other two empty, "2.0"
        // stays and the other two come from the file.
        if (state.identity.version.empty()) state.identity.version = settings.get_version();
        if (state.identity.bundleIdentifier.empty()) state.identity.bundleIdentifier = settings.get_bundleIdentifier();
        if (state.identity.productName.empty()) state.identity.productName = settings.get_productName();
    } catch (const Exception& exception) {
        // Configured values were copied before the load, so a failure leaves only the gaps empty.
        error = std::string("application identity unavailable: ") + exception.what();
    }
    return state.identity;
}

// Returns a copy, because the reference from ResolveIdentity points into the State, which another
// thread may change once the lock is released.
Identity CurrentIdentity() {
    std::string error;
    Identity identity;
    {
        std::lock_guard lock(stateMutex);
        identity = ResolveIdentity(GetState(), error);
    }
    // Not empty only in the call that did the failing lookup; later calls take the cached identity
    // and log nothing.
    if (!error.empty()) Debug::LogError(error);
    return identity;
}

}  // namespace

// Replaces the folders and the source of the identity. Platform, language, frame rate and opened
// URLs keep their values, unlike in Reset.
void Application::Configure(const ApplicationSettings& settings) {
    std::vector<std::string> folders;
    {
        std::lock_guard lock(stateMutex);
        State& state = GetState();
        state.configured = settings;
        // An empty folder setting selects the default. DefaultDataFolder takes no lock, so it can
        // be called here.
        state.dataFolder = Absolute(settings.dataFolder.empty() ? DefaultDataFolder() : settings.dataFolder);
        state.assetsFolder = Absolute(settings.assetsFolder.empty() ? std::string("assets") : settings.assetsFolder);
        // The next identity query starts over with the new settings and the new assets folder.
        state.identityResolved = false;
        folders = {state.dataFolder, state.assetsFolder};
    }
    // The console names the files of both folders relative to them.
    Debug::SetConsoleFolders(std::move(folders));
}

// Works in separate steps, so another thread may meanwhile see the new State together with old
// flags or callbacks.
void Application::Reset() {
    std::vector<std::string> folders;
    {
        std::lock_guard lock(stateMutex);
        // Assigning a whole State also drops the cached identity, the configured settings and the
        // opened URLs.
        GetState() = MakeDefaultState();
        folders = {GetState().dataFolder, GetState().assetsFolder};
    }
    Debug::SetConsoleFolders(std::move(folders));
    playing = false;
    editor = false;
    quitRequested = false;
    // Held to the end of the function; stateMutex is already released. A DispatchLog under way has
    // its own copies and may still call the old callbacks.
    std::lock_guard lock(callbackMutex);
    mainCallback = nullptr;
    threadedCallback = nullptr;
}

// Tries XDG_DATA_HOME, then HOME, then the system's temporary folder. It neither creates the
// folder nor touches the State.
std::string Application::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute value counts; a relative one is ignored, as the XDG convention asks, and
    // HOME is tried next.
    if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "marksman").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".local/share/marksman").string();
    // Last resort; this overload throws when the system has no usable temporary folder.
    return (fs::temp_directory_path() / "marksman").string();
}

std::string Application::get_dataFolder() {
    std::lock_guard lock(stateMutex);
    return GetState().dataFolder;
}

// The folder is created on each call if missing, so it comes back even after being deleted while
// running. Ensure runs after the unlock because it may log.
std::string Application::get_persistentDataPath() {
    std::string folder;
    {
        std::lock_guard lock(stateMutex);
        folder = GetState().dataFolder + "/Documents";
    }
    return Ensure(folder);
}

std::string Application::get_temporaryCachePath() {
    std::string folder;
    {
        std::lock_guard lock(stateMutex);
        folder = GetState().dataFolder + "/Library/Caches";
    }
    return Ensure(folder);
}

std::string Application::get_dataPath() {
    std::lock_guard lock(stateMutex);
    return GetState().assetsFolder;
}

// Only puts the path together; unlike the two writable folders, it is not created.
std::string Application::get_streamingAssetsPath() {
    std::lock_guard lock(stateMutex);
    return GetState().assetsFolder + "/StreamingAssets";
}

// The first identity query after Configure may read a file; later ones use the cache. Empty when
// neither the settings nor the file give a version.
std::string Application::get_version() {
    return CurrentIdentity().version;
}

std::string Application::get_bundleIdentifier() {
    return CurrentIdentity().bundleIdentifier;
}

std::string Application::get_productName() {
    return CurrentIdentity().productName;
}

bool Application::get_isEditor() {
    return editor;
}
void Application::set_isEditor(bool value) {
    editor = value;
}

bool Application::get_isPlaying() {
    return playing;
}
void Application::SetPlaying(bool value) {
    playing = value;
}

bool Application::get_isLoadingLevel() {
    std::lock_guard lock(stateMutex);
    return GetState().loadingLevel;
}

void Application::set_isLoadingLevel(bool loading) {
    std::lock_guard lock(stateMutex);
    GetState().loadingLevel = loading;
}

int Application::get_targetFrameRate() {
    std::lock_guard lock(stateMutex);
    return GetState().targetFrameRate;
}

// Stored unchecked, zero and negative values included.
void Application::set_targetFrameRate(int frameRate) {
    std::lock_guard lock(stateMutex);
    GetState().targetFrameRate = frameRate;
}

RuntimePlatform Application::get_platform() {
    std::lock_guard lock(stateMutex);
    return GetState().platform;
}

void Application::set_platform(RuntimePlatform platform) {
    std::lock_guard lock(stateMutex);
    GetState().platform = platform;
}

NetworkReachability Application::get_internetReachability() {
    std::lock_guard lock(stateMutex);
    return GetState().reachability;
}

void Application::set_internetReachability(NetworkReachability reachability) {
    std::lock_guard lock(stateMutex);
    GetState().reachability = reachability;
}

SystemLanguage Application::get_systemLanguage() {
    std::lock_guard lock(stateMutex);
    return GetState().language;
}

void Application::set_systemLanguage(SystemLanguage language) {
    std::lock_guard lock(stateMutex);
    GetState().language = language;
}

// Only records the URL, unchecked; nothing is opened here.
void Application::OpenURL(const std::string& url) {
    std::lock_guard lock(stateMutex);
    GetState().openedURLs.push_back(url);
}

// A snapshot: later OpenURL calls do not change the returned list.
std::vector<std::string> Application::get_openedURLs() {
    std::lock_guard lock(stateMutex);
    return GetState().openedURLs;
}

// Raises a flag and returns at once. CancelQuit can withdraw the request until someone has read it
// and acted.
void Application::Quit() {
    quitRequested = true;
}
void Application::CancelQuit() {
    quitRequested = false;
}
bool Application::get_quitRequested() {
    return quitRequested;
}

// There is one slot, not a list: a new callback replaces the previous one, and an empty one
// unregisters it.
void Application::RegisterLogCallback(LogCallback callback) {
    std::lock_guard lock(callbackMutex);
    mainCallback = std::move(callback);
}

// May be called on any thread that logs, even on several at once, so the callback must do its own
// locking.
void Application::RegisterLogCallbackThreaded(LogCallback callback) {
    std::lock_guard lock(callbackMutex);
    threadedCallback = std::move(callback);
}

// Copies the callbacks under the lock and calls the copies without it, so a callback may register
// another without deadlock. One replaced in between can still get this message.
void Application::DispatchLog(const std::string& condition, const std::string& stackTrace, LogType type) {
    LogCallback main;
    LogCallback threaded;
    {
        std::lock_guard lock(callbackMutex);
        // On other threads main stays empty and is skipped. A message from the main thread goes to
        // both callbacks, this one first.
        if (std::this_thread::get_id() == mainThread) main = mainCallback;
        threaded = threadedCallback;
    }
    if (main) main(condition, stackTrace, type);
    if (threaded) threaded(condition, stackTrace, type);
}

}  // namespace engine

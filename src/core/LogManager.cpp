/*
 * Holds the logging state of the whole process behind one recursive lock and builds it on demand.
 * EnsureInitialized creates the root and runs Configure, which itself calls get_Configuration and
 * GetLogger; this re-entry is why the lock is recursive and why the state counts as initialised
 * before it is configured. Shutdown takes everything down again, after which the next call that
 * needs loggers starts afresh. The threshold lives outside the locked state so that it can be read
 * without waiting.
 */
#include "core/LogManager.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <limits>
#include <unordered_map>

#include "core/EngineConsoleAppender.h"
#include "core/EngineLogBridge.h"
#include "core/LogFileAppender.h"
#include "core/Logger.h"
#include "core/LoggingConfiguration.h"
#include "core/PatternLayout.h"
#include "core/TypeNames.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

struct State {
    bool initialized = false;
    std::shared_ptr<Logger> root;
    std::unordered_map<std::string, std::shared_ptr<Logger>> byName;
    std::vector<std::shared_ptr<Logger>> inOrder;  // the named loggers in creation order
    std::shared_ptr<ILogLayout> defaultLayout;
    std::vector<std::function<void()>> resetCallbacks;
    bool engineCallbackRegistered = false;
    std::shared_ptr<LogFileAppender> logFile;
    std::shared_ptr<LoggingConfiguration> configuration;
    // Unlike the other fields this one is left alone by EnsureInitialized and Shutdown, so it
    // applies again at the next initialisation.
    std::optional<int> thresholdOverride;
};

// Never destroyed: loggers may be used from static destructors and other
// threads until the process ends.
State& TheState() {
    static State* state = new State();
    return *state;
}

// Atomic because PeekThreshold, get_Threshold and set_Threshold touch it without holding the lock
// around the access. Relaxed loads are enough, as no other data is published through it.
std::atomic<int> threshold{0};

}  // namespace

// Allocated once and never freed, like the state it guards, so that code running in static
// destructors can still lock it.
std::recursive_mutex& LogManager::get_Lock() {
    static std::recursive_mutex* lock = new std::recursive_mutex();
    return *lock;
}

int LogManager::PeekThreshold() {
    return threshold.load(std::memory_order_relaxed);
}

void LogManager::EnsureInitialized() {
    std::lock_guard lock(get_Lock());
    State& s = TheState();
    if (s.initialized) return;
    s.root.reset();
    s.byName.clear();
    s.inOrder.clear();
    threshold = 0;
    // Replaces a layout that set_DefaultLayout stored while the framework was uninitialised, since
    // that setter does not initialise; a custom default has to be set afterwards.
    s.defaultLayout = std::make_shared<PatternLayout>();
    s.resetCallbacks.clear();
    s.engineCallbackRegistered = false;
    s.logFile.reset();
    s.root = std::make_shared<Logger>("");
    s.root->set_Level(LogLevel::Warn);
    // Must come before Configure: the functions it calls start with EnsureInitialized and would
    // otherwise recurse without end.
    s.initialized = true;
    try {
        Configure();
    } catch (...) {
        // Clears the half-built state and the initialized flag, so the caller gets the exception
        // and the next call starts over.
        Shutdown();
        throw;
    }
}

std::shared_ptr<ILogger> LogManager::GetLogger(std::string_view name) {
    std::lock_guard lock(get_Lock());
    EnsureInitialized();
    State& s = TheState();
    if (name.empty()) return s.root;
    const std::string key(name);
    if (const auto found = s.byName.find(key); found != s.byName.end()) return found->second;
    auto created = std::make_shared<Logger>(key);
    // The parent is the name up to the last dot, fetched by recursion: "a.b.c" asks for "a.b",
    // which asks for "a", which hangs under the root. A name without a dot, or with its only dot
    // in front as in ".x", also goes straight under the root.
    const std::size_t dot = key.rfind('.');
    created->set_Parent(dot != std::string::npos && dot >= 1 ? GetLogger(std::string_view(key).substr(0, dot))
                                                             : std::shared_ptr<ILogger>(s.root));
    // Stored only after the recursion has stored the ancestors, so inOrder lists parents before
    // their children: "a", "a.b", "a.b.c".
    s.byName.emplace(key, created);
    s.inOrder.push_back(created);
    return created;
}

std::vector<std::shared_ptr<ILogger>> LogManager::GetAllLoggers() {
    std::lock_guard lock(get_Lock());
    EnsureInitialized();
    const State& s = TheState();
    std::vector<std::shared_ptr<ILogger>> all;
    all.reserve(s.inOrder.size() + 1);
    all.push_back(s.root);
    all.insert(all.end(), s.inOrder.begin(), s.inOrder.end());
    return all;
}

int LogManager::get_Threshold() {
    EnsureInitialized();
    return threshold;
}

void LogManager::set_Threshold(int value) {
    // Initialising first matters, because Configure writes the threshold and would overwrite a
    // value stored before it ran.
    EnsureInitialized();
    threshold = value;
}

void LogManager::SetThresholdOverride(std::optional<int> value) {
    std::lock_guard lock(get_Lock());
    State& s = TheState();
    s.thresholdOverride = value;
    // Before initialisation the value is just remembered for Configure. Afterwards only the
    // threshold follows at once; logger levels keep what Configure gave them, and an empty value
    // leaves the present threshold standing.
    if (s.initialized && value) threshold = *value;
}

std::shared_ptr<ILogLayout> LogManager::get_DefaultLayout() {
    std::lock_guard lock(get_Lock());
    return TheState().defaultLayout;
}

void LogManager::set_DefaultLayout(std::shared_ptr<ILogLayout> layout) {
    std::lock_guard lock(get_Lock());
    TheState().defaultLayout = std::move(layout);
}

std::string LogManager::MakeLogFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills the local struct instead of a shared static buffer. The name
    // resolves to whole seconds, so two calls within the same second return the same name.
    localtime_r(&now, &local);
    char date[32];
    char time[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H-%M-%S", &local);
    return std::string("Log_") + date + "_" + time + ".txt";
}

std::string LogManager::get_LogFilePath() {
    std::lock_guard lock(get_Lock());
    EnsureInitialized();
    return TheState().logFile != nullptr ? TheState().logFile->get_Path() : std::string();
}

std::shared_ptr<LoggingConfiguration> LogManager::get_Configuration() {
    std::lock_guard lock(get_Lock());
    EnsureInitialized();
    // Configure loads the asset through this line. It also loads again after set_Configuration was
    // given null; neither path reapplies settings to existing loggers.
    if (TheState().configuration == nullptr) LoadConfiguration();
    return TheState().configuration;
}

void LogManager::set_Configuration(std::shared_ptr<LoggingConfiguration> configuration) {
    std::lock_guard lock(get_Lock());
    EnsureInitialized();
    TheState().configuration = std::move(configuration);
}

std::string LogManager::ConfigurationAssetName() {
    // With the build flag clear the development asset is used whatever kind of build the engine
    // reports; the debug check decides only when the flag is set.
    if (!ConfigKeys::get_BuildFlag()) return kDevelopmentAssetName;
    return engine::Debug::get_isDebugBuild() ? kDevelopmentAssetName : kReleaseAssetName;
}

std::string LogManager::ConfigurationAssetPath() {
    std::string path = (std::filesystem::path("assets/Resources") / ConfigurationAssetName()).string() + ".xml";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<std::string> LogManager::OpenConfigurationReader() {
    const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(ConfigurationAssetName());
    if (asset == nullptr) return std::nullopt;
    return asset->get_text();
}

void LogManager::LoadConfiguration() {
    State& s = TheState();
    auto configuration = std::make_shared<LoggingConfiguration>();
    // Stored before the text is read, so a missing asset or malformed XML still leaves a
    // configuration object in force and the load is not repeated on each call. Exceptions other
    // than FormatException reach the caller.
    s.configuration = configuration;
    const std::optional<std::string> text = OpenConfigurationReader();
    if (!text) return;
    try {
        configuration->LoadFromXml(*text, ConfigurationAssetName());
    } catch (const engine::FormatException& error) {
        ReportOnConsole(std::string("Logging: ") + error.what() + "; the default logging settings apply.");
    }
}

void LogManager::Configure() {
    State& s = TheState();
    const std::shared_ptr<LoggingConfiguration> config = get_Configuration();
    threshold = s.thresholdOverride.value_or(config->get_Level());
    for (int i = 0; i < config->get_LoggerCount(); ++i) {
        const LoggerEntry entry = config->GetLogger(i);
        const std::shared_ptr<ILogger> logger = GetLogger(entry.Name);
        // A command-line threshold holds for every logger, whatever level the configuration gives it.
        logger->set_Level(s.thresholdOverride ? LogLevel::NotSet : entry.Level);
        logger->set_Additivity(entry.Additivity);
    }
    // Levels at or below the threshold are off, so the root gets the first level above it: an
    // override of 20 gives 21, which the named loggers set to NotSet inherit. The largest int is
    // kept as it is, since adding one would overflow. This follows the loop because an entry with
    // an empty name means the root and would have left it at NotSet.
    if (s.thresholdOverride)
        s.root->set_Level(*s.thresholdOverride < std::numeric_limits<int>::max() ? *s.thresholdOverride + 1
                                                                                : *s.thresholdOverride);
    if (config->get_ConsoleOutput()) s.root->AddAppender(std::make_shared<EngineConsoleAppender>());
    if (engine::Application::get_isPlaying() && config->get_FileOutput()) {
        const std::string path =
            (std::filesystem::path(engine::Application::get_temporaryCachePath()) / MakeLogFileName()).string();
        try {
            auto file = std::make_shared<LogFileAppender>(path, LogFileAppender::FileMode::CreateNew);
            s.root->AddAppender(file);
            // Recorded only once the file is created and attached, so get_LogFilePath stays empty
            // after a failure.
            s.logFile = std::move(file);
        } catch (const std::exception& error) {
            ReportOnConsole(std::string("Logging: ") + error.what() + "; logging goes on without a log file.");
        }
    }
    if (config->get_CaptureEngineLog() && !engine::Application::get_isEditor()) {
        EngineLogBridge::Register();
        // Remembered so that Shutdown unregisters the bridge only if it was registered here; in
        // the editor it is not.
        s.engineCallbackRegistered = true;
    }
}

void LogManager::RegisterResetCallback(std::function<void()> callback) {
    std::lock_guard lock(get_Lock());
    EnsureInitialized();
    if (!callback) return;
    TheState().resetCallbacks.push_back(std::move(callback));
}

void LogManager::Shutdown() {
    std::lock_guard lock(get_Lock());
    State& s = TheState();
    // The capture goes first, so engine messages caused by the steps below are not fed into
    // loggers being taken down.
    if (s.engineCallbackRegistered) {
        EngineLogBridge::Unregister();
        s.engineCallbackRegistered = false;
    }
    // The callbacks run from a local list, so one that registers another cannot disturb the
    // iteration. A callback added that way is not run now, and the next initialisation discards
    // it.
    const std::vector<std::function<void()>> callbacks = std::move(s.resetCallbacks);
    s.resetCallbacks.clear();
    for (const auto& callback : callbacks) callback();
    for (const auto& logger : s.inOrder) logger->Reset();
    // The root is null when Shutdown is called without a prior initialisation.
    if (s.root != nullptr) s.root->Reset();
    s.byName.clear();
    s.inOrder.clear();
    // Callers that still hold a logger keep that object alive, but GetLogger will hand out new
    // ones from here on.
    s.root.reset();
    s.logFile.reset();
    s.configuration.reset();
    s.initialized = false;
    threshold = 0;
    s.defaultLayout.reset();
}

void LogManager::ShutdownIfInitialized() {
    std::lock_guard lock(get_Lock());
    if (TheState().initialized) Shutdown();
}

bool LogManager::get_IsInitialized() {
    std::lock_guard lock(get_Lock());
    return TheState().initialized;
}

void LogManager::DetachFailedAppender(const std::shared_ptr<IAppender>& appender, const std::exception& error) {
    std::lock_guard lock(get_Lock());
    State& s = TheState();
    // Detaching comes before closing and reporting, so nothing logged during those steps reaches
    // the failed appender again. This does not initialise, hence the null check.
    if (s.root != nullptr) s.root->RemoveAppender(appender);
    for (const auto& logger : s.inOrder) logger->RemoveAppender(appender);
    try {
        appender->Close();
    } catch (const std::exception&) {
        // It failed already; closing is best effort.
    }
    // typeid needs the object rather than the pointer to name the concrete appender class.
    const auto& failed = *appender;
    ReportOnConsole("Logging: the appender " + TypeNames::Demangle(typeid(failed)) + " failed (" +
                    engine::Debug::DescribeException(error) + "); logging goes on without it.");
}

void LogManager::ReportOnConsole(const std::string& text) {
    EngineLogBridge::BeginEngineWrite();
    engine::Debug::LogError(text);
    EngineLogBridge::EndEngineWrite();
}

}  // namespace game

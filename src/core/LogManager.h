#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ILogger.h"

namespace game {

class IAppender;
class ILogLayout;
class LoggingConfiguration;

// The logging framework's manager: loggers by dotted name under one root, the
// global threshold, the default layout and the configuration. It initialises
// and configures itself on first use and returns to uninitialised at Shutdown.
//
// All of its state, and every logger's, is guarded by one recursive lock, so
// loggers may be used from any thread. Logging never fails the caller for an
// output problem: an appender that throws is reported once on the console
// and detached from every logger; a log file that cannot be created is
// reported and left out.
class LogManager {
public:
    // Resources path of the configuration text asset for development and release builds.
    static constexpr const char* kDevelopmentAssetName = "Logging/LoggingDevelopment";
    static constexpr const char* kReleaseAssetName = "Logging/LoggingRelease";

    // loggers (each initialises the framework first; an initialisation
    // failure, such as a configuration of another version, reaches the caller
    // and the next call tries again)
    // The logger of `name`, created with its missing ancestors on first
    // request; the empty name is the root.
    [[nodiscard]] static std::shared_ptr<ILogger> GetLogger(std::string_view name);
    // The root first, then the named loggers in creation order.
    [[nodiscard]] static std::vector<std::shared_ptr<ILogger>> GetAllLoggers();

    // logging through the root logger
    template <class... A>
    static void Log(int level, std::string_view format, A&&... args) {
        GetLogger({})->Log(level, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Debug(std::string_view format, A&&... args) {
        GetLogger({})->Debug(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Info(std::string_view format, A&&... args) {
        GetLogger({})->Info(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warn(std::string_view format, A&&... args) {
        GetLogger({})->Warn(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(std::string_view format, A&&... args) {
        GetLogger({})->Error(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Critical(std::string_view format, A&&... args) {
        GetLogger({})->Critical(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Log(const engine::Object* context, int level, std::string_view format, A&&... args) {
        GetLogger({})->Log(context, level, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Debug(const engine::Object* context, std::string_view format, A&&... args) {
        GetLogger({})->Debug(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Info(const engine::Object* context, std::string_view format, A&&... args) {
        GetLogger({})->Info(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warn(const engine::Object* context, std::string_view format, A&&... args) {
        GetLogger({})->Warn(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(const engine::Object* context, std::string_view format, A&&... args) {
        GetLogger({})->Error(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Critical(const engine::Object* context, std::string_view format, A&&... args) {
        GetLogger({})->Critical(context, format, std::forward<A>(args)...);
    }

    // settings
    // Levels at or below the threshold are off everywhere (0: none is).
    [[nodiscard]] static int get_Threshold();
    static void set_Threshold(int value);
    // A threshold that replaces the configuration's at every initialisation
    // (the command line's choice): every level above it reaches the appenders, the
    // console and the log file alike, whatever levels the configured loggers have;
    // empty: the configuration's stands.
    static void SetThresholdOverride(std::optional<int> threshold);
    // These two do not initialise. Appenders without a layout render with it.
    [[nodiscard]] static std::shared_ptr<ILogLayout> get_DefaultLayout();
    static void set_DefaultLayout(std::shared_ptr<ILogLayout> layout);
    // The per-run log file the configuration opened (made at its first line: a run that logs
    // nothing leaves none); empty when there is none.
    [[nodiscard]] static std::string get_LogFilePath();
    // A per-run log file name of the present local date and time, file-safe
    // ("Log_2024-05-01_13-45-12.txt").
    [[nodiscard]] static std::string MakeLogFileName();

    // configuration
    // The configuration in force; loaded from the asset when there is none.
    [[nodiscard]] static std::shared_ptr<LoggingConfiguration> get_Configuration();
    static void set_Configuration(std::shared_ptr<LoggingConfiguration> configuration);
    // The development asset when the engine reports a debug build, else the release one.
    [[nodiscard]] static std::string ConfigurationAssetName();
    // The asset's file in the source tree ("assets/Resources/<name>.xml"), for tools.
    [[nodiscard]] static std::string ConfigurationAssetPath();
    // The configuration asset's text, or nothing when there is no such asset.
    [[nodiscard]] static std::optional<std::string> OpenConfigurationReader();

    // lifecycle
    // Appends a callback run at Shutdown (a callback listed twice runs twice).
    static void RegisterResetCallback(std::function<void()> callback);
    // Unregisters the engine log capture, runs the reset callbacks, resets and
    // drops every logger, and forgets the configuration.
    static void Shutdown();
    static void ShutdownIfInitialized();
    [[nodiscard]] static bool get_IsInitialized();

    // internals shared with the loggers and appenders
    [[nodiscard]] static std::recursive_mutex& get_Lock();
    // The threshold as it stands, without initialising.
    [[nodiscard]] static int PeekThreshold();
    // Reports an appender's failure once on the console and detaches it from every logger.
    static void DetachFailedAppender(const std::shared_ptr<IAppender>& appender, const std::exception& error);
    // One line on the engine console that the engine log capture does not take back in.
    static void ReportOnConsole(const std::string& text);

    LogManager() = delete;

private:
    static void EnsureInitialized();
    static void LoadConfiguration();
    static void Configure();
};

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/IAppender.h"
#include "core/ILogFilter.h"
#include "core/ILogger.h"
#include "core/LogManager.h"
#include "core/LoggingBuild.h"
#include "core/TypeNames.h"

namespace game {

// Base of service classes that log through a logger of their own: T is the
// derived class, whose constructor calls InitLogger with the class's logger
// name. Each T has one logger, shared by its instances; LogManager's shutdown
// clears it, and the next use brings it back by constructing one T (or, when T
// has no default constructor or its constructor sets none, by the name of T).
//
// The logging forms exist as the build's LoggingBuild says; a form that is not
// compiled in does nothing (its arguments are still evaluated by the caller).
template <class T>
class LoggedObject {
public:
    // logging
    template <class... A>
    static void Log(int level, std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kAtLeastOne) Logger()->Log(level, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Debug(std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kDebug) Logger()->Debug(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Info(std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kInfo) Logger()->Info(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warn(std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kWarn) Logger()->Warn(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kError) Logger()->Error(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Critical(std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kCritical) Logger()->Critical(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Log(const engine::Object* context, int level, std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kAtLeastOne) Logger()->Log(context, level, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Debug(const engine::Object* context, std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kDebug) Logger()->Debug(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Info(const engine::Object* context, std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kInfo) Logger()->Info(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warn(const engine::Object* context, std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kWarn) Logger()->Warn(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(const engine::Object* context, std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kError) Logger()->Error(context, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Critical(const engine::Object* context, std::string_view format, A&&... args) {
        if constexpr (LoggingBuild::kCritical) Logger()->Critical(context, format, std::forward<A>(args)...);
    }

    // levels: IsEnabled is false for a level no compiled-in form can write,
    // so callers skip preparing text that would vanish.
    [[nodiscard]] static bool IsEnabled(int level) {
        if (!LoggingBuild::Compiled(level)) return false;
        return Logger()->IsEnabled(level);
    }
    static void SetLevel(int level) { Logger()->set_Level(level); }
    [[nodiscard]] static int GetLevel() { return Logger()->get_Level(); }
    [[nodiscard]] static int GetEffectiveLevel() { return Logger()->get_EffectiveLevel(); }

    // filters and appenders of the class logger
    static void AddFilter(std::shared_ptr<ILogFilter> filter) { Logger()->AddFilter(std::move(filter)); }
    static void RemoveFilter(const std::shared_ptr<ILogFilter>& filter) { Logger()->RemoveFilter(filter); }
    [[nodiscard]] static bool PassesFilters(const LogEvent& event) { return Logger()->PassesFilters(event); }
    [[nodiscard]] static int FilterCount() { return Logger()->get_FilterCount(); }
    [[nodiscard]] static std::shared_ptr<ILogFilter> GetFilter(int index) { return Logger()->GetFilter(index); }
    static void AddAppender(std::shared_ptr<IAppender> appender) { Logger()->AddAppender(std::move(appender)); }
    static void RemoveAppender(const std::shared_ptr<IAppender>& appender) { Logger()->RemoveAppender(appender); }
    [[nodiscard]] static int AppenderCount() { return Logger()->get_AppenderCount(); }
    [[nodiscard]] static std::shared_ptr<IAppender> GetAppender(int index) { return Logger()->GetAppender(index); }
    [[nodiscard]] static bool GetAdditivity() { return Logger()->get_Additivity(); }
    static void SetAdditivity(bool value) { Logger()->set_Additivity(value); }

    // The class logger, restored first when a shutdown cleared it.
    [[nodiscard]] static std::shared_ptr<ILogger> Logger() {
        {
            std::lock_guard lock(LogManager::get_Lock());
            if (logger != nullptr) return logger;
        }
        if constexpr (std::is_default_constructible_v<T>) {
            T throwaway;
            (void)throwaway;
        }
        std::lock_guard lock(LogManager::get_Lock());
        if (logger == nullptr) InitLogger(TypeNames::NameOf<T>());
        return logger;
    }
    // Resolves the logger of `name` as the class logger and lists the class's
    // reset callback with LogManager (again on every call).
    static void InitLogger(std::string_view name) {
        std::shared_ptr<ILogger> resolved = LogManager::GetLogger(name);
        std::lock_guard lock(LogManager::get_Lock());
        logger = std::move(resolved);
        if (!resetCallback) resetCallback = [] { logger.reset(); };
        LogManager::RegisterResetCallback(resetCallback);
    }

protected:
    LoggedObject() = default;

private:
    static inline std::shared_ptr<ILogger> logger;
    static inline std::function<void()> resetCallback;
};

}  // namespace game

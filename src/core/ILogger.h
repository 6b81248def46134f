#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/FormatArg.h"
#include "core/LogLevel.h"

namespace engine {
class Object;
}

namespace game {

class IAppender;
class ILogFilter;
struct LogEvent;

// A named logger of the logging framework. The logging forms take a composite
// format text and its arguments; the arguments are converted, and the event
// built, only when the level is enabled.
class ILogger {
public:
    virtual ~ILogger() = default;

    // logging
    template <class... A>
    void Log(int level, std::string_view format, A&&... args) {
        if (IsEnabled(level)) LogArgs(nullptr, level, format, FormatArgs{FormatArg(std::forward<A>(args))...});
    }
    template <class... A>
    void Debug(std::string_view format, A&&... args) {
        Log(LogLevel::Debug, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Info(std::string_view format, A&&... args) {
        Log(LogLevel::Info, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Warn(std::string_view format, A&&... args) {
        Log(LogLevel::Warn, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Error(std::string_view format, A&&... args) {
        Log(LogLevel::Error, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Critical(std::string_view format, A&&... args) {
        Log(LogLevel::Critical, format, std::forward<A>(args)...);
    }

    // logging about an engine object (the console points at it)
    template <class... A>
    void Log(const engine::Object* context, int level, std::string_view format, A&&... args) {
        if (IsEnabled(level)) LogArgs(context, level, format, FormatArgs{FormatArg(std::forward<A>(args))...});
    }
    template <class... A>
    void Debug(const engine::Object* context, std::string_view format, A&&... args) {
        Log(context, LogLevel::Debug, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Info(const engine::Object* context, std::string_view format, A&&... args) {
        Log(context, LogLevel::Info, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Warn(const engine::Object* context, std::string_view format, A&&... args) {
        Log(context, LogLevel::Warn, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Error(const engine::Object* context, std::string_view format, A&&... args) {
        Log(context, LogLevel::Error, format, std::forward<A>(args)...);
    }
    template <class... A>
    void Critical(const engine::Object* context, std::string_view format, A&&... args) {
        Log(context, LogLevel::Critical, format, std::forward<A>(args)...);
    }

    // The one entry every logging form ends in: checks the level, builds the
    // event, runs the logger's filters and calls the appenders.
    virtual void LogArgs(const engine::Object* context, int level, std::string_view format, FormatArgs args) = 0;

    // levels
    // False when LogManager's threshold is at least `level`; otherwise whether
    // the effective level is at most `level`.
    [[nodiscard]] virtual bool IsEnabled(int level) const = 0;
    [[nodiscard]] virtual int get_Level() const = 0;
    virtual void set_Level(int level) = 0;
    // The own level when set, else the parent's effective level (0 without one).
    [[nodiscard]] virtual int get_EffectiveLevel() const = 0;

    // filters
    virtual void AddFilter(std::shared_ptr<ILogFilter> filter) = 0;
    virtual void RemoveFilter(const std::shared_ptr<ILogFilter>& filter) = 0;
    [[nodiscard]] virtual bool PassesFilters(const LogEvent& event) const = 0;
    [[nodiscard]] virtual int get_FilterCount() const = 0;
    [[nodiscard]] virtual std::shared_ptr<ILogFilter> GetFilter(int index) const = 0;

    // appenders
    virtual void AddAppender(std::shared_ptr<IAppender> appender) = 0;
    virtual void RemoveAppender(const std::shared_ptr<IAppender>& appender) = 0;
    [[nodiscard]] virtual int get_AppenderCount() const = 0;
    [[nodiscard]] virtual std::shared_ptr<IAppender> GetAppender(int index) const = 0;
    // This logger's appenders, then, with additivity, the parent's chain.
    virtual void CallAppenders(const LogEvent& event) = 0;

    // hierarchy
    [[nodiscard]] virtual bool get_Additivity() const = 0;
    virtual void set_Additivity(bool value) = 0;
    [[nodiscard]] virtual std::shared_ptr<ILogger> get_Parent() const = 0;
    virtual void set_Parent(std::shared_ptr<ILogger> parent) = 0;
    [[nodiscard]] virtual const std::string& get_Name() const = 0;
};

}  // namespace game

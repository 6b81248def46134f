#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/ILogger.h"
#include "core/LogFilterSet.h"

namespace game {

// The framework's logger. Its state is guarded by LogManager's lock, so it may
// be used from any thread.
class Logger final : public ILogger {
public:
    explicit Logger(std::string name) : name(std::move(name)) {}

    // ILogger
    void LogArgs(const engine::Object* context, int level, std::string_view format, FormatArgs args) override;
    [[nodiscard]] bool IsEnabled(int level) const override;
    [[nodiscard]] int get_Level() const override { return this->level; }
    void set_Level(int value) override { level = value; }
    [[nodiscard]] int get_EffectiveLevel() const override;

    void AddFilter(std::shared_ptr<ILogFilter> filter) override;
    void RemoveFilter(const std::shared_ptr<ILogFilter>& filter) override;
    [[nodiscard]] bool PassesFilters(const LogEvent& event) const override;
    [[nodiscard]] int get_FilterCount() const override;
    [[nodiscard]] std::shared_ptr<ILogFilter> GetFilter(int index) const override;

    void AddAppender(std::shared_ptr<IAppender> appender) override;
    void RemoveAppender(const std::shared_ptr<IAppender>& appender) override;
    [[nodiscard]] int get_AppenderCount() const override;
    [[nodiscard]] std::shared_ptr<IAppender> GetAppender(int index) const override;
    void CallAppenders(const LogEvent& event) override;

    [[nodiscard]] bool get_Additivity() const override { return additivity; }
    void set_Additivity(bool value) override { additivity = value; }
    [[nodiscard]] std::shared_ptr<ILogger> get_Parent() const override;
    void set_Parent(std::shared_ptr<ILogger> value) override;
    [[nodiscard]] const std::string& get_Name() const override { return name; }

    // Back to a detached, unset logger: no parent, level 0, filters removed and
    // appenders closed and removed, last first. LogManager's shutdown runs it.
    void Reset();

private:
    const std::string name;
    std::atomic<int> level{0};
    LogFilterSet filters;
    std::vector<std::shared_ptr<IAppender>> appenders;
    std::shared_ptr<ILogger> parent;
    std::atomic<bool> additivity{true};
};

}  // namespace game

/*
 * Carries a log event from a logger to its appenders and up the parent chain. LogArgs drops the
 * event early if its level is disabled, then builds it, runs this logger's filters and hands it to
 * CallAppenders, which climbs the parents while additivity holds. Levels are inherited the same
 * way through get_EffectiveLevel. The filters, appenders and parent are touched only under
 * LogManager's lock, and methods holding it call others that take it again, so that lock has to be
 * recursive.
 */
#include "core/Logger.h"

#include <algorithm>
#include <mutex>

#include "core/IAppender.h"
#include "core/LogEvent.h"
#include "core/LogManager.h"
#include "engine/Exceptions.h"

namespace game {

// The level test comes before the lock and before the format text is copied, so a disabled event
// costs neither. Only this logger's filters are asked: CallAppenders on a parent consults neither
// its filters nor its level.
void Logger::LogArgs(const engine::Object* context, int eventLevel, std::string_view format, FormatArgs args) {
    if (!IsEnabled(eventLevel)) return;
    std::lock_guard lock(LogManager::get_Lock());
    LogEvent event{name, eventLevel, std::string(format), std::move(args), context};
    if (!filters.Accept(event)) return;
    CallAppenders(event);
}

// An event must lie above the global threshold but need only reach the effective level: 10 is
// stopped by a threshold of 10, yet passes a logger level of 10.
bool Logger::IsEnabled(int eventLevel) const {
    // The threshold is read without the lock: a disabled level costs one comparison.
    if (LogManager::PeekThreshold() >= eventLevel) return false;
    return get_EffectiveLevel() <= eventLevel;
}

int Logger::get_EffectiveLevel() const {
    // The atomic is read once, so the value tested is the value returned. 0 means unset and defers
    // to the parent; a chain with no level set yields 0.
    const int own = level;
    if (own != 0) return own;
    std::lock_guard lock(LogManager::get_Lock());
    return parent != nullptr ? parent->get_EffectiveLevel() : 0;
}

void Logger::AddFilter(std::shared_ptr<ILogFilter> filter) {
    std::lock_guard lock(LogManager::get_Lock());
    filters.Add(std::move(filter));
}

void Logger::RemoveFilter(const std::shared_ptr<ILogFilter>& filter) {
    std::lock_guard lock(LogManager::get_Lock());
    filters.Remove(filter);
}

bool Logger::PassesFilters(const LogEvent& event) const {
    std::lock_guard lock(LogManager::get_Lock());
    return filters.Accept(event);
}

int Logger::get_FilterCount() const {
    std::lock_guard lock(LogManager::get_Lock());
    return filters.Count();
}

std::shared_ptr<ILogFilter> Logger::GetFilter(int index) const {
    std::lock_guard lock(LogManager::get_Lock());
    return filters.Get(index);
}

// Null is ignored. Duplicates are kept, so an appender added twice gets each event twice, and
// RemoveAppender takes out one entry per call.
void Logger::AddAppender(std::shared_ptr<IAppender> appender) {
    if (appender == nullptr) return;
    std::lock_guard lock(LogManager::get_Lock());
    appenders.push_back(std::move(appender));
}

void Logger::RemoveAppender(const std::shared_ptr<IAppender>& appender) {
    std::lock_guard lock(LogManager::get_Lock());
    const auto found = std::find(appenders.begin(), appenders.end(), appender);
    if (found != appenders.end()) appenders.erase(found);
}

int Logger::get_AppenderCount() const {
    std::lock_guard lock(LogManager::get_Lock());
    return static_cast<int>(appenders.size());
}

std::shared_ptr<IAppender> Logger::GetAppender(int index) const {
    std::lock_guard lock(LogManager::get_Lock());
    if (index < 0 || index >= static_cast<int>(appenders.size()))
        throw engine::ArgumentOutOfRangeException("appender index " + std::to_string(index) + " of logger '" + name +
                                                  "' is outside 0.." + std::to_string(appenders.size() - 1));
    return appenders[static_cast<std::size_t>(index)];
}

void Logger::CallAppenders(const LogEvent& event) {
    std::lock_guard lock(LogManager::get_Lock());
    // A snapshot: a failing appender is detached from every logger meanwhile.
    const std::vector<std::shared_ptr<IAppender>> snapshot = appenders;
    for (const auto& appender : snapshot) {
        try {
            appender->DoAppend(event);
        } catch (const std::exception& error) {
            LogManager::DetachFailedAppender(appender, error);
        }
    }
    if (additivity && parent != nullptr) parent->CallAppenders(event);
}

std::shared_ptr<ILogger> Logger::get_Parent() const {
    std::lock_guard lock(LogManager::get_Lock());
    return parent;
}

// The chain must not loop back to this logger, or get_EffectiveLevel and CallAppenders would
// recurse without end.
void Logger::set_Parent(std::shared_ptr<ILogger> value) {
    std::lock_guard lock(LogManager::get_Lock());
    parent = std::move(value);
}

void Logger::Reset() {
    std::lock_guard lock(LogManager::get_Lock());
    parent.reset();
    level = 0;
    // Walking down from the last index keeps a removal from shifting the filters still to be
    // visited.
    for (int i = filters.Count() - 1; i >= 0; --i) filters.Remove(filters.Get(i));
    while (!appenders.empty()) {
        const std::shared_ptr<IAppender> appender = appenders.back();
        try {
            appender->Close();
        } catch (const std::exception&) {
            // Closing is best effort at shutdown; the appender is dropped either way.
        }
        appenders.pop_back();
    }
}

}  // namespace game

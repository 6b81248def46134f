#pragma once

#include <memory>
#include <string>

#include "core/IAppender.h"
#include "core/LogFilterSet.h"

namespace game {

class ILogLayout;

// The common part of appenders: a level threshold, filters and a layout, in
// front of the concrete Append.
class AppenderBase : public IAppender {
public:
    // IAppender: drops events below the threshold or refused by a filter.
    void DoAppend(const LogEvent& event) override;
    void Close() override {}

    // threshold: 0 takes every level
    [[nodiscard]] int get_Threshold() const { return threshold; }
    void set_Threshold(int value) { threshold = value; }

    // layout: null renders with LogManager's default layout
    [[nodiscard]] const std::shared_ptr<ILogLayout>& get_Layout() const { return layout; }
    void set_Layout(std::shared_ptr<ILogLayout> value) { layout = std::move(value); }

    // filters
    void AddFilter(std::shared_ptr<ILogFilter> filter) { filters.Add(std::move(filter)); }
    void RemoveFilter(const std::shared_ptr<ILogFilter>& filter) { filters.Remove(filter); }
    [[nodiscard]] bool PassesFilters(const LogEvent& event) const { return filters.Accept(event); }
    [[nodiscard]] int get_FilterCount() const { return filters.Count(); }
    [[nodiscard]] const std::shared_ptr<ILogFilter>& GetFilter(int index) const { return filters.Get(index); }

protected:
    // The event's line. InvalidOperationException when neither the appender nor
    // LogManager has a layout.
    [[nodiscard]] std::string Render(const LogEvent& event) const;
    virtual void Append(const LogEvent& event) = 0;

private:
    int threshold = 0;
    LogFilterSet filters;
    std::shared_ptr<ILogLayout> layout;
};

}  // namespace game

#pragma once

#include <memory>
#include <vector>

#include "core/ILogFilter.h"

namespace game {

// An ordered set of filters that accepts an event when every member does (an
// empty set accepts everything).
class LogFilterSet {
public:
    // membership: null and filters already present are ignored
    void Add(std::shared_ptr<ILogFilter> filter);
    void Remove(const std::shared_ptr<ILogFilter>& filter);
    void Clear() { filters.clear(); }

    // queries
    [[nodiscard]] bool Accept(const LogEvent& event) const;
    [[nodiscard]] int Count() const { return static_cast<int>(filters.size()); }
    // ArgumentOutOfRangeException outside 0..Count()-1.
    [[nodiscard]] const std::shared_ptr<ILogFilter>& Get(int index) const;

private:
    std::vector<std::shared_ptr<ILogFilter>> filters;
};

}  // namespace game

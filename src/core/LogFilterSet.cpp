/*
 * Keeps filters in insertion order with no nulls and no duplicates, compared by pointer, so Accept
 * can call each one without a null check.
 */
#include "core/LogFilterSet.h"

#include <algorithm>
#include <string>

#include "engine/Exceptions.h"

namespace game {

void LogFilterSet::Add(std::shared_ptr<ILogFilter> filter) {
    if (filter == nullptr || std::find(filters.begin(), filters.end(), filter) != filters.end()) return;
    filters.push_back(std::move(filter));
}

void LogFilterSet::Remove(const std::shared_ptr<ILogFilter>& filter) {
    const auto found = std::find(filters.begin(), filters.end(), filter);
    if (found != filters.end()) filters.erase(found);
}

bool LogFilterSet::Accept(const LogEvent& event) const {
    // Stops at the first refusal, so later filters are not asked about that event.
    for (const auto& filter : filters)
        if (!filter->Accept(event)) return false;
    return true;
}

const std::shared_ptr<ILogFilter>& LogFilterSet::Get(int index) const {
    // On an empty set even index 0 is refused, and the message then reads "outside 0..-1".
    if (index < 0 || index >= Count())
        throw engine::ArgumentOutOfRangeException("filter index " + std::to_string(index) + " is outside 0.." +
                                                  std::to_string(Count() - 1));
    return filters[static_cast<std::size_t>(index)];
}

}  // namespace game

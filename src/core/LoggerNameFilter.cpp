/*
 * An event passes once any prefix matches its logger's name up to the end or a dot; with no
 * prefixes at all, none passes.
 */
#include "core/LoggerNameFilter.h"

#include "core/LogEvent.h"

namespace game {

bool LoggerNameFilter::Accept(const LogEvent& event) {
    const std::string& name = event.loggerName;
    for (const std::string& prefix : prefixes) {
        if (prefix.empty()) return true;
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < prefix.size()) continue;
        if (name.size() == prefix.size() || name[prefix.size()] == '.') return true;
    }
    return false;
}

}  // namespace game

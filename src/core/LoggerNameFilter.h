#pragma once

#include <string>
#include <vector>

#include "core/ILogFilter.h"

namespace game {

// Accepts the events of the named loggers and their dotted descendants: a
// prefix "Storage" takes "Storage" and "Storage.Files", not "StorageCache".
// An empty prefix takes every logger.
class LoggerNameFilter : public ILogFilter {
public:
    explicit LoggerNameFilter(std::vector<std::string> prefixes) : prefixes(std::move(prefixes)) {}

    [[nodiscard]] bool Accept(const LogEvent& event) override;

private:
    std::vector<std::string> prefixes;
};

}  // namespace game

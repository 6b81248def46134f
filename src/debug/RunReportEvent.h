#pragma once

#include <array>
#include <optional>
#include <string>

namespace game {

// A context of a report event: the text of what the event is about, or none.
using RunReportContext = std::optional<std::string>;
// A measured number of a report event, or none.
using RunReportNumber = std::optional<double>;

// One timed or counted event of a run report.
struct RunReportEvent {
    std::string runId;
    int sequence = 0;
    std::string name;
    std::array<RunReportContext, 5> contexts;
    std::array<RunReportNumber, 5> numbers;
};

}  // namespace game

#pragma once

#include <string>

namespace game {

// A free two-part message of a run report.
struct RunReportMessage {
    std::string runId;
    std::string text1;
    std::string text2;
};

}  // namespace game

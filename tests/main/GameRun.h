#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "common/AnalyticsSpool.h"
#include "main/EventLog.h"
#include "main/Runner.h"
#include "platform/AppDelegate.h"

// One run of the game in the test process, as main would make it.
struct RunResult {
    int code;
    std::string out;
    std::string err;
    std::vector<std::string> events;  // the event log's lines of `out`
};

// What a run finds of the process-wide native state in a new process: the application
// delegate not launched (an earlier run left it in the background, where the next run's
// end would not send it again) and the analytics services not started. What was posted
// for the run is left for it.
inline void StartAsANewProcess() {
    platform::AppDelegate::Reset();
    StopAnalyticsServices();
}

inline RunResult RunGame(const std::vector<std::string>& args) {
    StartAsANewProcess();
    std::ostringstream out, err;
    const int code = runner::Main(args, out, err);
    RunResult result{code, out.str(), err.str(), {}};
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(runner::EventLog::kLinePrefix)) result.events.push_back(line);
    return result;
}

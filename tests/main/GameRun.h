#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "common/AnalyticsSpool.h"
#include "main/EventLog.h"
#include "main/Runner.h"
#include "platform/AlertCenter.h"
#include "platform/CustomAppController.h"

// One run of the game in the test process, as main would make it.
struct RunResult {
    int code;
    std::string out;
    std::string err;
    std::vector<std::string> events;  // the event log's lines of `out`
};

// What a run finds of the process-wide native state in a new process: the application
// delegate not launched (an earlier run left it in the background, where the next run's
// end would not send it again), no alert open and the analytics services not started. What was posted
// for the run is left for it.
inline void StartAsANewProcess() {
    platform::CustomAppController::Reset();
    platform::AlertCenter::Reset();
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

// A run, then the application delegate put back as a new process finds it.
inline RunResult Launch(const std::vector<std::string>& args) {
    RunResult result = RunGame(args);
    platform::CustomAppController::Reset();
    return result;
}

// The lines of the event log whose text (after the stamp) begins with `what`.
inline std::vector<std::string> LinesAbout(const std::vector<std::string>& events, const std::string& what) {
    std::vector<std::string> found;
    for (const std::string& line : events) {
        const std::size_t text = line.find("] ");
        if (text != std::string::npos && line.compare(text + 2, what.size(), what) == 0) found.push_back(line);
    }
    return found;
}

// The index of the first line holding `what`, or the count of lines.
inline std::size_t IndexOf(const std::vector<std::string>& events, const std::string& what) {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].find(what) != std::string::npos) return i;
    return events.size();
}

// The lines, one a line, for a failure's message.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

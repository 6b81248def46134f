#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "main/EventLog.h"
#include "main/Runner.h"

// One run of the game in the test process, as main would make it.
struct RunResult {
    int code;
    std::string out;
    std::string err;
    std::vector<std::string> events;  // the event log's lines of `out`
};

inline RunResult RunGame(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = runner::Main(args, out, err);
    RunResult result{code, out.str(), err.str(), {}};
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(runner::EventLog::kLinePrefix)) result.events.push_back(line);
    return result;
}

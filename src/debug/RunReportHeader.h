#pragma once

#include <string>
#include <vector>

#include "debug/RunReportEvent.h"
#include "debug/RunReportMessage.h"
#include "storage/DateTime.h"

namespace game {

// What a run report says about the run and the device, and the events and
// messages one send pass carries.
struct RunReportHeader {
    std::string runName;
    std::string runId;
    DateTime startTime;
    bool isEditor = false;
    std::string deviceName;
    std::string deviceType;
    std::string platform;
    std::string deviceModel;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    std::string graphicsDeviceName;
    int systemMemorySize = 0;
    int graphicsMemorySize = 0;
    std::string internetReachability;
    std::string engineVersion;
    std::string source;
    std::vector<RunReportEvent> events;
    std::vector<RunReportMessage> messages;
};

}  // namespace game

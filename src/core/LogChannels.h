#pragma once

#include "core/LoggedObject.h"

namespace game {

// Named loggers to log through without owning an object:
// LoggedObject<GeneralLogChannel>::Warn(...) writes to "General".
class GeneralLogChannel : public LoggedObject<GeneralLogChannel> {
public:
    static constexpr const char* kLoggerName = "General";
    GeneralLogChannel() { InitLogger(kLoggerName); }
};

// The logger of network traffic ("Network").
class NetworkLogChannel : public LoggedObject<NetworkLogChannel> {
public:
    static constexpr const char* kLoggerName = "Network";
    NetworkLogChannel() { InitLogger(kLoggerName); }
};

}  // namespace game

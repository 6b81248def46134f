#pragma once

#include <string>

#include "core/FormatArg.h"

namespace engine {
class Object;
}

namespace game {

// One message on its way from a logger to the appenders. Lives for the one
// logging call; the context object must outlive it.
struct LogEvent {
    std::string loggerName;  // empty for the root logger
    int level = 0;
    std::string format;  // the composite format text as the caller gave it
    FormatArgs args;
    const engine::Object* context = nullptr;  // what the message is about, or none
};

}  // namespace game

#pragma once

#include "core/LoggedObject.h"

namespace game {

// The full-screen ad controller's logging identity; its operations are
// class-level. Constructing one resolves the class logger by kLoggerName.
class InterstitialAdController : public LoggedObject<InterstitialAdController> {
public:
    static constexpr const char* kLoggerName = "InterstitialAdController";

    InterstitialAdController();
};

}  // namespace game

#pragma once

#include "core/LoggedObject.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The full-screen ad controller's logging identity; its operations are
// class-level. Constructing one resolves the class logger by kLoggerName.
class InterstitialAdController : public LoggedObject<InterstitialAdController> {
public:
    static constexpr const char* kLoggerName = "InterstitialAdController";
    // The persistent object the ad plug-in's messages reach.
    static constexpr const char* kHostName = "InterstitialAdHost";

    InterstitialAdController();

    // Makes the host object once (kept across level loads) and gives it its
    // name; later calls only restore the name.
    static engine::GameObject* EnsureHost();

private:
    static inline engine::Ref<engine::GameObject> host;
};

}  // namespace game

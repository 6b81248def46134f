#include "analytics/InterstitialAdController.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

InterstitialAdController::InterstitialAdController() { InitLogger(kLoggerName); }

engine::GameObject* InterstitialAdController::EnsureHost() {
    if (host == nullptr) {
        host = engine::GameObject::Create(kHostName);
        engine::Object::DontDestroyOnLoad(host.get());
    }
    host->set_name(kHostName);
    return host.get();
}

}  // namespace game

#include "services/StoreController.h"

#include <memory>

namespace game {

namespace {
std::unique_ptr<StoreController>& Instance() {
    static std::unique_ptr<StoreController> instance;
    return instance;
}
}  // namespace

bool StoreController::get_Exists() { return Instance() != nullptr; }

StoreController* StoreController::get_Instance() { return Instance().get(); }

StoreController& StoreController::Start() {
    if (Instance() == nullptr) Instance() = std::make_unique<StoreController>();
    return *Instance();
}

void StoreController::Shutdown() { Instance().reset(); }

}  // namespace game

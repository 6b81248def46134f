/*
 * Receives texts through OpenURL, which is registered by name with the engine, and performs those
 * that carry the action prefix.
 */
#include "analytics/UrlActionReceiver.h"

#include <exception>

#include "analytics/ActionPayload.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "services/ContentPlacementManager.h"

namespace game {

const bool UrlActionReceiver::registered = [] {
    engine::TypeRegistry::Register<UrlActionReceiver, engine::MonoBehaviour>("UrlActionReceiver")
        .Method(kMethodName, &UrlActionReceiver::OpenURL);
    return true;
}();

UrlActionReceiver* UrlActionReceiver::EnsureCreated() {
    UrlActionReceiver* receiver = EnsureInstance();
    // The name is set on every call, also on a receiver that already existed.
    if (receiver != nullptr) receiver->get_gameObject()->set_name(kObjectName);
    return receiver;
}

void UrlActionReceiver::OpenURL(const std::string& text) {
    try {
        // Asked before the prefix is checked, so a text without the prefix is also logged as
        // dropped.
        if (!ContentPlacementManager::IsMessageAllowedNow()) {
            engine::Debug::Log("UrlActionReceiver: '" + text + "' dropped: nothing may interrupt the game now.");
            return;
        }
        if (!text.starts_with(ActionPayload::kPrefix)) return;
        ActionPayload payload(text);
        payload.Perform();
    } catch (const std::exception& error) {
        // Standard exceptions end here as a log line and do not reach the caller.
        engine::Debug::LogError("UrlActionReceiver: the action of '" + text + "' failed: " + error.what());
    }
}

}  // namespace game

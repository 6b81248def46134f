/*
 * Records attribution calls as text lines in one process-wide list. Start also builds the
 * persistent component that holds the token and environment, but the tracking methods never look
 * for it and record without a client.
 */
#include "platform/AttributionClient.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace platform {

const bool AttributionClient::registered = [] {
    engine::TypeRegistry::Register<AttributionClient, engine::MonoBehaviour>("AttributionClient");
    return true;
}();

AttributionClient* AttributionClient::Start(const std::string& appToken, bool sandbox) {
    // Null here means that a client already exists; its token and environment stay as they were.
    if (engine::Object::FindObjectOfType<AttributionClient>() != nullptr) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(object);
    auto* client = object->AddComponent<AttributionClient>();
    client->appToken = appToken;
    client->environment = sandbox ? kSandbox : kProduction;
    get_calls().push_back("Start " + client->environment);
    return client;
}

void AttributionClient::TrackEvent(const std::string& eventToken) {
    if (!eventToken.empty()) get_calls().push_back("TrackEvent " + eventToken);
}

void AttributionClient::TrackRevenue(std::int32_t amountCents, const std::string& eventToken) {
    // Token "abc" with 499 cents gives "TrackRevenue abc 499".
    if (!eventToken.empty()) get_calls().push_back("TrackRevenue " + eventToken + " " + std::to_string(amountCents));
}

std::vector<std::string>& AttributionClient::get_calls() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace platform

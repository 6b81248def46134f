#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace platform {

// The install-attribution service's client, as the component its native side
// talks to. Starting it makes one component on a persistent object named
// kObjectName, which keeps the app token and the environment; a start while
// the scene already holds the component does nothing. Every start that made
// a client is recorded ("Start <environment>"; the token is never recorded).
class AttributionClient : public engine::MonoBehaviour {
public:
    static constexpr const char* kObjectName = "AttributionClient";
    static constexpr const char* kSandbox = "sandbox";
    static constexpr const char* kProduction = "production";

    // The client, or null when none was started.
    static AttributionClient* Start(const std::string& appToken, bool sandbox);

    [[nodiscard]] const std::string& get_AppToken() const { return appToken; }

    // Tracks one event by its token ("TrackEvent <token>"); an empty token tracks nothing.
    static void TrackEvent(const std::string& eventToken);
    // Tracks a revenue event of `amountCents` under its token ("TrackRevenue
    // <token> <cents>"); an empty token tracks nothing.
    static void TrackRevenue(std::int32_t amountCents, const std::string& eventToken);

    // What the game did, for the whole process.
    [[nodiscard]] static std::vector<std::string>& get_calls();

private:
    static const bool registered;
    std::string appToken;
    std::string environment;
};

}  // namespace platform

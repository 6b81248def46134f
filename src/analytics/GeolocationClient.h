#pragma once

#include <cstdint>
#include <string>

namespace game {

class GeolocationRequest;

// Numbers the geolocation requests (from 1) and routes the plug-in's outcomes
// to them. The table never keeps a request alive: a request leaves it when
// its outcome arrives or when it is destroyed. Main thread.
class GeolocationClient {
public:
    // A null request throws ArgumentNullException.
    static void CreateRequest(const std::string& serviceUrl, GeolocationRequest* request);
    static void StartRequest(GeolocationRequest* request);
    // The plug-in's callback.
    static void OnReply(std::int32_t requestId, bool succeeded, const std::string& text);

    static void Forget(std::int32_t requestId);
    [[nodiscard]] static int get_TableCount();
    [[nodiscard]] static std::int32_t get_LastId();

    GeolocationClient() = delete;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

// One lookup of the geolocation service. Creating it numbers it and creates
// the native request (nothing is sent); Start sends it. The outcome arrives
// on the main thread: a reply sets Reply and clears Error, a failure the
// other way round, then the callback runs. A request destroyed before its
// outcome drops it.
class GeolocationRequest {
public:
    using Callback = std::function<void(bool succeeded, const std::string& text)>;

    explicit GeolocationRequest(std::string serviceUrl, Callback callback = {});
    ~GeolocationRequest();
    GeolocationRequest(const GeolocationRequest&) = delete;
    GeolocationRequest& operator=(const GeolocationRequest&) = delete;

    void Start();

    [[nodiscard]] const std::string& get_ServiceUrl() const { return serviceUrl; }
    [[nodiscard]] std::int32_t get_Id() const { return id; }
    [[nodiscard]] const std::optional<std::string>& get_Error() const { return error; }
    void set_Error(std::optional<std::string> value) { error = std::move(value); }
    [[nodiscard]] const std::optional<std::string>& get_Reply() const { return reply; }
    void set_Reply(std::optional<std::string> value) { reply = std::move(value); }
    [[nodiscard]] const Callback& get_Callback() const { return callback; }

private:
    friend class GeolocationClient;

    std::string serviceUrl;
    Callback callback;
    std::int32_t id = 0;
    std::optional<std::string> error;
    std::optional<std::string> reply;
};

}  // namespace game

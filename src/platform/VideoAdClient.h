#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The video-ad service's client. The stand-in records every call and answers
// from the device profile's "services" section "videoAds":
//   {"zones": {"<zone id>": {"video": true, "rewarded": true, "amount": 5,
//                            "rewardName": "<name>", "result": "success"}}}
// ("result": "success", "failure" or "none": whether, after a rewarded video,
// a successful result, a failed one or none at all is reported). Playing a
// video posts its callbacks to the engine's native message queue, so they
// arrive later on the main thread: started, then the rewarded result, then
// finished. A zone the profile does not name has no video.
class VideoAdClient {
public:
    static constexpr const char* kProfileSection = "videoAds";

    using StartedCallback = void (*)();
    using FinishedCallback = void (*)(int32_t shown);
    using RewardCallback = void (*)(int32_t success, const char* name, int32_t amount);

    [[nodiscard]] static VideoAdClient& get_Instance();

    // set-up
    void Configure(const std::string& appVersion, const std::string& appId, const std::vector<std::string>& zones);
    void SetCustomId(const std::string& id);
    void SetCallbacks(StartedCallback started, FinishedCallback finished, RewardCallback reward);

    // zones
    [[nodiscard]] bool IsVideoAvailable(const std::string& zone);
    [[nodiscard]] bool IsRewardedAvailable(const std::string& zone);
    [[nodiscard]] int32_t GetRewardAmount(const std::string& zone);
    // False, and nothing posted, for a zone without such a video.
    bool ShowVideo(const std::string& zone);
    bool ShowRewarded(const std::string& zone, bool popups);

    // the service's side (device and tests): the callbacks, posted to the queue
    void PostStarted() const;
    void PostFinished(bool shown) const;
    void PostReward(bool success, const std::string& name, int32_t amount) const;

    // what the game did
    [[nodiscard]] const std::vector<std::string>& get_calls() const { return calls; }
    [[nodiscard]] const std::vector<std::string>& get_zones() const { return zones; }
    // Forgets calls, set-up and callbacks (tests).
    void Reset();

private:
    VideoAdClient() = default;

    bool configured = false;
    std::vector<std::string> zones;
    std::vector<std::string> calls;
    StartedCallback started = nullptr;
    FinishedCallback finished = nullptr;
    RewardCallback reward = nullptr;
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A loaded full-screen ad of one ad unit. Showing it presents it over the game;
// the dismissal callback arrives later on the main thread.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId) : adUnitId(std::move(adUnitId)) {}

    [[nodiscard]] const std::string& get_AdUnitId() const { return adUnitId; }
    // Records "Show <unit>" and posts the dismissal to the native message queue.
    void Show(std::function<void()> onDismissed);

private:
    std::string adUnitId;
};

// One request for a full-screen ad: its result is the loaded ad, null while
// loading and after a failure.
class InterstitialRequest {
public:
    explicit InterstitialRequest(std::string adUnitId) : adUnitId(std::move(adUnitId)) {}

    [[nodiscard]] InterstitialAd* get_Result() const { return result.get(); }

private:
    friend class InterstitialAdClient;
    std::string adUnitId;
    std::shared_ptr<InterstitialAd> result;
    bool finished = false;
};

// The full-screen ad service's client. The stand-in answers from the device
// profile's "services" section "interstitialAds":
//   {"units": {"<ad unit id>": "fill" | "fail" | "never"}}
// ("fill": the request loads an ad; "fail": it finishes without one; "never":
// it never finishes). A unit the profile does not name fails. A request's
// completion runs exactly once, later, on the main thread (through the native
// message queue). Creating a client reports the application open the first
// time on a device (remembered in the engine's preferences under
// kOpenReportedKey).
class InterstitialAdClient {
public:
    static constexpr const char* kProfileSection = "interstitialAds";
    static constexpr const char* kOpenReportedKey = "InterstitialAds.OpenReported";

    using Completion = std::function<void(const std::shared_ptr<InterstitialRequest>&)>;

    explicit InterstitialAdClient(std::string appId);

    [[nodiscard]] const std::string& get_AppId() const { return appId; }
    // Returns the request at once; `keywords` are recorded only.
    std::shared_ptr<InterstitialRequest> RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                                                             Completion completion);

    // What the game did, for the whole process ("ReportApplicationOpen <id>",
    // "Request <unit>", "Show <unit>").
    [[nodiscard]] static std::vector<std::string>& get_calls();

private:
    std::string appId;
};

}  // namespace platform

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "Libraries/VromAnalytics.h"
#include "main/GameRun.h"
#include "services/PushRegistration.h"
#include "services/SupportManager.h"
#include "platform/AttributionClient.h"
#include "platform/ContentPlacementClient.h"
#include "platform/OfferWallClient.h"
#include "platform/SupportDeskClient.h"
#include "services/SupportManager.h"

namespace {

bool Holds(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::size_t CountStartingWith(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.starts_with(prefix); }));
}

// As a new process finds them: an earlier run of this process left the support
// manager holding its client, and it would not install the desk again.
void ForgetClientCalls() {
    game::SupportManager::Reset();
    platform::ContentPlacementClient::get_Instance().Reset();
    if (platform::SupportDeskClient* desk = platform::SupportDeskClient::GetSharedInstance()) desk->Reset();
    platform::OfferWallClient::get_calls().clear();
    platform::AttributionClient::get_calls().clear();
}

}  // namespace

// The shipped configuration names the partner services' credentials: a run of the
// shipped phone starts the content placements, the attribution, the support desk and
// the offer wall with them, and the placements hear the run's requests.
TEST(ServiceStartRun, TheShippedConfigurationStartsThePartnerServicesOfARun) {
    TempDataFolder data;
    ForgetClientCalls();
    const RunResult result = Launch({"--autoplay", "--seed", "1", "--data-dir", data.get_path() + "/run", "--assets",
                                     ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;

    const platform::ContentPlacementClient& placements = platform::ContentPlacementClient::get_Instance();
    EXPECT_EQ(placements.get_token(), "sample-placement-token");
    EXPECT_EQ(placements.get_secret(), "sample-placement-secret");
    EXPECT_GE(CountStartingWith(placements.get_calls(), "ContentRequest"), 1U) << "the title asks for its placement";
    // The shipped phone's service answers the requests: each answer names a placement asked for.
    std::vector<std::string> asked;
    std::size_t answers = 0;
    for (const std::string& call : placements.get_calls()) {
        if (call.starts_with("ContentRequest")) asked.push_back(call.substr(call.find(' ') + 1));
        for (const std::string prefix : {"Answer shown ", "Answer failed "}) {
            if (!call.starts_with(prefix)) continue;
            ++answers;
            EXPECT_TRUE(Holds(asked, call.substr(prefix.size()))) << call;
        }
    }
    EXPECT_GE(answers, 1U);

    // The phone's analytics credentials, kept from its last play, have expired: the run's
    // first submit is refused and renews them.
    VromAnalytic* analytics = VromAnalytic::get_Current();
    ASSERT_NE(analytics, nullptr);
    const platform::CognitoCredentials& credentials = analytics->get_Aws().get_Credentials();
    for (int wait = 0; wait < 200 && credentials.get_RefreshCount() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(credentials.get_RefreshCount(), 1);
    EXPECT_FALSE(credentials.get_IsExpired());

    const std::vector<std::string>& attribution = platform::AttributionClient::get_calls();
    EXPECT_EQ(CountStartingWith(attribution, "Start "), 1U);
    EXPECT_TRUE(Holds(attribution, std::string("Start ") + platform::AttributionClient::kProduction))
        << "a release build reports to production";

    const platform::SupportDeskClient* desk = platform::SupportDeskClient::GetSharedInstance();
    ASSERT_NE(desk, nullptr) << "the shipped phone has the support desk";
    EXPECT_EQ(desk->get_apiKey(), "sample-support-key");
    EXPECT_TRUE(Holds(desk->get_calls(), "Install support.example.com sample-support-app"));
    EXPECT_EQ(CountStartingWith(desk->get_calls(), "SetUserIdentifier "), 1U);

    EXPECT_EQ(CountStartingWith(platform::OfferWallClient::get_calls(), "Start sample-offerwall-app"), 1U)
        << "the boot's offer-wall step";

    ForgetClientCalls();
}

// The shipped phone holds a device token and the configuration the push service's
// key pair: a run registers the device with the service once, and the service takes it.
TEST(ServiceStartRun, AShippedRunRegistersTheDeviceWithThePushServiceOnce) {
    TempDataFolder data;
    const int sentBefore = game::PushRegistration::get_SentRegistrations();
    const RunResult result = Launch({"--autoplay", "--seed", "1", "--data-dir", data.get_path() + "/run", "--assets",
                                     ShippedAssetsDir()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(game::PushRegistration::get_SentRegistrations(), sentBefore + 1);
    EXPECT_EQ(result.err.find("Push registration"), std::string::npos) << result.err;
    ForgetClientCalls();
}

/*
 * Checks the C calls that report suspends and resumes and that answer for the device's advertising
 * and vendor ids. Transitions enter at CustomAppController and reach the one registered callback
 * without a queue drain, while the id answers follow the device profile applied last. Callback,
 * controller and profile are shared by the whole process, so the fixture puts them back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Libraries/VromSystemEvents.h"
#include "common/EngineFixture.h"
#include "engine/NativeMessageQueue.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceProfile.h"
#include "platform/NotificationCenter.h"

namespace {

// Both callbacks write to one list, each entry naming callback and direction, so a comparison also
// proves the order and that a replaced callback stayed silent.
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}
void First(bool suspended) { Reports().push_back(suspended ? "first:suspended" : "first:resumed"); }
void Second(bool suspended) { Reports().push_back(suspended ? "second:suspended" : "second:resumed"); }

class SystemEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::CustomAppController::Reset();
        Reports().clear();
    }
    void TearDown() override {
        // Goes first, so that nothing the later steps do can reach a test's callback.
        VromSys_SetSuspendResumeCallback(nullptr);
        platform::CustomAppController::Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
        EngineFixture::TearDown();
    }
    static void SuspendAndResume() {
        platform::CustomAppController::WillResignActive();
        platform::CustomAppController::DidBecomeActive();
    }
};

TEST_F(SystemEventsTest, TransitionsReachOnlyTheLatestCallbackOnceEach) {
    VromSys_SetSuspendResumeCallback(&First);
    SuspendAndResume();
    VromSys_SetSuspendResumeCallback(&Second);
    SuspendAndResume();
    // A repeated suspension is no transition.
    platform::CustomAppController::WillResignActive();
    platform::CustomAppController::WillResignActive();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"first:suspended", "first:resumed", "second:suspended",
                                                   "second:resumed", "second:suspended"}));
    // Two callbacks were set by now, yet there is one observer: setting another swaps the callback
    // and does not subscribe again.
    EXPECT_EQ(platform::NotificationCenter::ObserverCount("UIApplicationDidEnterBackgroundNotification"), 1);
}

TEST_F(SystemEventsTest, WithoutACallbackTransitionsAreObservedAndNothingIsCalled) {
    // Even a null callback sets up the observers, as the count below shows.
    VromSys_SetSuspendResumeCallback(nullptr);
    SuspendAndResume();
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(platform::NotificationCenter::ObserverCount("UIApplicationWillEnterForegroundNotification"), 1);
}

TEST_F(SystemEventsTest, DeviceAnswersFollowTheSystemVersionAndTheProfile) {
    struct Case {
        const char* profile;
        int tracking;
        const char* advertising;
        const char* vendor;
    };
    // System 5.1.1 has no answer: -1 for tracking and null for both ids. On 6.0 the ids come back
    // in upper case, and the advertising id is still given when tracking is off (0). The empty
    // profile shows the defaults.
    const Case cases[] = {
        {R"({"device": {"operatingSystem": "iPhone OS 5.1.1"}})", -1, nullptr, nullptr},
        {R"({"device": {"operatingSystem": "iPhone OS 6.0"},
             "identifiers": {"vendor": "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9",
                             "advertising": "ffeeddcc-bbaa-9988-7766-554433221100", "trackingEnabled": false}})",
         0, "FFEEDDCC-BBAA-9988-7766-554433221100", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
        {R"({})", 1, "8C1D5E4A-2B7F-4C9E-A613-5D0F2E8B7A94", "3F2504E0-4F89-41D3-9A0C-0305E82C3301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        platform::DeviceProfile::Parse(c.profile, "<test>").ApplyToEngine();
        EXPECT_EQ(VromSys_IsAdTrackingEnabled(), c.tracking);
        const char* advertising = VromSys_GetAdvertisingId();
        const char* vendor = VromSys_GetVendorId();
        // Presence is compared on its own, so an id missing on one side fails here and the text is
        // compared only when both exist.
        EXPECT_EQ(advertising == nullptr, c.advertising == nullptr);
        EXPECT_EQ(vendor == nullptr, c.vendor == nullptr);
        if (advertising != nullptr && c.advertising != nullptr) {
            EXPECT_STREQ(advertising, c.advertising);
        }
        if (vendor != nullptr && c.vendor != nullptr) {
            EXPECT_STREQ(vendor, c.vendor);
        }
    }
}

}  // namespace

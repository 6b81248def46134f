/*
 * Checks the loading spinner manager in two settings: its own shown and centred state by kind
 * number, and the positions and visibility it passes on to the native spinners. Each test works on
 * the one shared manager, obtained through get_Instance and dropped again in TearDown, so no state
 * leaks between tests. Init has to run before Show has an effect. The placement tests then compare
 * the manager's record for a kind with the native view found through that record's id.
 */
#include "services/LoadingSpinnerManager.h"

#include <gtest/gtest.h>

#include <string>

#include "common/TempAssets.h"
#include "engine/Screen.h"
#include "platform/CustomSpinner.h"
#include "platform/DeviceProfile.h"

namespace {

using game::LoadingSpinnerManager;

class LoadingSpinnerManagerTest : public ::testing::Test {
protected:
    void TearDown() override { LoadingSpinnerManager::ClearInstance(); }
};

TEST_F(LoadingSpinnerManagerTest, NothingShowsBeforeInitAndUnknownKindsAreIgnored) {
    LoadingSpinnerManager& spinners = LoadingSpinnerManager::get_Instance();
    // Before Init there is no registered kind to show, so this call must leave nothing behind.
    spinners.Show(true);
    EXPECT_FALSE(spinners.IsShown(0));
    spinners.Init();
    // Kinds 0 to 2 are registered, so 7 and -1 cover both sides of the range; hiding them must do
    // nothing.
    spinners.Hide(7);
    spinners.Hide(-1);
    EXPECT_FALSE(spinners.IsShown(7));
    EXPECT_TRUE(spinners.IsRegistered(2));
    EXPECT_FALSE(spinners.IsRegistered(3));
}

TEST_F(LoadingSpinnerManagerTest, ShowPlacesTheMainSpinnerAndHideAllHidesIt) {
    LoadingSpinnerManager& spinners = LoadingSpinnerManager::get_Instance();
    spinners.Init();
    struct Case {
        bool centred;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.centred);
        spinners.Show(c.centred);
        EXPECT_TRUE(spinners.IsShown(0));
        EXPECT_EQ(spinners.IsCentred(0), c.centred);
        // Show concerns kind 0; the other kinds stay hidden.
        EXPECT_FALSE(spinners.IsShown(1));
        spinners.HideAll();
        EXPECT_FALSE(spinners.IsShown(0));
    }
    spinners.Show(true);
    spinners.Init();  // starts hidden again
    EXPECT_FALSE(spinners.IsShown(0));
}

}  // namespace

namespace {

using game::SpinnerKind;
using platform::CustomSpinner;

// The manager over the native spinners: a 100 x 40 point main spinner and a
// 30 x 30 shared one, on a 1136 x 640 pixel screen at scale 2.
class LoadingSpinnerPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomSpinner::Reset();
        assets.Write(std::string("Bundle/") + LoadingSpinnerManager::kMainSpinnerFile + ".txt",
                     "@begin header\nfps = 24\nwidth = 100\nheight = 40\n@end header\n");
        assets.Write(std::string("Bundle/") + LoadingSpinnerManager::kSmallSpinnerFile + ".txt",
                     "@begin header\nfps = 8\nwidth = 30\nheight = 30\n@end header\n");
        engine::Screen::Configure(1136, 640, 326.0f);
        // Init comes last because it needs the spinner files written above.
        spinners.Init();
    }
    void TearDown() override {
        LoadingSpinnerManager::ClearInstance();
        CustomSpinner::Reset();
        // Applies a default profile again, since the off-device test switches the platform and the
        // next test would inherit it.
        platform::DeviceProfile().ApplyToEngine();
    }
    // Follows kind to record to id to native view without checking for null, so it needs a
    // registered kind with a native spinner, not one whose id is -1.
    [[nodiscard]] const platform::SpinnerView& View(SpinnerKind kind) const {
        return CustomSpinner::Find(spinners.GetRecord(kind)->id)->animationView;
    }

    TempAssets assets;
    // Bound anew for each test, as gtest builds a new fixture object after the previous TearDown
    // cleared the instance.
    LoadingSpinnerManager& spinners = LoadingSpinnerManager::get_Instance();
};

TEST_F(LoadingSpinnerPlacementTest, InitRegistersShownAndEnabledRecordsWithoutShowingThem) {
    ASSERT_EQ(spinners.get_Kinds().size(), 3U);
    for (SpinnerKind kind : spinners.get_Kinds()) {
        const game::SpinnerRecord* record = spinners.GetRecord(kind);
        ASSERT_NE(record, nullptr);
        // The record's shown flag does not mean on screen: it is already true here while the view
        // is still detached.
        EXPECT_TRUE(record->shown);
        EXPECT_TRUE(record->enabled);
        EXPECT_NE(record->id, -1);
        EXPECT_FALSE(View(kind).attached);
    }
    // Secondary and Tertiary share one native spinner, so hiding either affects both.
    EXPECT_EQ(spinners.GetRecord(SpinnerKind::Secondary)->id, spinners.GetRecord(SpinnerKind::Tertiary)->id);
    EXPECT_NE(spinners.GetRecord(SpinnerKind::Main)->id, spinners.GetRecord(SpinnerKind::Secondary)->id);
}

TEST_F(LoadingSpinnerPlacementTest, CentredAndCornerPlacementsInScreenPixels) {
    struct Case {
        bool centred;
        int x;
        int y;
    };
    // The main spinner covers 200 x 80 pixels at scale 2. Centred gives (1136 - 200) / 2 = 468 and
    // (640 - 80) / 2 = 280; the corner case stops 10 and 4 pixels short of 936 and 560.
    for (const Case c : {Case{true, 468, 280}, Case{false, 926, 556}}) {
        SCOPED_TRACE(c.centred);
        spinners.Show(c.centred);
        const game::SpinnerRecord* main = spinners.GetRecord(SpinnerKind::Main);
        EXPECT_EQ(main->x, c.x);
        EXPECT_EQ(main->y, c.y);
        EXPECT_TRUE(View(SpinnerKind::Main).attached);
        // Records hold pixels and native views hold points, hence the division by the scale: 468
        // becomes 234.
        EXPECT_FLOAT_EQ(View(SpinnerKind::Main).x, static_cast<float>(c.x) / 2.0f);
        EXPECT_EQ(spinners.IsCentred(0), c.centred);
        spinners.HideAll();
        EXPECT_FALSE(View(SpinnerKind::Main).attached);
        EXPECT_FALSE(spinners.IsShown(0));
    }
}

TEST_F(LoadingSpinnerPlacementTest, DisableHidesAShownSpinnerAndEnableBringsItBackWhereItWas) {
    spinners.ShowAt(SpinnerKind::Main, 10, 20);
    spinners.Disable(SpinnerKind::Main);
    EXPECT_FALSE(View(SpinnerKind::Main).attached);
    spinners.ShowAt(SpinnerKind::Main, 30, 40);  // stored, not shown while disabled
    EXPECT_FALSE(View(SpinnerKind::Main).attached);
    spinners.Enable(SpinnerKind::Main);
    EXPECT_TRUE(View(SpinnerKind::Main).attached);
    // The position stored while disabled wins over the earlier 10, 20: 30 / 2 = 15 and 40 / 2 =
    // 20.
    EXPECT_FLOAT_EQ(View(SpinnerKind::Main).x, 15.0f);
    EXPECT_FLOAT_EQ(View(SpinnerKind::Main).y, 20.0f);
}

TEST_F(LoadingSpinnerPlacementTest, TheSharedKindsGoOffScreenTogether) {
    spinners.ShowAt(SpinnerKind::Secondary, 0, 0);
    spinners.ShowAt(SpinnerKind::Tertiary, 0, 0);
    spinners.Hide(SpinnerKind::Secondary);
    EXPECT_FALSE(View(SpinnerKind::Tertiary).attached);
    EXPECT_FALSE(spinners.IsShown(2));
    EXPECT_TRUE(spinners.GetRecord(SpinnerKind::Tertiary)->shown) << "its record still says shown";
}

TEST_F(LoadingSpinnerPlacementTest, OffTheDeviceNoNativeSpinnerIsMade) {
    platform::DeviceProfile::Parse(R"({"device": {"platform": "LinuxPlayer"}})", "test").ApplyToEngine();
    // SetUp has already run Init with native spinners; resetting here makes the file count below
    // cover the second Init alone.
    CustomSpinner::Reset();
    spinners.Init();
    EXPECT_EQ(spinners.GetRecord(SpinnerKind::Main)->id, -1);
    EXPECT_EQ(CustomSpinner::get_FilesRead(), 0);
    spinners.Show(true);
    EXPECT_TRUE(spinners.IsShown(0)) << "the manager's own state still follows";
}

}  // namespace

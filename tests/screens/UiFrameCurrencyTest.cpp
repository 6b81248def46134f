/*
 * Drives the UI frame over a game root's profile and checks the balances, experience and level it
 * shows. Both fixtures assemble the frame on a switched-off object, fill its fields or children,
 * switch it on and step once, so the frame first runs with its parts in place. The tests then
 * change the wallet or profile, or call the frame directly, and step the engine until the displays
 * have caught up. Experience passes from the profile into a text counter, and the counter's
 * running value in turn fills the level meter and decides when a new level is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "profile/CurrencyWallet.h"
#include "screens/CurrencyDisplay.h"
#include "screens/FlowFixture.h"
#include "screens/UiFrame.h"
#include "screens/menus/MissionFailScreen.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"

namespace {

using game::CurrencyBasic;
using game::UiFrame;

// A frame over the shipped game data (three wallet items: coins, gems and the
// scent cover) with four currency displays below it, for a player holding 120
// coins and 7 gems.
class UiFrameCurrencyTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        root->get_Profile()->get_Wallet().AddWithReason("coins", 120, 0, 0);
        root->get_Profile()->get_Wallet().AddWithReason("gems", 7, 0, 0);
    }

    UiFrame* MakeFrame() {
        engine::GameObject* object = engine::GameObject::Create("Frame");
        object->SetActive(false);
        auto* frame = object->AddComponent<UiFrame>();
        // "coins" comes twice on purpose: the game data has three wallet items, so the frame takes
        // three displays and leaves the one at index 3 alone. The tests address displays by their
        // position in this list.
        for (const char* id : {"coins", "gems", "scent_cover", "coins"}) {
            engine::GameObject* child = engine::GameObject::Create(std::string("Display_") + id);
            child->get_transform()->SetParent(object->get_transform(), false);
            auto* display = child->AddComponent<CurrencyBasic>();
            display->get_Data().CurrencyId = id;
            display->get_Data().UseWalletBalance = true;
            display->get_Data().counter = child->AddComponent<game::VromiTextCounter>();
            displays.push_back(display);
        }
        object->SetActive(true);
        Step();
        return frame;
    }
    // Reads the counter's target, not its running number, so a balance can be checked without
    // waiting for the count to end.
    [[nodiscard]] std::int64_t Shown(std::size_t index) const {
        return displays[index]->get_Data().counter->get_TargetValue().ToInt64();
    }
    [[nodiscard]] bool Suspended(std::size_t index) const { return displays[index]->get_Data().get_SuspendRefresh(); }

    // Borrowed pointers in creation order; the display components belong to their game objects.
    std::vector<CurrencyBasic*> displays;
};

// A frame with an experience counter (one second per count), a level meter and
// a level number, for a player at level 1 with 150 experience (the shipped
// levels need 100, 250 and 500).
class UiFrameExperienceTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Set before the frame exists, so its first values come straight from the profile and
        // nothing has to count up at the start.
        Profile().set_Level(1);
        Profile().set_Experience(150);
        engine::GameObject* object = engine::GameObject::Create("Frame");
        object->SetActive(false);
        frame = object->AddComponent<UiFrame>();
        counter = object->AddComponent<game::VromiTextCounter>();
        counter->text = object->AddComponent<game::VromiText>();
        counter->duration = 1.0f;
        frame->experienceCounter = counter;
        frame->levelMeter = engine::GameObject::Create("LevelMeter")->AddComponent<game::VromiMeter>();
        frame->levelText = engine::GameObject::Create("LevelText")->AddComponent<game::VromiText>();
        object->SetActive(true);
        Step();
    }
    game::PlayerProfile& Profile() { return *root->get_Profile(); }
    // The running number, which lags behind the target while a count is under way.
    [[nodiscard]] double Counted() const { return counter->get_ShownValue().ToDouble(); }

    UiFrame* frame = nullptr;
    game::VromiTextCounter* counter = nullptr;
};

TEST_F(UiFrameExperienceTest, TheFrameStartsOnTheProfileAndTheCounterDrivesTheLevelMeter) {
    EXPECT_DOUBLE_EQ(Counted(), 150.0);
    EXPECT_FALSE(counter->get_IsCounting());
    // The meter shows the position between two thresholds. Level 1 runs from 100 to 250, so 150
    // experience gives (150 - 100) / (250 - 100) = 50 / 150.
    EXPECT_NEAR(frame->levelMeter->get_Value(), 50.0f / 150.0f, 1e-5f);
    EXPECT_EQ(frame->levelText->get_Text(), "1");

    Profile().set_Experience(220);
    Step();
    EXPECT_EQ(frame->get_ShownExperience(), 220);
    EXPECT_DOUBLE_EQ(counter->get_TargetValue().ToDouble(), 220.0);
    EXPECT_TRUE(counter->get_IsCounting());
    // At 220 the meter should end at (220 - 100) / 150 = 0.8. After one step the target is already
    // 220, but the meter follows the running number and is still below that.
    EXPECT_LT(frame->levelMeter->get_Value(), 120.0f / 150.0f) << "the meter waits for the count";
    StepSeconds(1.5f);
    EXPECT_DOUBLE_EQ(Counted(), 220.0);
    EXPECT_NEAR(frame->levelMeter->get_Value(), 120.0f / 150.0f, 1e-5f);

    // The profile still holds 220 at level 1, and no step follows before the checks, so 480 and
    // level 2 can only come from this call.
    frame->ShowProfileValues(480, 2, nullptr);
    EXPECT_DOUBLE_EQ(Counted(), 480.0) << "shown at once";
    EXPECT_FALSE(counter->get_IsCounting());
    EXPECT_EQ(frame->get_ShownLevel(), 2);
    EXPECT_EQ(frame->levelText->get_Text(), "2");
}

// The profile gains levels; the shown level changes only once the count has
// filled the meter (or, for a range the experience cannot fill, once the count
// has ended), and it goes straight to the profile's level.
TEST_F(UiFrameExperienceTest, TheLevelShowsOnlyWhenTheCountHasFilledTheMeter) {
    struct Case {
        std::int32_t level;
        std::int32_t experience;
        double countedAtChange;  // the count reaches at least this before the level shows
    };
    const Case cases[] = {
        {2, 300, 250.0},  // one level: the meter fills at 250
        {3, 600, 250.0},  // two levels ahead: the level jumps from 1 to 3
        {3, 200, 200.0},  // a level the experience does not reach: shown once the count ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        Profile().set_Level(1);
        Profile().set_Experience(150);
        // Puts the frame back to 150 at level 1, because the case before left it at a higher level
        // with its count ended.
        frame->ShowProfileValues(150, 1, nullptr);
        Profile().set_Level(c.level);
        Profile().set_Experience(c.experience);
        std::vector<std::int32_t> levels{frame->get_ShownLevel()};
        double countedAtChange = -1.0;
        // The limit of 200 steps ends the loop if the level never changes; the -1 left in
        // countedAtChange then fails the check against the case's minimum.
        for (int i = 0; i < 200 && frame->get_ShownLevel() == 1; ++i) {
            Step();
            if (frame->get_ShownLevel() != 1) countedAtChange = Counted();
        }
        levels.push_back(frame->get_ShownLevel());
        // The list holds the starting level and the first different one, so a frame that went from
        // 1 through 2 to 3 would give {1, 2} and fail.
        EXPECT_EQ(levels, (std::vector<std::int32_t>{1, c.level}));
        EXPECT_GE(countedAtChange, c.countedAtChange);
        EXPECT_LT(countedAtChange, static_cast<double>(c.experience) + 1.0);
        StepSeconds(1.5f);
        EXPECT_EQ(frame->levelText->get_Text(), std::to_string(c.level));
    }
}

TEST_F(UiFrameExperienceTest, AtTheTopLevelTheLevelMeterIsFull) {
    ASSERT_EQ(game::GameDatabase::get_Instance().GetPlayerLevel(4), nullptr) << "level 3 is the top level";
    const struct {
        std::int32_t level;
        std::int32_t experience;
        // Level 2 runs from 250 to 500, so 400 gives 150 / 250 = 0.6. Level 3 has no next
        // threshold to measure against, so the meter is full at 520 already.
        float meter;
    } cases[] = {{2, 400, 0.6f}, {3, 520, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Profile().set_Level(c.level);
        Profile().set_Experience(c.experience);
        frame->ShowProfileValues(c.experience, c.level, nullptr);
        Step();
        EXPECT_NEAR(frame->levelMeter->get_Value(), c.meter, 1e-5f);
        EXPECT_EQ(frame->levelText->get_Text(), std::to_string(c.level));
    }
}

TEST_F(UiFrameExperienceTest, WithoutALevelMeterTheShownLevelStillFollowsTheProfile) {
    // Without a meter to fill, the level still has to wait for the running count: 250 is where
    // level 2 begins, although the profile holds 300 from the start.
    frame->levelMeter = nullptr;
    Profile().set_Level(2);
    Profile().set_Experience(300);
    for (int i = 0; i < 200 && frame->get_ShownLevel() != 2; ++i) Step();
    EXPECT_EQ(frame->get_ShownLevel(), 2);
    EXPECT_GE(Counted(), 250.0) << "only once the count has passed the level's threshold";
    Step();
    EXPECT_EQ(frame->levelText->get_Text(), "2");
}

TEST_F(UiFrameExperienceTest, ASuspendedRefreshHoldsTheCountUnlessExperienceIsAllowed) {
    frame->SetRefreshSuspended(true);
    // An explicit count works during suspension and brings its own duration through the counter's
    // override. Half a second is enough for 0.25 s but would be too short for the counter's own
    // second.
    frame->CountExperienceTo(180, 0.25f);
    EXPECT_EQ(frame->get_ShownExperience(), 180);
    EXPECT_TRUE(counter->useOverride);
    EXPECT_FLOAT_EQ(counter->durationOverride, 0.25f);
    StepSeconds(0.5f);
    EXPECT_DOUBLE_EQ(Counted(), 180.0) << "counted over the given seconds";

    Profile().set_Experience(230);
    StepSeconds(1.5f);
    EXPECT_DOUBLE_EQ(Counted(), 180.0) << "the profile is not read while suspended";

    frame->set_AllowExperienceWhileSuspended(true);
    EXPECT_TRUE(frame->get_AllowExperienceWhileSuspended());
    EXPECT_FALSE(counter->useOverride) << "the counter's own duration again";
    StepSeconds(1.5f);
    EXPECT_DOUBLE_EQ(Counted(), 230.0);

    frame->set_AllowExperienceWhileSuspended(false);
    // The count towards 240 has hardly begun when the refresh resumes. Resuming drops the override
    // and turns the counter back to the profile's 230.
    frame->CountExperienceTo(240, 0.25f);
    frame->SetRefreshSuspended(false);
    EXPECT_FALSE(counter->useOverride);
    StepSeconds(1.5f);
    EXPECT_DOUBLE_EQ(Counted(), 230.0) << "resumed, the counter follows the profile";
}

TEST_F(UiFrameCurrencyTest, TheFrameDrivesOneDisplayPerCurrencyOfTheGameData) {
    UiFrame* frame = MakeFrame();
    ASSERT_EQ(frame->get_CurrencyElements().size(), 3U) << "a fourth display has no record of its own";
    EXPECT_EQ(Shown(0), 120);
    EXPECT_EQ(Shown(1), 7);

    frame->SetRefreshSuspended(true);
    EXPECT_TRUE(Suspended(0));
    EXPECT_TRUE(Suspended(1));
    EXPECT_TRUE(Suspended(2));
    EXPECT_FALSE(Suspended(3));
    auto balances = std::make_shared<std::unordered_map<std::string, std::int64_t>>();
    (*balances)["coins"] = 50;
    // Balances handed in are shown even though the refresh is suspended; the wallet still holds
    // 120 coins and 7 gems.
    frame->ShowProfileValues(0, 1, balances);
    EXPECT_EQ(Shown(0), 50);
    EXPECT_EQ(Shown(1), 0) << "a currency the map lacks shows 0";
    // Adds to the number on display, 50 + 30 = 80, and not to the wallet's 120.
    frame->AddToCurrencyDisplay("coins", 30);
    EXPECT_EQ(Shown(0), 80);
    EXPECT_EQ(Shown(1), 0);

    frame->SetCurrencyRefreshSuspended("gems", false);
    EXPECT_TRUE(Suspended(0));
    EXPECT_EQ(Shown(1), 7) << "resuming one currency shows its balance again";
    frame->SetRefreshSuspended(false);
    EXPECT_FALSE(Suspended(0));
    EXPECT_EQ(Shown(0), 120);
}

TEST_F(UiFrameCurrencyTest, OverTheEndScreenOfAFinishedMissionTheFrameStartsWithItsDisplaysHeld) {
    // Registered by its wake-up; kept from starting, so only its presence counts.
    engine::GameObject* endScreen = engine::GameObject::Create("EndScreen");
    endScreen->AddComponent<game::MissionFailScreen>();
    endScreen->SetActive(false);
    ASSERT_TRUE(game::MissionFailScreen::get_Exists());
    // The frame starts held here with an end screen present and no mission set up, so both
    // conditions are confirmed before it is made.
    ASSERT_FALSE(Session().get_IsMissionSetUp());
    UiFrame* frame = MakeFrame();
    EXPECT_TRUE(frame->get_IsStarted());
    EXPECT_TRUE(frame->get_RefreshSuspended());
    EXPECT_TRUE(Suspended(0));
    EXPECT_TRUE(Suspended(1));
    root->get_Profile()->get_Wallet().AddWithReason("coins", 10, 0, 0);
    StepSeconds(2.0f);
    EXPECT_NE(Shown(0), 130) << "the displays keep what the end screen shows";
}

}  // namespace

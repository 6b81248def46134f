/*
 * Builds a LabelHolder overlay by hand and reads back the text, colour and visibility of its
 * widgets. ShowFrameRate and ShowMemory are called directly and judged at once, while the debug
 * switches and the message fields take effect in an update, so those tests call Step before they
 * look. The switches are reached through static accessors and outlive a single holder, which is
 * why teardown turns them off for the test that follows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/PerformanceStats.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/FrameProfiler.h"
#include "screens/LabelHolder.h"
#include "vromi/VromiText.h"

namespace {

using game::LabelHolder;

class LabelHolderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Overlay");
        // The overlay stays inactive until all six texts are assigned, so the holder first becomes
        // active with its widgets in place.
        object->SetActive(false);
        holder = object->AddComponent<LabelHolder>();
        // Every text gets a game object of its own that is not parented to the overlay.
        const auto text = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<game::VromiText>(); };
        holder->frameRateText = text("Fps");
        holder->memoryText = text("Memory");
        holder->firstCounterText = text("CounterA");
        holder->secondCounterText = text("CounterB");
        holder->freeLabel = text("Label");
        holder->messageText = text("Message");
        object->SetActive(true);
    }
    void TearDown() override {
        // A switch left on here would carry over into the next test, where
        // WithTheSwitchesOffTheTextsAreEmpty relies on finding them off.
        LabelHolder::get_FrameRateOption().SetValue(false, false);
        LabelHolder::get_MemoryOption().SetValue(false, false);
        LabelHolder::get_LabelOption().SetValue(false, false);
        EngineFixture::TearDown();
    }
    LabelHolder* holder = nullptr;
};

TEST_F(LabelHolderTest, TheThreeSwitchesAreOnTheRootPageInTheirGroups) {
    using game::LabelHolder;
    // An option inside a group is named "group/option" on the page, while the memory switch stands
    // there without a group prefix.
    const struct {
        std::string name;
        const game::DebugOption* option;
    } cases[] = {
        {LabelHolder::ShowMemoryOption, &LabelHolder::get_MemoryOption()},
        {std::string(LabelHolder::PerformanceOptionGroup) + "/" + LabelHolder::ShowFrameRateOption,
         &LabelHolder::get_FrameRateOption()},
        {std::string(LabelHolder::LabelOptionGroup) + "/" + LabelHolder::ShowLabelOption, &LabelHolder::get_LabelOption()},
    };
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null when no name on the page matches, which fails the comparison below. Addresses
        // are compared, so an equally named copy of the option would fail too.
        const game::DebugOption* found = nullptr;
        for (int i = 0; i < page.get_Count(); ++i)
            if (page.GetOption(i).get_Name() == c.name) found = &page.GetOption(i);
        EXPECT_EQ(found, c.option);
    }
}

TEST_F(LabelHolderTest, TheFrameRateIsColouredByItsThresholds) {
    // Each pair of rows straddles one threshold, whose lower bound belongs to the faster colour:
    // 30 is fast but 29 fair, 20 fair but 19 mid, 15 mid but 14 slow.
    const struct {
        int fps;
        engine::Color colour;
    } cases[] = {{30, LabelHolder::kFastColour},
                 {29, LabelHolder::kFairColour},
                 {20, LabelHolder::kFairColour},
                 {19, LabelHolder::kMidColour},
                 {15, LabelHolder::kMidColour},
                 {14, LabelHolder::kSlowColour}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        holder->ShowFrameRate(c.fps);
        EXPECT_EQ(holder->frameRateText->get_Text(), std::to_string(c.fps) + " fps");
        EXPECT_EQ(holder->frameRateText->get_Color1(), c.colour);
    }
}

TEST_F(LabelHolderTest, TextsAreRewrittenOnlyWhenTheShownValueChanges) {
    holder->ShowFrameRate(42);
    // A marker written behind the holder's back: if the second call with 42 wrote the text again,
    // "kept" would turn into "42 fps".
    holder->frameRateText->set_Text("kept");
    holder->ShowFrameRate(42);
    EXPECT_EQ(holder->frameRateText->get_Text(), "kept");
    holder->ShowMemory(12.5f);
    EXPECT_EQ(holder->memoryText->get_Text(), "12.5 MB");
    holder->memoryText->set_Text("kept");
    holder->ShowMemory(12.5f);
    EXPECT_EQ(holder->memoryText->get_Text(), "kept");
}

TEST_F(LabelHolderTest, WithTheSwitchesOffTheTextsAreEmpty) {
    // Stale texts show that an update with the switches off clears the widgets, rather than merely
    // leaving them unwritten.
    holder->frameRateText->set_Text("old");
    holder->memoryText->set_Text("old");
    holder->firstCounterText->set_Text("old");
    Step();
    EXPECT_EQ(holder->frameRateText->get_Text(), "");
    EXPECT_EQ(holder->memoryText->get_Text(), "");
    EXPECT_EQ(holder->firstCounterText->get_Text(), "");

    LabelHolder::get_LabelOption().SetValue(true, false);
    Step();
    EXPECT_TRUE(holder->freeLabel->get_Visible());
    holder->SetLabelText("debug");
    EXPECT_EQ(holder->GetLabelText(), "debug");
}

// Unchanged values are not rewritten, so switching off must also forget the last shown value.
// Otherwise the same rate would count as already shown after switching on again, and its text
// would stay empty.
TEST_F(LabelHolderTest, SwitchingOffAndOnAgainShowsTheUnchangedValues) {
    LabelHolder::get_FrameRateOption().SetValue(true, false);
    LabelHolder::get_MemoryOption().SetValue(true, false);
    Step();
    const std::string rate = holder->frameRateText->get_Text();
    // Without this check, two empty strings would pass the final comparison of the rates.
    ASSERT_FALSE(rate.empty());
    ASSERT_FALSE(holder->memoryText->get_Text().empty());

    LabelHolder::get_FrameRateOption().SetValue(false, false);
    LabelHolder::get_MemoryOption().SetValue(false, false);
    Step();
    EXPECT_EQ(holder->frameRateText->get_Text(), "");
    EXPECT_EQ(holder->memoryText->get_Text(), "");

    LabelHolder::get_FrameRateOption().SetValue(true, false);
    LabelHolder::get_MemoryOption().SetValue(true, false);
    Step();
    // The frame rate runs on the fixed frame time; the memory in use may move.
    EXPECT_EQ(holder->frameRateText->get_Text(), rate);
    EXPECT_FALSE(holder->memoryText->get_Text().empty());
}

TEST_F(LabelHolderTest, ZeroCountersSwitchProfilingOnOnceThroughTheMonitor) {
    const struct {
        engine::RuntimePlatform platform;
        int nativeEnables;  // the native profiler exists on the device only
    } cases[] = {{engine::RuntimePlatform::IPhonePlayer, 1}, {engine::RuntimePlatform::LinuxPlayer, 0}};
    const engine::RuntimePlatform original = engine::Application::get_platform();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        engine::Application::set_platform(c.platform);
        // The enable count restarts for each platform, so the expected 1 or 0 belongs to this case
        // alone.
        platform::FrameProfiler::Reset();
        // A fresh overlay, which has not started the profiler yet.
        engine::Object::DestroyImmediate(holder->get_gameObject());
        // Unlike in SetUp, the object is active from the start and gets only the first counter
        // text; the other text fields stay as constructed even though the frame rate switch is on.
        holder = engine::GameObject::Create("Overlay")->AddComponent<LabelHolder>();
        holder->firstCounterText = engine::GameObject::Create("CounterA")->AddComponent<game::VromiText>();
        holder->firstCounterText->set_Text("old");
        LabelHolder::get_FrameRateOption().SetValue(true, false);
        Step();
        // The second update would raise the enable count to 2 if the overlay did not remember that
        // it had already started profiling.
        Step();
        game::PerformanceStats* monitor = game::PerformanceStats::get_Instance();
        ASSERT_NE(monitor, nullptr);
        EXPECT_TRUE(monitor->get_Profiling());
        EXPECT_EQ(platform::FrameProfiler::get_EnableCount(), c.nativeEnables);
        EXPECT_EQ(holder->firstCounterText->get_Text(), "");
        // The monitor is a shared instance, so profiling left on would already be running when the
        // next case begins.
        monitor->SetProfiling(false);
    }
    engine::Application::set_platform(original);
    platform::FrameProfiler::Reset();
}

TEST_F(LabelHolderTest, AMessageShowsForItsTimeAndAZeroTimeNever) {
    holder->message = "never";
    // The message text alone is not enough to show it: with no time left, even the first update
    // must leave the widget empty.
    holder->messageTimeLeft = 0.0f;
    Step();
    EXPECT_FALSE(holder->get_MessageShown());
    EXPECT_EQ(holder->messageText->get_Text(), "");

    holder->message = "saved";
    holder->messageTimeLeft = 0.05f;
    Step();
    EXPECT_TRUE(holder->get_MessageShown());
    EXPECT_EQ(holder->messageText->get_Text(), "saved");
    EXPECT_TRUE(holder->messageText->get_Visible());
    // With the step above this makes five updates, enough to use up the 0.05 seconds; afterwards
    // the text is cleared as well as hidden.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_FALSE(holder->get_MessageShown());
    EXPECT_EQ(holder->messageText->get_Text(), "");
    EXPECT_FALSE(holder->messageText->get_Visible());
}

}  // namespace

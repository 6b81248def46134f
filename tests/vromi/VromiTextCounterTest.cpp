/*
 * Drives a number counter against a live text widget and checks the shown text, the counter's
 * state and the sounds frame by frame. Run steps the engine and notes the text after a step, while
 * the sound callback stamps its event with the frame index that Run is advancing, so both lists
 * refer to the same frames. A test sets its duration first and then calls CountTo. Frames last a
 * quarter second, so a count over one second takes four.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "core/Decimal.h"
#include "engine/GameObject.h"
#include "services/GameClock.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"

namespace {

using game::Decimal;
using game::VromiTextCounter;

// A counter on a text widget, run in frames of a quarter second, with the
// sounds each frame played.
class VromiTextCounterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The clock's state is static, so it is reset here and again in TearDown to keep one
        // test's time out of the next.
        game::GameClock::ResetState();
        GetEngine().set_frameStep(0.25f);
        auto* handler = engine::GameObject::Create("Sounds")->AddComponent<game::VromiGlobalSoundHandler>();
        // The callback reads frame at the moment of the sound, so Run has to set the index before
        // it steps.
        handler->set_ThemePlayer([this](const std::string& event) {
            sounds.push_back(std::to_string(frame) + ":" + event);
            return std::any(1);
        });
        engine::GameObject* object = engine::GameObject::Create("Balance");
        text = object->AddComponent<game::VromiText>();
        counter = object->AddComponent<VromiTextCounter>();
        // SetValueImmediate writes to this widget, so it is bound first.
        counter->text = text;
        counter->countUpSound = "Up";
        counter->countDownSound = "Down";
        counter->SetValueImmediate(0);
        Step();  // the counter idles from its first frame on
    }
    void TearDown() override {
        game::GameClock::ResetState();
        EngineFixture::TearDown();
    }
    // The texts shown after each of `frames` frames.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> shown;
        for (frame = 1; frame <= frames; ++frame) {
            Step();
            shown.push_back(text->get_Text());
        }
        return shown;
    }

    int frame = 0;
    std::vector<std::string> sounds;
    game::VromiText* text = nullptr;
    VromiTextCounter* counter = nullptr;
};

TEST_F(VromiTextCounterTest, CountsUpOverItsDurationAndSoundsWhenTheRoundedValueRises) {
    counter->duration = 1.0f;
    counter->CountTo(3);
    // A quarter of 3 is 0.75 per frame; the fifth frame shows that a finished count stays put.
    EXPECT_EQ(Run(5), (std::vector<std::string>{"0.75", "1.5", "2.25", "3", "3"}));
    // 0.75 rounds to 1, 1.5 to 2, 2.25 to 2, 3 to 3.
    EXPECT_EQ(sounds, (std::vector<std::string>{"1:Up", "2:Up", "4:Up"}));
    EXPECT_EQ(counter->get_ShownValue(), Decimal(3));
    EXPECT_FALSE(counter->get_IsCounting());
}

TEST_F(VromiTextCounterTest, CountsDownWithTheCountDownSound) {
    counter->SetValueImmediate(3);
    counter->duration = 1.0f;
    counter->CountTo(1);
    EXPECT_EQ(Run(4), (std::vector<std::string>{"2.5", "2", "1.5", "1"}));
    // 2.5 rounds to 2 (below 3), 2 and 1.5 to 2, 1 to 1.
    EXPECT_EQ(sounds, (std::vector<std::string>{"1:Down", "4:Down"}));
}

TEST_F(VromiTextCounterTest, WithoutADurationTheCountEndsInItsFirstFrame) {
    counter->CountTo(7);
    EXPECT_TRUE(counter->get_IsCounting());
    EXPECT_EQ(Run(1), (std::vector<std::string>{"7"}));
    // The override takes the place of the duration while it is set.
    counter->duration = 0.0f;
    // Half a second is two frames, so 7 reaches 9 by way of 8; with the zero duration it would get
    // there in one.
    counter->SetDurationOverride(0.5f);
    counter->CountTo(9);
    EXPECT_EQ(Run(2), (std::vector<std::string>{"8", "9"}));
    counter->ClearDurationOverride();
    EXPECT_FALSE(counter->useOverride);
}

TEST_F(VromiTextCounterTest, TheCurrentTargetSetsEverythingAtOnceAndWritesOnlyAChange) {
    counter->duration = 1.0f;
    counter->CountTo(3);
    Run(2);  // 1.5 shown
    int writes = 0;
    text->textFilter.Add([&writes](std::string&, const std::string&) { ++writes; });
    // Asking for the target already being counted to ends the count: 1.5 jumps to 3 with one
    // write, and the same call again writes nothing.
    counter->CountTo(3);
    EXPECT_EQ(counter->get_ShownValue(), Decimal(3));
    EXPECT_EQ(counter->get_Progress(), 1.0f);
    EXPECT_EQ(text->get_Text(), "3");
    EXPECT_EQ(writes, 1);
    counter->CountTo(3);
    EXPECT_EQ(writes, 1);
    // A new count during a count starts from the value shown.
    counter->CountTo(5);
    EXPECT_EQ(counter->startValue, Decimal(3));
}

TEST_F(VromiTextCounterTest, LargeValuesCountExactlyAndStillSound) {
    struct Case {
        std::int64_t target;
        const char* shown;
    };
    // With a target of 3000000000 the third frame reaches 2250000000, the first value past
    // 2147483647, where a comparison in 32 bits would go wrong.
    const Case cases[] = {
        {3000000000LL, "3000000000"},               // past 32 bits: the sounds still compare correctly
        {9007199254740993LL, "9007199254740993"},  // 2^53 + 1: no double can hold it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        counter->SetValueImmediate(0);
        // The cases share one counter. The list is cleared after the return to 0, so a sound made
        // by that reset would not be counted.
        sounds.clear();
        counter->duration = 1.0f;
        counter->CountTo(c.target);
        const std::vector<std::string> shown = Run(4);
        EXPECT_EQ(shown.back(), c.shown);
        EXPECT_EQ(counter->get_ShownValue(), Decimal(c.target));
        EXPECT_EQ(sounds, (std::vector<std::string>{"1:Up", "2:Up", "3:Up", "4:Up"}));
    }
}

TEST_F(VromiTextCounterTest, AFormatWritesTheNumberInTheCulture) {
    counter->format = "N2";
    counter->SetValueImmediate(1234567);
    EXPECT_EQ(text->get_Text(), "1,234,567.00");
    EXPECT_FALSE(counter->IsMissingText());
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<VromiTextCounter>();
    EXPECT_TRUE(lone->IsMissingText());
}

}  // namespace

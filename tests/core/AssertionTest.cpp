/*
 * Covers several small helpers: assertions, log channels, a clip trigger, a counted shared
 * instance and a property bag. The assertion class takes a bool as its template argument, so the
 * checking and the silent form are both tested in one build, whichever of them the build itself
 * uses. The log test works on a logger found by name, so it has to undo its change to it.
 */
#include "core/Assertion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/RecordingAppender.h"
#include "core/AnimationClipTrigger.h"
#include "core/LogChannels.h"
#include "core/LogManager.h"
#include "core/SharedInstance.h"
#include "core/TextPropertyBag.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Application.h"
#include "engine/GameObject.h"

using game::AssertionException;
using Checking = game::BasicAssertion<true>;
using Silent = game::BasicAssertion<false>;

TEST(Assertion, FailedChecksRaiseWithTheirMessage) {
    int value = 3;
    EXPECT_NO_THROW(Checking::IsTrue(true));
    EXPECT_NO_THROW(Checking::IsFalse(false));
    EXPECT_NO_THROW(Checking::IsNull(nullptr));
    EXPECT_NO_THROW(Checking::IsNotNull(&value));
    EXPECT_THROW(Checking::IsTrue(false), AssertionException);
    EXPECT_THROW(Checking::IsFalse(true), AssertionException);
    EXPECT_THROW(Checking::IsNull(&value), AssertionException);
    EXPECT_THROW(Checking::IsNotNull(nullptr), AssertionException);
    try {
        // The arguments fill {0} and {1} in order, and the finished text follows a fixed prefix.
        Checking::IsTrue(value > 5, "value {0} is not above {1}", value, 5);
        FAIL() << "no failure";
    } catch (const AssertionException& failure) {
        EXPECT_EQ(std::string(failure.what()), "Assertion failed: value 3 is not above 5");
    }
}

TEST(Assertion, WithoutTheBuildSymbolNothingIsCheckedOrEvaluated) {
    EXPECT_FALSE(Silent::get_Enabled());
    EXPECT_NO_THROW(Silent::IsTrue(false));
    EXPECT_NO_THROW(Silent::IsNotNull(nullptr, "gone {0}", 1));
#ifndef ASSERTION_ENABLED
    EXPECT_FALSE(game::Assertion::get_Enabled());
    int conditions = 0;
    int arguments = 0;
    // The macro drops the whole call, so neither increment runs. A plain function call would
    // evaluate its arguments before it could ignore them. Code must therefore not rely on side
    // effects inside an assertion.
    GAME_ASSERTION(IsTrue(++conditions > 10, "count {0}", ++arguments));
    EXPECT_EQ(conditions, 0);
    EXPECT_EQ(arguments, 0);
#endif
}

TEST(LogChannel, LogsToItsNamedLogger) {
    auto recorder = std::make_shared<RecordingAppender>();
    const auto logger = game::LogManager::GetLogger(game::NetworkLogChannel::kLoggerName);
    logger->AddAppender(recorder);
    game::LoggedObject<game::NetworkLogChannel>::Error("lost {0}", "socket");
    // The appender is taken off before the checks, because a failing ASSERT leaves the test at
    // once and would leave the recorder on the logger.
    logger->RemoveAppender(recorder);
    EXPECT_EQ(game::LoggedObject<game::NetworkLogChannel>::Logger(), logger);
    ASSERT_FALSE(recorder->Lines().empty());
    EXPECT_NE(recorder->Lines().back().find("lost socket"), std::string::npos);
    EXPECT_EQ(game::LoggedObject<game::GeneralLogChannel>::Logger()->get_Name(), "General");
}

namespace {

struct Shared {
    int value = 7;
};

class AnimationClipTriggerTest : public EngineFixture {};

}  // namespace

TEST_F(AnimationClipTriggerTest, PlaysItsClipWhileTheEngineIsPlaying) {
    engine::GameObject* object = engine::GameObject::Create("Door");
    auto* animation = object->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->set_length(1.0f);
    animation->AddClip(clip, "Open");
    auto* trigger = object->AddComponent<game::AnimationClipTrigger>();
    engine::Application::SetPlaying(false);
    // A name set while the engine is not playing is stored but starts nothing, even after play
    // begins.
    trigger->set_ClipName("Open");
    engine::Application::SetPlaying(true);
    EXPECT_EQ(trigger->get_ClipName(), "Open");
    EXPECT_FALSE(animation->IsPlaying("Open"));
    // Going through kNoClip makes the next assignment of "Open" a change of name, this time while
    // playing.
    trigger->set_ClipName(game::AnimationClipTrigger::kNoClip);
    EXPECT_FALSE(animation->IsPlaying("Open"));
    trigger->set_ClipName("Open");
    EXPECT_TRUE(animation->IsPlaying("Open"));
    animation->Stop();
    // Replay starts the stored clip again without any change of name.
    trigger->Replay();
    EXPECT_TRUE(animation->IsPlaying("Open"));
}

TEST(SharedInstance, LivesWhileItHasHolders) {
    {
        game::SharedInstance<Shared> first;
        game::SharedInstance<Shared> second;
        // Moving the value away from its default of 7 lets the end of the test tell a new instance
        // from the old one.
        game::SharedInstance<Shared>::get_Instance().value = 9;
        // Both holders share one instance. It is destroyed when the second of them goes out of
        // scope, and the next holder makes a new one.
        EXPECT_EQ(game::SharedInstance<Shared>::get_RefCount(), 2);
    }
    EXPECT_FALSE(game::SharedInstance<Shared>::get_HasInstance());
    game::SharedInstance<Shared> again;
    EXPECT_EQ(game::SharedInstance<Shared>::get_Instance().value, 7);
}

TEST(TextPropertyBag, MakesItsMapOnFirstUseAndReplacesValues) {
    game::TextPropertyBag bag;
    EXPECT_FALSE(bag.get_HasProperties());
    bag.SetProperty("colour", "red");
    bag.SetProperty("colour", "blue");
    EXPECT_EQ(bag.GetProperty("colour"), "blue");
    // An unknown key gives no value at all, so it can be told from a key set to an empty string.
    EXPECT_EQ(bag.GetProperty("size"), std::nullopt);
}

/*
 * Runs the process components one kind at a time, without a sequencer, and checks what they do in
 * the phases they are started with. Begin answers whether the caller must wait. If it does, the
 * process later raises Completed, which the fixture counts, while the actions sent on the way are
 * gathered through the global action handler. Tests attach their listener after Begin, so a
 * completion raised inside Begin would go uncounted. Time moves only when a test steps the engine,
 * which makes the waits exact enough to check on both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/LightmapSettings.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiInstantProcesses.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiProcessActionTimeline.h"
#include "vromi/VromiProcessDelay.h"
#include "vromi/VromiProcessDynamicLightmaps.h"
#include "vromi/VromiProcessMenuTransition.h"
#include "vromi/VromiProcessOscillate.h"
#include "vromi/VromiProcessWaitForPersistentData.h"
#include "vromi/VromiTimeline.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using engine::GameObject;
using game::VromiPersistentDataCache;
using game::VromiProcessBase;

// Every action that reaches the global handler, as "action@sender".
class VromiProcessKindsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The handler is static and captures this fixture, so TearDown must replace it before the
        // fixture is gone. A null sender is written as "-".
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, GameObject* sender,
                                                            const std::any&) {
            actions.push_back(action + "@" + (sender != nullptr ? sender->get_name() : "-"));
            return true;
        });
        object = GameObject::Create("Panel");
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        // The time scale and the lightmaps are global too. A test that stops time or adds
        // lightmaps would otherwise change the tests that run after it.
        engine::Time::set_timeScale(1.0f);
        engine::LightmapSettings::set_lightmaps({});
        EngineFixture::TearDown();
    }

    // Counts the completions a start reports.
    void Watch(VromiProcessBase* process) {
        // Each call adds one more listener and none is removed here, so watching the same process
        // twice could count one completion twice. Tests that loop over cases set the counter back
        // to zero themselves.
        process->add_Completed([this](VromiProcessBase*) { ++completions; });
    }

    static VromiPersistentDataCache& Cache() { return *VromiPersistentDataCache::get_Instance(); }
    // A null value and an empty box both read as "<null>". Use it only for keys that hold text,
    // since any_cast throws for a value of another type.
    static std::string TextOf(const std::string& key) {
        const VromiPersistentDataCache::Value value = Cache().GetValue(key);
        if (value == nullptr || !value->has_value()) return "<null>";
        return std::any_cast<std::string>(*value);
    }

    GameObject* object = nullptr;
    std::vector<std::string> actions;
    int completions = 0;
};

TEST_F(VromiProcessKindsTest, DelayWaitsItsPhasesDelayThenSendsItsActionAndFinishes) {
    struct Case {
        int phase;
        float wait;
        const char* action;
    };
    const Case cases[] = {{1, 0.5f, "shown@Panel"}, {3, 1.0f, "hidden@Panel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // Each case gets a fresh object, again named "Panel", so the expected sender is the same
        // for both.
        auto* delay = GameObject::Create("Panel")->AddComponent<game::VromiProcessDelay>();
        delay->delayPhase1 = 0.5f;
        delay->delayPhase3 = 1.0f;
        delay->actionPhase1 = "shown";
        delay->actionPhase3 = "hidden";
        actions.clear();
        completions = 0;
        ASSERT_TRUE(delay->Begin(c.phase));
        Watch(delay);
        // The checks sit 0.1 seconds on either side of the due time: phase 1 is still waiting at
        // 0.4 and done at 0.6, phase 3 at 0.9 and 1.1.
        StepSeconds(c.wait - 0.1f);
        EXPECT_EQ(completions, 0);
        StepSeconds(0.2f);
        EXPECT_EQ(completions, 1);
        // The whole list is compared, so the action of the other phase must not have been sent.
        EXPECT_EQ(actions, std::vector<std::string>{c.action});
    }
}

TEST_F(VromiProcessKindsTest, DelayOfZeroStillWaitsOneTimedCallAndOtherPhasesDoNotWait) {
    auto* delay = object->AddComponent<game::VromiProcessDelay>();
    // Only phases 1 and 3 have a delay, so phase 2 gives the caller nothing to wait for.
    EXPECT_FALSE(delay->Begin(2));
    ASSERT_TRUE(delay->Begin(1));
    Watch(delay);
    // With a delay of zero, Begin still answers true and does not complete inside the call. That
    // leaves the caller time to attach its listener, and the completion follows within two frames.
    EXPECT_EQ(completions, 0);
    Step(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(VromiProcessKindsTest, DelayStandsStillWhileTimeIsStoppedAndEndsWithCancel) {
    auto* delay = object->AddComponent<game::VromiProcessDelay>();
    delay->delayPhase1 = 0.2f;
    ASSERT_TRUE(delay->Begin(1));
    Watch(delay);
    // The delay runs on scaled time: a second of steps at scale 0 does not use up its 0.2 seconds.
    engine::Time::set_timeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(completions, 0);
    engine::Time::set_timeScale(1.0f);
    // Time runs again from here, and one second is far more than the 0.2 left, so only the cancel
    // can keep the completion away.
    delay->Cancel();
    StepSeconds(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(actions.empty());
}

TEST_F(VromiProcessKindsTest, InstantProcessesDoTheirWorkAndNeverWait) {
    // Three starting states: a key with text, a key whose value is null, and a key that is there
    // to be removed.
    Cache().SetValue("kept", VromiPersistentDataCache::Box(std::string("old")));
    Cache().SetValue("nulled", nullptr);
    Cache().SetValue("gone", VromiPersistentDataCache::Box(std::string("x")));

    auto* set = object->AddComponent<game::VromiProcessSetPersistentData>();
    set->key = "written";
    set->value = "yes";
    // The conditional kind writes only where no value is set. "kept" has text and stays "old",
    // while "nulled" holds null, which counts as not set, and becomes "filled".
    auto* keep = object->AddComponent<game::VromiProcessSetPersistentDataConditional>();
    keep->key = "kept";
    keep->value = "new";
    auto* fill = object->AddComponent<game::VromiProcessSetPersistentDataConditional>();
    fill->key = "nulled";
    fill->value = "filled";
    auto* clear = object->AddComponent<game::VromiProcessClearPersistentData>();
    // Clearing a key that was never written is allowed and must not stop the process.
    clear->keys = {"gone", "never there"};
    auto* send = object->AddComponent<game::VromiProcessSendAction>();
    // An empty action name is skipped, so three entries send two actions.
    send->actions = {"first", "", "second"};
    auto* sound = object->AddComponent<game::VromiProcessPlaySound>();
    sound->soundName = "click";
    // The sound process is not handed this handler; it finds it although it sits on another
    // object. Writing to the same list as the actions puts sounds and actions into one order.
    GameObject::Create("Sounds")->AddComponent<game::VromiGlobalSoundHandler>()->set_ThemePlayer(
        [this](const std::string& name) {
            actions.push_back("sound " + name);
            return std::any(1);
        });

    // The processes run in the order of this list, and the last check relies on it: send comes
    // before sound. False from Begin means that the work is already done when it returns.
    for (VromiProcessBase* process : std::vector<VromiProcessBase*>{set, keep, fill, clear, send, sound})
        EXPECT_FALSE(process->Begin(1));
    EXPECT_EQ(TextOf("written"), "yes");
    EXPECT_EQ(TextOf("kept"), "old");
    EXPECT_EQ(TextOf("nulled"), "filled");
    EXPECT_EQ(Cache().Find("gone"), nullptr);
    EXPECT_EQ(actions, (std::vector<std::string>{"first@Panel", "second@Panel", "sound click"}));
}

TEST_F(VromiProcessKindsTest, WaitForPersistentDataWaitsUntilTheExpectedTextArrives) {
    auto* waitFor = object->AddComponent<game::VromiProcessWaitForPersistentData>();
    waitFor->data.key = "door";
    waitFor->expectedValue = "open";
    waitFor->actionIfAlreadySet = "already";
    waitFor->actionOnWait = "waiting";
    waitFor->actionOnArrival = "arrived";

    // The key has no value yet, so the process sends its waiting action and stays subscribed to
    // the key.
    ASSERT_TRUE(waitFor->Begin(1));
    Watch(waitFor);
    // A change to some other text is not enough; only the expected value ends the wait.
    Cache().SetValue("door", VromiPersistentDataCache::Box(std::string("closed")));
    EXPECT_EQ(completions, 0);
    Cache().SetValue("door", VromiPersistentDataCache::Box(std::string("open")));
    // No frame is stepped here: the completion arrives inside SetValue, through the subscription,
    // which is released afterwards.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(actions, (std::vector<std::string>{"waiting@Panel", "arrived@Panel"}));
    EXPECT_FALSE(waitFor->data.get_Subscribed());

    actions.clear();
    // The cache still holds "open" from above, so this start has nothing to wait for and sends
    // only the action for a value already set.
    EXPECT_FALSE(waitFor->Begin(1)) << "already the expected value";
    EXPECT_EQ(actions, std::vector<std::string>{"already@Panel"});

    // An empty key names no data, so there is nothing to wait for and Begin answers false.
    waitFor->data.key = "";
    EXPECT_FALSE(waitFor->Begin(1));
    waitFor->data.key = "count";
    // The expected value is text. A stored number is not treated as a mismatch to wait out but
    // raises an invalid cast from Begin.
    Cache().SetValue("count", VromiPersistentDataCache::Box(3));
    EXPECT_THROW((void)waitFor->Begin(1), engine::InvalidCastException);
}

TEST_F(VromiProcessKindsTest, MenuTransitionWaitsForItsTweenersAndHidesThemWhenCancelled) {
    // The transition is never given this tweener; it finds it on its own object.
    auto* tweener = object->AddComponent<game::VromiTransitionTweener>();
    tweener->transition1.duration = 0.5f;
    tweener->transition1.states[1].position = engine::Vector3(0.0f, 10.0f, 0.0f);
    auto* transition = object->AddComponent<game::VromiProcessMenuTransition>();
    transition->actionPhase1 = "in";

    ASSERT_TRUE(transition->Begin(1));
    Watch(transition);
    EXPECT_EQ(tweener->get_TargetState(), 1);
    // 0.7 seconds leave 0.2 to spare after the tweener's 0.5, so both the completion and the final
    // position must be there.
    StepSeconds(0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(actions, std::vector<std::string>{"in@Panel"});
    EXPECT_FLOAT_EQ(object->get_transform()->get_localPosition().y, 10.0f);

    ASSERT_TRUE(transition->Begin(3));
    transition->Cancel();
    // No frame has been stepped since Begin(3). The target is already 0 while the current state is
    // still 1: cancelling starts the hide transition and does not jump to its end.
    EXPECT_EQ(tweener->get_TargetState(), 0) << "cancel plays the hide transition";
    EXPECT_EQ(tweener->get_CurrentState(), 1);
}

TEST_F(VromiProcessKindsTest, MenuTransitionWithoutPlayableTweenersDoesNotWait) {
    struct Case {
        const char* name;
        float delay;
    };
    // Neither object has a tweener. A delay alone is no reason to wait, so the 0.5 second case
    // must answer false just like the immediate one.
    for (const Case& c : {Case{"immediate", 0.0f}, Case{"delayed", 0.5f}}) {
        SCOPED_TRACE(c.name);
        auto* transition = GameObject::Create(c.name)->AddComponent<game::VromiProcessMenuTransition>();
        transition->delayPhase1 = c.delay;
        EXPECT_FALSE(transition->Begin(1));
    }
}

TEST_F(VromiProcessKindsTest, MenuTransitionFinishesADelayedStartInWhichNoTweenerPlays) {
    auto* tweener = object->AddComponent<game::VromiTransitionTweener>();
    tweener->triggerMode = 1;  // direction 1 plays nothing
    auto* transition = object->AddComponent<game::VromiProcessMenuTransition>();
    transition->delayPhase1 = 0.2f;
    // A tweener is present, so the delayed start answers true, although nothing will play when the
    // 0.2 seconds are over. No tweener can report an end then, so the process must complete by
    // itself.
    ASSERT_TRUE(transition->Begin(1));
    Watch(transition);
    StepSeconds(0.4f);
    EXPECT_EQ(completions, 1) << "the phase does not stay waiting for ever";
}

TEST_F(VromiProcessKindsTest, OscillatePingPongsItsTweenersWithoutEverCompleting) {
    auto* tweener = object->AddComponent<game::VromiTransitionTweener>();
    tweener->transition1.duration = 0.2f;
    auto* oscillate = object->AddComponent<game::VromiProcessOscillate>();
    // The process acts only in the phase set here, so Begin(1) leaves the tweener idle.
    oscillate->phase = 2;
    EXPECT_FALSE(oscillate->Begin(1));
    EXPECT_TRUE(tweener->get_IsIdle());
    // The answer is false even though the tweener now plays. An endless movement must not hold up
    // the phase that started it.
    EXPECT_FALSE(oscillate->Begin(2));
    EXPECT_EQ(tweener->get_TargetState(), 1);
    // Each leg takes 0.2 seconds, so at 0.3 the tweener has reached state 1 and is half way back
    // to 0.
    StepSeconds(0.3f);
    EXPECT_EQ(tweener->get_TargetState(), 0) << "played back after reaching state 1";
    // Pausing the process stops the tweener it drives as well.
    oscillate->SetPaused(true);
    EXPECT_FALSE(tweener->get_Active());
}

TEST_F(VromiProcessKindsTest, DynamicLightmapsAddTheirTexturesOnEntryAndRemoveOnlyThemOnExit) {
    // These shared pointers keep the textures alive for the test; the refs below are made from
    // their raw pointers.
    const auto textures = std::vector<std::shared_ptr<engine::Texture2D>>{
        std::make_shared<engine::Texture2D>(4, 4), std::make_shared<engine::Texture2D>(4, 4),
        std::make_shared<engine::Texture2D>(4, 4)};
    const engine::Ref<engine::Texture2D> existing(textures[0].get());
    const engine::Ref<engine::Texture2D> first(textures[1].get());
    const engine::Ref<engine::Texture2D> second(textures[2].get());
    engine::LightmapSettings::set_lightmaps({{existing, existing}});

    auto* process = object->AddComponent<game::VromiProcessDynamicLightmaps>();
    process->lightmaps = {first, second};
    EXPECT_FALSE(process->Begin(1));
    // The new entries go behind the existing one, 1 + 2 = 3. Its index 0 must not move, because
    // renderers refer to lightmaps by index.
    ASSERT_EQ(engine::LightmapSettings::get_lightmaps().size(), 3u);
    EXPECT_EQ(engine::LightmapSettings::get_lightmaps()[1].lightmapFar, first);
    EXPECT_EQ(engine::LightmapSettings::get_lightmaps()[2].lightmapNear, second);

    // Phase 3 is the exit: the two added entries go and the one set beforehand stays. The flag is
    // cleared along with them.
    EXPECT_FALSE(process->Begin(3));
    ASSERT_EQ(engine::LightmapSettings::get_lightmaps().size(), 1u);
    EXPECT_EQ(engine::LightmapSettings::get_lightmaps()[0].lightmapNear, existing);
    EXPECT_FALSE(process->added);
}

TEST_F(VromiProcessKindsTest, ActionTimelineWaitsOnlyWhileAStepIsDelayed) {
    struct Case {
        const char* name;
        float delay;
        bool waits;
    };
    for (const Case& c : {Case{"at once", 0.0f, false}, Case{"delayed", 0.3f, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* holder = GameObject::Create(c.name);
        auto* process = holder->AddComponent<game::VromiProcessActionTimeline>();
        // Only the process was added to this object, so the timeline found here was brought along
        // by it.
        auto* timeline = holder->GetComponent<game::VromiTimeline>();
        ASSERT_NE(timeline, nullptr) << "the process brings its timeline";
        game::VromiTimelineStep step;
        step.delay = c.delay;
        step.actions = {"tick"};
        timeline->steps = {step};
        completions = 0;
        actions.clear();
        // The answer follows the step's delay: with 0 the action is sent within Begin and no
        // completion follows, with 0.3 the process waits and completes once.
        EXPECT_EQ(process->Begin(1), c.waits);
        Watch(process);
        StepSeconds(0.5f);
        EXPECT_EQ(completions, c.waits ? 1 : 0);
        EXPECT_EQ(actions, std::vector<std::string>{std::string("tick@") + c.name});
    }
}

}  // namespace

/*
 * Plays a mission's rewards from the results panel to the frame's currency counters and checks
 * timing, callbacks, totals and clean-up. The main fixture builds a frame, a wallet balance, a
 * mission session and a panel by hand; a test then hands groups of label and count entries to the
 * sequence and advances the engine frame by frame, collecting rewards that come to rest. Other
 * tests go below the sequence and launch flights on the frame, on an effect set or on a single
 * effect, and a second fixture does so on the shipped frame. Static state, such as the refill flag
 * and the process journal, outlives a test, so it is cleared around its use. Whether the session's
 * progress is marked a success decides if the first group plays by itself, so tests set it before
 * showing rewards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ProcessProbe.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "screens/CurrencyDisplay.h"
#include "screens/LocationListScreen.h"
#include "screens/RegionNavigationItem.h"
#include "screens/UiFrame.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/RewardEffectSet.h"
#include "screens/menus/RewardFlyEffect.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"

namespace {

using game::LabelCountEntry;
using game::MissionRewardSequence;

// A results panel with its reward sequence over the frame, whose reward
// effects (the shipped prefab) fly coins and gems to their counters far to
// the right; a deer hunt in the forest was played.
class MissionRewardSequenceTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion returns just from the function it stands in, so the macro is what
        // stops this set-up when the base one failed. Without it the lines below would work on a
        // half-built menu.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        // The flag is static, so a value left by another test would still be there; it is cleared
        // here and again in TearDown.
        MissionRewardSequence::RefillFlag = false;
        engine::GameObject* frameObject = engine::GameObject::Create("Frame");
        // The frame stays inactive while its counter is put together, so the currency id, the
        // wallet flag and the text counter are in place before anything on it becomes active.
        frameObject->SetActive(false);
        frame = frameObject->AddComponent<game::UiFrame>();
        engine::GameObject* coinsDisplay = engine::GameObject::Create("CoinsDisplay");
        coinsDisplay->get_transform()->SetParent(frameObject->get_transform(), false);
        coins = coinsDisplay->AddComponent<game::CurrencyBasic>();
        coins->get_Data().CurrencyId = "coins";
        coins->get_Data().UseWalletBalance = true;
        coins->get_Data().counter = coinsDisplay->AddComponent<game::VromiTextCounter>();
        frameObject->SetActive(true);
        frame->flyEffectPrefab = engine::Resources::Load<engine::GameObject>("UI/RewardEffects");
        ASSERT_TRUE(frame->flyEffectPrefab);
        // The order counts: coins is entry 0 and gems entry 1, and the effect set test reads the
        // gems counter as rewardTargets[1]. Other keys, such as "xp", have no entry here, which
        // the test of rewards that cannot fly relies on.
        for (const char* key : {"coins", "gems"}) {
            engine::GameObject* counter = engine::GameObject::Create(std::string(key) + "Counter");
            counter->get_transform()->set_position(engine::Vector3(600, 300, 0));
            frame->rewardTargets.push_back({key, counter, nullptr});
        }
        // These balances are the baseline: shown rewards are expected to leave the coins at 10,
        // while the frame's counter and received amounts move on their own.
        Profile().get_Wallet().AddWithReason("coins", 10, 0, 0);
        Profile().get_Wallet().AddWithReason("gems", 3, 0, 0);
        session = root->get_MissionSession();
        session->set_CurrentMissionId("forest_deer_hunt");
        session->SetLocationSceneName("forest");
        // The fresh progress is not marked a success, so a test that leaves it alone plays the
        // lost mission's flow, where the first group starts by itself.
        session->set_Progress(std::make_unique<game::MissionProgress>());
        engine::GameObject* panel = engine::GameObject::Create("RewardPanel");
        sequence = panel->AddComponent<MissionRewardSequence>();
        // The loop runs over the addresses of the two fields, so the assignment through the
        // pointer fills the sequence's own anchors.
        for (auto* anchor : {&sequence->firstAnchor, &sequence->secondAnchor}) {
            engine::GameObject* object = engine::GameObject::Create("Anchor");
            *anchor = object->get_transform();
        }
        sequence->secondAnchor->get_transform()->set_position(engine::Vector3(300, 100, 0));
        // The wallet was filled after the frame became active. A frame passes here before a test
        // reads the counter, which is expected to show the 10 coins from the start.
        Step();
    }
    void TearDown() override {
        MissionRewardSequence::RefillFlag = false;
        MenuScreenFixture::TearDown();
    }
    // One frame; a reward resting at its end point is collected, as a player taps it.
    void StepCollecting() {
        // A reward counts as resting when its object is active and it is neither flying nor
        // finished. Such rewards are collected before the step, so the frame that follows already
        // works with the result.
        for (game::RewardEffectSet* set : engine::Object::FindObjectsOfType<game::RewardEffectSet>())
            for (const engine::Ref<game::RewardFlyEffect>& effect : set->effects)
                if (effect && effect->get_gameObject()->get_activeSelf() && !effect->get_IsFlying() &&
                    !effect->get_IsFinished()) {
                    // The action's name is the prefix with the effect's key after it, and the set
                    // picks the effect from that key. A false result would mean that the set did
                    // not know its own effect.
                    EXPECT_TRUE(set->HandleAction(game::RewardEffectSet::RewardCollectActionPrefix + effect->key,
                                                  nullptr, {}));
                }
        Step();
    }
    // Rewards that all arrive count up to the total; stops early when finished.
    void RunUntilFinished(float seconds) {
        // The time limit counts frames of a sixtieth of a second, so 5 seconds is about 300 steps.
        // Reaching the limit is not a failure here: callers must check get_Finished themselves,
        // and the won mission test uses the limit as a plain wait.
        for (float t = 0.0f; t < seconds && !sequence->get_Finished(); t += 1.0f / 60.0f) StepCollecting();
    }
    // The record goes into the session's current progress, so the call has to come after that
    // progress was reset or replaced.
    void AddKill(std::int32_t killCode) {
        game::HitValue hit;
        hit.killCode = killCode;
        session->get_Progress()->AddKillRecord(
            game::TargetHitRecord(1, game::GameDatabase::get_Instance().GetAnimal("deer"), 0, hit, true));
    }

    // None of these pointers own anything: the components belong to their game objects, and the
    // session is obtained from root. They are valid from the end of SetUp.
    game::UiFrame* frame = nullptr;
    game::CurrencyBasic* coins = nullptr;  // the frame's coins counter
    game::MissionSession* session = nullptr;
    MissionRewardSequence* sequence = nullptr;
};

// The queue opens with the completion text, followed by a line for the items and one for the bonus
// kills. A count of 1 takes the singular form, and the row with 0 items expects no item line at
// all.
TEST_F(MissionRewardSequenceTest, AWonMissionsMessagesTakeTheirForms) {
    // items becomes the length of the collected list, killBonus adds one kill record with code 2,
    // and bonusKills is the number the bonus message is expected to show.
    struct Case {
        const char* name;
        int items;
        bool killBonus;
        std::int32_t bonusKills;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        // the shipped interface table's texts
        {"three items, no kill bonus", 3, false, 0, {"Hunt complete!", "3 items found"}},
        {"one item and one bonus kill", 1, true, 1, {"Hunt complete!", "1 item found", "1 kill bonus"}},
        {"two bonus kills", 0, true, 2, {"Hunt complete!", "2 kill bonuses"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one progress object, so it is reset before success and the kill are set;
        // otherwise the first row's state would run into the second. The stats are replaced by a
        // new object for the same reason.
        session->get_Progress()->Reset();
        session->get_Progress()->success = true;
        if (c.killBonus) AddKill(2);
        session->set_Stats(std::make_unique<game::MissionStats>());
        game::MissionStats* stats = session->get_Stats();
        // The list holds null entries because the message needs just its length: three nulls give
        // "3 items found".
        stats->collectedItems.assign(static_cast<std::size_t>(c.items), nullptr);
        // With tallyB held at 0, the number in the message is the one put into tallyA, so 2 gives
        // "2 kill bonuses".
        stats->tallyA.kills = c.bonusKills;
        stats->tallyB.kills = 0;
        auto* fresh = engine::GameObject::Create("Panel")->AddComponent<MissionRewardSequence>();
        fresh->ShowMissionRewards({{LabelCountEntry("coins", 5, {})}}, nullptr);
        std::vector<std::string> queued(fresh->get_Messages().begin(), fresh->get_Messages().end());
        EXPECT_EQ(queued, c.messages);
        // The loop does not step the engine, so the panel is destroyed on the spot instead of
        // staying beside the next row's panel.
        engine::Object::DestroyImmediate(fresh->get_gameObject());
    }
}

// The prefab is given an offset and a double scale, and the parent stands away from the world's
// origin. A message that kept its prefab's values, or was placed at the world's origin, would fail
// the checks on local position and scale.
TEST_F(MissionRewardSequenceTest, AMessageSitsOnItsParentsOriginWhateverItsPrefabHeld) {
    engine::GameObject* prefab = engine::GameObject::Create("Message");
    prefab->AddComponent<game::VromiText>();
    prefab->get_transform()->set_localPosition(engine::Vector3(40, -25, 3));
    prefab->get_transform()->set_localScale(engine::Vector3(2, 2, 2));
    engine::GameObject* parent = engine::GameObject::Create("Messages");
    parent->get_transform()->set_position(engine::Vector3(100, 200, 0));
    sequence->messagePrefab = prefab;
    sequence->messageParent = parent->get_transform();
    // Success has to be set before ShowMissionRewards, which queues the messages; ShowNextMessage
    // then takes the first of them, the completion text.
    session->get_Progress()->success = true;
    sequence->ShowMissionRewards({{LabelCountEntry("coins", 5, {})}}, nullptr);
    sequence->ShowNextMessage();
    // This must be fatal, because the next line takes child 0 without asking whether there is one.
    ASSERT_EQ(parent->get_transform()->get_childCount(), 1);
    const engine::Transform* shown = parent->get_transform()->GetChild(0);
    EXPECT_EQ(shown->get_localPosition(), engine::Vector3());
    EXPECT_EQ(shown->get_localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(shown->get_gameObject()->GetComponent<game::VromiText>()->get_Text(), "Hunt complete!");
}

// The same component is shown twice, so Show must clear what the first run left. Finished has to
// drop back to false at once, and Arrived must end at 2 for the second run's entries, not at 3 for
// both runs together.
TEST_F(MissionRewardSequenceTest, ASecondSequenceIsNotFinishedBeforeItsRewardsArrive) {
    sequence->Show({{LabelCountEntry("coins", 5, {})}}, nullptr);
    RunUntilFinished(5.0f);
    ASSERT_TRUE(sequence->get_Finished());
    sequence->Show({{LabelCountEntry("coins", 5, {}), LabelCountEntry("gems", 1, {})}}, nullptr);
    EXPECT_FALSE(sequence->get_Finished()) << "the results flow waits for this sequence's rewards";
    RunUntilFinished(5.0f);
    EXPECT_TRUE(sequence->get_Finished());
    EXPECT_EQ(sequence->get_Arrived(), 2);
}

// The first entry leaves inside Show and the others follow at 0.05 and 0.10 seconds, which is
// three frames each at 60 frames a second. The flight count therefore goes 1, 2, 3 while none has
// arrived, and the completion callback waits for the third arrival.
TEST_F(MissionRewardSequenceTest, AGroupsEntriesLeaveFiveHundredthsOfASecondApartAndFinishOnlyWhenAllArrived) {
    bool completed = false;
    sequence->Show({{LabelCountEntry("coins", 5, {}), LabelCountEntry("gems", 2, {}), LabelCountEntry("coins", 1, {})}},
                   [&] { completed = true; });
    EXPECT_FALSE(sequence->get_Ready());
    EXPECT_EQ(frame->get_FlyEffectCount(), 1) << "a lost mission plays its first group at once";
    Step(3);  // 0.05 s
    EXPECT_EQ(frame->get_FlyEffectCount(), 2);
    Step(3);  // 0.10 s
    EXPECT_EQ(frame->get_FlyEffectCount(), 3);
    EXPECT_FALSE(sequence->get_Finished());
    RunUntilFinished(6.0f);
    EXPECT_TRUE(sequence->get_Finished());
    EXPECT_TRUE(completed);
    EXPECT_EQ(sequence->get_Arrived(), 3);
    // Amounts of one currency add up over its flights: 5 and 1 coins make 6. The wallet is a
    // separate matter and stays at 10.
    EXPECT_EQ(frame->GetReceivedAmount("coins"), 6);
    EXPECT_EQ(frame->GetReceivedAmount("gems"), 2);
    EXPECT_EQ(frame->get_FlyEffectCount(), 0) << "the flights end with the sequence";
    // The balances are optional and are dereferenced on the next line, so their absence has to end
    // the test here.
    ASSERT_TRUE(Profile().get_ProgressSnapshot().balances);
    EXPECT_EQ(Profile().get_ProgressSnapshot().balances->at("coins"), 10) << "the snapshot follows the wallet";
}

TEST_F(MissionRewardSequenceTest, EachArrivalCountsTheFramesCounterOfItsCurrencyUp) {
    // Refreshing is suspended so that the changes seen on the counter come from the arriving
    // rewards and not from a refresh to the wallet's balance.
    frame->SetRefreshSuspended(true);
    auto shownCoins = [&] { return coins->get_Data().counter->get_TargetValue().ToInt64(); };
    ASSERT_EQ(shownCoins(), 10) << "the frame starts on the wallet's balance";
    sequence->Show({{LabelCountEntry("coins", 5, {}), LabelCountEntry("gems", 2, {}), LabelCountEntry("coins", 1, {})}},
                   nullptr);
    std::vector<std::int64_t> seen;
    // The limit of 600 frames, 10 seconds, turns a sequence that never ends into a failed
    // assertion instead of a hanging test.
    for (int frameIndex = 0; frameIndex < 600 && !sequence->get_Finished(); ++frameIndex) {
        StepCollecting();
        // A value is noted just when it differs from the last one. The list starts with 10, gains
        // 15 after the 5 coins and 16 after the single coin, and the gems' arrival adds nothing
        // because the coins counter does not move.
        if (seen.empty() || seen.back() != shownCoins()) seen.push_back(shownCoins());
    }
    ASSERT_TRUE(sequence->get_Finished());
    EXPECT_EQ(seen, (std::vector<std::int64_t>{10, 15, 16})) << "one step per coin reward, none for the gems";
    EXPECT_EQ(Profile().get_Wallet().GetBalance("coins"), 10) << "the counter moved with the flights, not the wallet";
}

TEST_F(MissionRewardSequenceTest, AfterALostMissionEachArrivalStartsTheNextGroupAndRestartsThePanel) {
    // The probe writes its calls to a journal. It starts disabled so that the check after Show
    // proves that the sequence enabled it, and its phase of 1 is the number expected in "panel
    // begin 1".
    auto* process = sequence->get_gameObject()->AddComponent<ProcessProbe>();
    process->label = "panel";
    process->phase = 1;
    process->set_enabled(false);
    sequence->panelProcess = process;
    // The journal is shared by all probes, so it is emptied before the run to drop older entries
    // and again at the end to leave none behind.
    ProcessProbe::Journal().clear();
    sequence->Show({{LabelCountEntry("coins", 5, {}), LabelCountEntry("coins", 1, {})},
                    {LabelCountEntry("gems", 2, {})},
                    {LabelCountEntry("gems", 1, {})}},
                   nullptr);
    EXPECT_EQ(sequence->get_GroupsLeft(), 2) << "a lost mission plays its first group at once";
    EXPECT_TRUE(process->get_enabled());
    bool secondStartedOnFirstArrival = false;
    bool thirdStartedOnSecondArrival = false;
    for (int frameIndex = 0; frameIndex < 600 && !sequence->get_Finished(); ++frameIndex) {
        StepCollecting();
        // These flags are rewritten on each frame with that arrival count, so they keep the state
        // of the last such frame. Three groups leave 2 once the first has started, 1 after the
        // first arrival and 0 after the second.
        if (sequence->get_Arrived() == 1) secondStartedOnFirstArrival = sequence->get_GroupsLeft() == 1;
        if (sequence->get_Arrived() == 2) thirdStartedOnSecondArrival = sequence->get_GroupsLeft() == 0;
    }
    EXPECT_TRUE(sequence->get_Finished());
    EXPECT_TRUE(secondStartedOnFirstArrival) << "the next group does not wait for the whole first one";
    EXPECT_TRUE(thirdStartedOnSecondArrival);
    EXPECT_EQ(frame->GetReceivedAmount("coins"), 6);
    EXPECT_EQ(frame->GetReceivedAmount("gems"), 3);
    // Three groups, then one more call per later arrival: each call stops and starts the panel again.
    const std::vector<std::string> restart{"panel cancel", "panel begin 1"};
    const std::vector<std::string>& journal = ProcessProbe::Journal();
    // Three group starts with a cancel and a begin each give at least six entries. Later arrivals
    // may add more pairs, so the size has a lower bound and the loop checks whatever pairs there
    // are.
    ASSERT_GE(journal.size(), 6u);
    for (std::size_t i = 0; i + 1 < journal.size(); i += 2)
        EXPECT_EQ((std::vector<std::string>{journal[i], journal[i + 1]}), restart) << "call " << i / 2;
    ProcessProbe::Journal().clear();
}

// Here the groups are driven by hand. Both are still waiting after 3 seconds, the first action
// leaves 1, and the arrival of its coins changes nothing until the second action plays the gems.
TEST_F(MissionRewardSequenceTest, AfterAWonMissionGroupsWaitForTheNextGroupAction) {
    session->get_Progress()->success = true;
    sequence->Show({{LabelCountEntry("coins", 5, {})}, {LabelCountEntry("gems", 2, {})}}, nullptr);
    RunUntilFinished(3.0f);
    EXPECT_EQ(sequence->get_GroupsLeft(), 2) << "no messages and a won mission: nothing plays by itself";
    EXPECT_TRUE(sequence->HandleAction(MissionRewardSequence::RewardNextGroup, nullptr, {}));
    RunUntilFinished(6.0f);
    EXPECT_EQ(sequence->get_Arrived(), 1);
    EXPECT_EQ(sequence->get_GroupsLeft(), 1) << "an arrival after a won mission starts nothing";
    EXPECT_FALSE(sequence->get_Finished());
    EXPECT_TRUE(sequence->HandleAction(MissionRewardSequence::RewardNextGroup, nullptr, {}));
    RunUntilFinished(6.0f);
    EXPECT_TRUE(sequence->get_Finished());
    // An action that the sequence does not know is answered with false, which tells the caller
    // that it was not handled here.
    EXPECT_FALSE(sequence->HandleAction("SomethingElse", nullptr, {}));
}

// The sequence counts arrivals to know when it is done, so an entry that gets no flight has to
// count as arrived on its own. The checks follow Show without a step in between: both the finished
// state and the callback must come before Show returns.
TEST_F(MissionRewardSequenceTest, RewardsThatCannotFlyArriveAtOnceWithoutHanging) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        LabelCountEntry entry;
    };
    const Case cases[] = {
        {"no target for the key", [] {}, LabelCountEntry("xp", 4, {})},
        {"no effect for the key", [] {}, LabelCountEntry("tokens", 4, {})},
        {"an amount of 0", [] {}, LabelCountEntry("coins", 0, {})},
        {"no reward prefab", [this] { frame->flyEffectPrefab = nullptr; }, LabelCountEntry("coins", 4, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto* fresh = engine::GameObject::Create("Panel")->AddComponent<MissionRewardSequence>();
        bool completed = false;
        fresh->Show({{c.entry}}, [&] { completed = true; });
        EXPECT_TRUE(fresh->get_Finished());
        EXPECT_TRUE(completed);
        engine::Object::DestroyImmediate(fresh->get_gameObject());
    }
    auto* empty = engine::GameObject::Create("Panel")->AddComponent<MissionRewardSequence>();
    // With no groups there is no arrival to wait for, so Show itself must finish the sequence; it
    // also has to accept an empty callback.
    empty->Show({}, nullptr);
    EXPECT_TRUE(empty->get_Finished()) << "a summary without entries";
}

// The ordinary rewards run first because the mark lives on the frame, which both panels share:
// once the special reward has set it, the check for false could no longer be made. The special
// reward is expected to finish within Show, without a step.
TEST_F(MissionRewardSequenceTest, OnlyTheSpecialRewardMarksItShownOnTheFrame) {
    sequence->Show({{LabelCountEntry("coins", 2, {}), LabelCountEntry("gems", 1, {})}}, nullptr);
    RunUntilFinished(6.0f);
    ASSERT_TRUE(sequence->get_Finished());
    EXPECT_FALSE(frame->get_SpecialRewardShown());
    auto* next = engine::GameObject::Create("Panel")->AddComponent<MissionRewardSequence>();
    next->Show({{LabelCountEntry(MissionRewardSequence::RewardSpecialId, 1, {})}}, nullptr);
    EXPECT_TRUE(next->get_Finished());
    EXPECT_TRUE(frame->get_SpecialRewardShown());
}

TEST_F(MissionRewardSequenceTest, AFlightsCloneSitsAtTheOriginOfTheFlyEffectParentOrOfTheFrame) {
    engine::GameObject* holder = engine::GameObject::Create("FlyEffects");
    // The holder is moved and scaled and the frame is moved, so a clone placed by world position
    // or keeping a world scale would not show a local origin and a local scale of 1.
    holder->get_transform()->set_position(engine::Vector3(40, -30, 0));
    holder->get_transform()->set_localScale(engine::Vector3(2, 2, 2));
    frame->get_transform()->set_position(engine::Vector3(-70, 15, 0));
    const engine::Vector3 from(10, 20, 0);
    const engine::Vector3 to(600, 300, 0);
    // The cast gives both list elements the same pointer type, which the braced list needs. The
    // null entry stands for a frame without a fly effect parent, where the clone goes under the
    // frame itself.
    for (engine::Transform* parent : {holder->get_transform(), static_cast<engine::Transform*>(nullptr)}) {
        SCOPED_TRACE(parent != nullptr ? "under the parent" : "under the frame");
        frame->flyEffectParent = parent;
        engine::Transform* expected = parent != nullptr ? parent : frame->get_transform();
        // The frame already has a child, its coins display, so the new clone is found at the old
        // child count and not at index 0.
        const int before = expected->get_childCount();
        ASSERT_TRUE(frame->SpawnCurrencyFly("coins", 3, true, from, to, nullptr, nullptr));
        ASSERT_EQ(expected->get_childCount(), before + 1);
        const engine::Transform* clone = expected->GetChild(before);
        EXPECT_NE(clone->get_gameObject()->GetComponent<game::RewardEffectSet>(), nullptr);
        EXPECT_EQ(clone->get_localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_EQ(clone->get_localScale(), engine::Vector3(1, 1, 1));
        EXPECT_EQ(clone->get_localRotation(), engine::Quaternion::identity);
    }
    EXPECT_EQ(frame->get_FlyEffectCount(), 2);
    // Clearing hides and unparents each clone at once; the clones go at the frame's end.
    engine::Transform* frameTransform = frame->get_transform();
    // The second pass spawned under the frame, so its last child is that clone. The reference is
    // kept because it turns null when the object is destroyed, which a raw pointer could not show.
    const engine::Ref<engine::GameObject> last(
        frameTransform->GetChild(frameTransform->get_childCount() - 1)->get_gameObject());
    // One of the two clones sits under the holder, so clearing must lower this count by exactly
    // one, at once and without a step.
    const int underHolder = holder->get_transform()->get_childCount();
    frame->ClearFlyEffects();
    EXPECT_EQ(frame->get_FlyEffectCount(), 0);
    EXPECT_EQ(holder->get_transform()->get_childCount(), underHolder - 1);
    ASSERT_NE(last.get(), nullptr);
    EXPECT_FALSE(last->get_activeSelf());
    EXPECT_EQ(last->get_transform()->get_parent(), nullptr);
    Step();
    EXPECT_EQ(last.get(), nullptr);
}

// A flight time of 0 gives no duration to divide the elapsed time by, so the end point must be
// reached without such a division; the position is checked because a NaN would not equal 100.
TEST_F(MissionRewardSequenceTest, AFlightOfNoTimeLandsAtOnce) {
    engine::GameObject* clone = engine::Object::Instantiate(frame->flyEffectPrefab.get());
    auto* set = clone->GetComponent<game::RewardEffectSet>();
    set->flightTime = 0.0f;
    bool landed = false;
    bool arrived = false;
    // The two callbacks mark different moments. The first runs when the flight finishes, here
    // after one frame, and the second when the reward has gone on to its target, for which the
    // test allows another 2.5 seconds.
    ASSERT_TRUE(set->Launch("coins", 3, true, [&] { landed = true; }, [&] { arrived = true; }, engine::Vector3(0, 0, 0),
                            engine::Vector3(100, 100, 0)));
    Step();
    EXPECT_TRUE(landed);
    game::RewardFlyEffect* effect = set->FindByKey("coins");
    const engine::Vector3 at = effect->flyingObject->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 100.0f) << "at its end point, not NaN";
    EXPECT_FLOAT_EQ(at.y, 100.0f);
    StepSeconds(2.5f);
    EXPECT_TRUE(arrived);
}

// The false passed to Launch makes the reward wait at its end point for a collect action, where
// true lets it go on by itself. While it waits it counts as blocking; collecting it runs the
// landed callback inside HandleAction and ends the blocking in the same call.
TEST_F(MissionRewardSequenceTest, AnEffectWaitingForItsCollectRestsUntilCollected) {
    engine::GameObject* clone = engine::Object::Instantiate(frame->flyEffectPrefab.get());
    auto* set = clone->GetComponent<game::RewardEffectSet>();
    bool landed = false;
    ASSERT_TRUE(set->Launch("gems", 2, false, [&] { landed = true; }, {}, engine::Vector3(0, 0, 0),
                            engine::Vector3(50, 0, 0)));
    StepSeconds(0.6f);
    EXPECT_FALSE(landed) << "at rest for the collect";
    EXPECT_TRUE(set->AnyBlockingActive());
    EXPECT_TRUE(set->HandleAction(std::string(game::RewardEffectSet::RewardCollectActionPrefix) + "gems", nullptr, {}));
    EXPECT_TRUE(landed);
    EXPECT_FALSE(set->AnyBlockingActive());
    // The prefix is right but the set has no effect for this key, so the action is reported as not
    // handled.
    EXPECT_FALSE(set->HandleAction(std::string(game::RewardEffectSet::RewardCollectActionPrefix) + "tokens", nullptr, {}));

    bool restedLanded = false;
    // A second clone is left alone for 5 seconds to show that waiting has no time limit of that
    // length: it is still unfinished, still blocking and still at x 50.
    engine::GameObject* other = engine::Object::Instantiate(frame->flyEffectPrefab.get());
    ASSERT_TRUE(other->GetComponent<game::RewardEffectSet>()->Launch(
        "coins", 2, false, [&] { restedLanded = true; }, {}, engine::Vector3(0, 0, 0), engine::Vector3(50, 0, 0)));
    StepSeconds(5.0f);
    EXPECT_FALSE(restedLanded) << "nobody collected it: it rests at its end point";
    game::RewardFlyEffect* resting = other->GetComponent<game::RewardEffectSet>()->FindByKey("coins");
    EXPECT_FALSE(resting->get_IsFinished());
    EXPECT_FLOAT_EQ(resting->flyingObject->get_transform()->get_position().x, 50.0f);
    EXPECT_TRUE(other->GetComponent<game::RewardEffectSet>()->AnyBlockingActive());
    // The shipped icon is the button that collects it.
    const auto* button = resting->flyingObject->GetComponent<game::VromiButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->clickActions,
              std::vector<std::string>{std::string(game::RewardEffectSet::RewardCollectActionPrefix) + "coins"});
    // The button's own action string is handed to the set, so the test covers the link between the
    // shipped icon and the key that its effect answers to.
    EXPECT_TRUE(other->GetComponent<game::RewardEffectSet>()->HandleAction(button->clickActions.front(), nullptr, {}));
    EXPECT_TRUE(restedLanded);
}

}  // namespace

namespace {

// Every finished flight leaves its count and name as a floating text under the
// frame; the region unlock's reward shows none.
TEST_F(MissionRewardSequenceTest, EachFinishedFlightShowsItsLabelAsAFloatingTextUnderTheFrame) {
    frame->floatingTextPrefab = engine::Resources::Load<engine::GameObject>("UI/FloatingText");
    ASSERT_TRUE(frame->floatingTextPrefab);
    sequence->Show({{LabelCountEntry("coins", 5, {}), LabelCountEntry("gems", 2, {})}}, nullptr);
    RunUntilFinished(6.0f);
    ASSERT_TRUE(sequence->get_Finished());
    std::vector<std::string> texts;
    // The argument true includes inactive children, which matters because a floating text hides
    // itself after its rise and would otherwise be missed.
    for (const game::FloatingTextLabel* label : frame->get_gameObject()->GetComponentsInChildren<game::FloatingTextLabel>(true)) {
        ASSERT_NE(label->text.get(), nullptr);
        texts.push_back(label->text->get_Text());
        EXPECT_EQ(label->get_transform()->get_parent(), frame->get_transform());
    }
    // The texts are sorted because the order of the children is not part of what is checked; "+2
    // gems" sorts before "+5 coins" by its digit.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+2 gems", "+5 coins"}));

    const game::VromiText* text = frame->ShowFloatingText("x", engine::Vector3(1, 2, 3))->GetComponent<game::VromiText>();
    EXPECT_EQ(text->get_Text(), "x");
    EXPECT_EQ(text->get_transform()->get_position(), engine::Vector3(1, 2, 3));
    // Without a prefab there is nothing to copy, so the call must return null and not fail.
    frame->floatingTextPrefab = nullptr;
    EXPECT_EQ(frame->ShowFloatingText("y", engine::Vector3()), nullptr);

    auto* effect = engine::GameObject::Create("Effect")->AddComponent<game::RewardFlyEffect>();
    effect->target = engine::GameObject::Create("Target");
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The label can be read as soon as Launch returns, with no step. The fixed reward's id gives
    // an empty label, and launching the same effect again with 3 coins replaces it with "+3
    // coins".
    ASSERT_TRUE(effect->Launch({}, {}, line, line, 0.5f, 1, MissionRewardSequence::RewardFixedId, true, {}, {}));
    EXPECT_EQ(effect->get_Label(), "");
    ASSERT_TRUE(effect->Launch({}, {}, line, line, 0.5f, 3, "coins", true, {}, {}));
    EXPECT_EQ(effect->get_Label(), "+3 coins");
}

// The region item is looked up by the profile's pending region and kept; the
// region reward's target then moves onto it when that flight finishes.
TEST_F(MissionRewardSequenceTest, TheRegionRewardFliesOnToTheItemOfThePendingRegion) {
    // The result does not simply mean that an item was found: it is true with no pending region
    // and when an item is newly found, but false when no item matches and when one is already
    // held. Callers that need the item must read get_RegionItem.
    EXPECT_TRUE(sequence->TryFindRegionItem()) << "no pending region: nothing to look for";
    EXPECT_EQ(sequence->get_RegionItem(), nullptr);
    Profile().set_PendingRegionId("forest_north");
    EXPECT_FALSE(sequence->TryFindRegionItem()) << "no item of that region is listed";
    auto* item = engine::GameObject::Create("RegionItem")->AddComponent<game::RegionNavigationItem>();
    item->get_transform()->set_position(engine::Vector3(40, 500, 0));
    game::RegionEntry entry;
    entry.definitionId = "forest_north";
    // The item takes its entry as a std::any, so the entry must be passed with its exact type. Its
    // definitionId is what matches the profile's pending region.
    item->SetItem(std::any(entry));
    EXPECT_TRUE(sequence->TryFindRegionItem());
    EXPECT_EQ(sequence->get_RegionItem(), item);
    EXPECT_FALSE(sequence->TryFindRegionItem()) << "one is held already";

    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    struct Case {
        const char* key;
        engine::Vector3 target;
    } cases[] = {{MissionRewardSequence::RewardFixedId, engine::Vector3(40, 500, 0)},
                 {"coins", engine::Vector3(600, 300, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto* effect = engine::GameObject::Create("Effect")->AddComponent<game::RewardFlyEffect>();
        effect->key = c.key;
        effect->target = engine::GameObject::Create("Target");
        // Each row gets its own target at the same place, so the move to the region item in the
        // first row cannot affect the second, where the coins' target must stay at (600, 300).
        effect->target->get_transform()->set_position(engine::Vector3(600, 300, 0));
        // With a flight time of 0 a single step finishes the flight, which is the moment the
        // target is moved.
        ASSERT_TRUE(effect->Launch({}, {}, line, line, 0.0f, 1, c.key, true, {}, {}));
        Step();
        EXPECT_EQ(effect->target->get_transform()->get_position(), c.target);
    }
    // The pending region is emptied again, as it was when the test began, so that it does not stay
    // set on the profile.
    Profile().set_PendingRegionId({});
}

// A floating text goes once it has risen and hidden itself, so the frame does
// not gather one hidden copy per reward; an empty text is shown like any other.
TEST_F(MissionRewardSequenceTest, AFloatingTextIsDestroyedOnceHiddenAndAnEmptyOneIsMadeToo) {
    frame->floatingTextPrefab = engine::Resources::Load<engine::GameObject>("UI/FloatingText");
    ASSERT_TRUE(frame->floatingTextPrefab);
    // The copies are held by references that become null on destruction, so the checks at the end
    // can tell a destroyed text from one that is merely hidden.
    engine::Ref<engine::GameObject> empty(frame->ShowFloatingText("", engine::Vector3()));
    ASSERT_TRUE(empty) << "an empty text makes its copy too";
    const game::FloatingTextLabel* emptyLabel = empty->GetComponent<game::FloatingTextLabel>();
    ASSERT_NE(emptyLabel, nullptr);
    EXPECT_EQ(emptyLabel->text->get_Text(), "");
    engine::Ref<engine::GameObject> copy(frame->ShowFloatingText("+5 coins", engine::Vector3()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(frame->get_FloatingTextCount(), 2);
    // Thirty frames are half a second, when the text must still be visible. The 60 frames after
    // that bring the total to 1.5 seconds, by which time the rise, the delay and the destruction
    // must all be over.
    for (int i = 0; i < 30; ++i) Step();
    ASSERT_TRUE(copy) << "still rising after half a second";
    EXPECT_TRUE(copy->get_activeSelf());
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_FALSE(copy) << "hidden after its rise and delay, then destroyed";
    EXPECT_FALSE(empty);
    EXPECT_EQ(frame->get_FloatingTextCount(), 0);
    EXPECT_TRUE(frame->get_gameObject()->GetComponentsInChildren<game::FloatingTextLabel>(true).empty());
}

}  // namespace

namespace {

TEST_F(MissionRewardSequenceTest, TheFrameTellsWhetherEveryFlightIsStillOnItsWay) {
    // With no flights the answer is false, although "all are running" would hold for an empty
    // list; callers can take true to mean that at least one flight is under way.
    EXPECT_FALSE(frame->AreAllFlyEffectsRunning()) << "nothing launched";
    sequence->Show({{LabelCountEntry("coins", 5, {})}}, nullptr);
    ASSERT_EQ(frame->get_FlyEffectCount(), 1);
    EXPECT_TRUE(frame->AreAllFlyEffectsRunning());
    EXPECT_TRUE(frame->IsAnyFlyEffectActive());
    // The action has an effect and is still answered with false: the frame drops its flights and
    // leaves the action itself for another handler.
    EXPECT_FALSE(frame->HandleAction(game::UiFrame::OpenStoreGroupAction, nullptr, {})) << "handed on";
    EXPECT_EQ(frame->get_FlyEffectCount(), 0) << "the store's actions clear the flights";
    EXPECT_FALSE(frame->AreAllFlyEffectsRunning());
}

}  // namespace

namespace {

// The shipped frame over the menus: each reward that reaches one of its
// counters sets off that counter's arrival burst, and only that one.
class ShippedFrameArrivalTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        const engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>("UI/UiFrame");
        // Both assertions are fatal because the lines after them, and the test body, use the
        // prefab and the frame without checking again.
        ASSERT_TRUE(prefab);
        frame = engine::Object::Instantiate<engine::GameObject>(prefab.get())->GetComponent<game::UiFrame>();
        ASSERT_NE(frame, nullptr);
        Step();
    }
    // Null comes back both when the frame has no entry for the key and when the entry has no
    // arrival effect, so a test must check the result before using it.
    [[nodiscard]] engine::GameObject* Burst(const char* key) const {
        const game::RewardTarget* entry = frame->FindRewardTarget(key);
        return entry != nullptr ? entry->arrivalEffect.get() : nullptr;
    }

    game::UiFrame* frame = nullptr;
};

TEST_F(ShippedFrameArrivalTest, ARewardReachingItsCounterSetsOffThatCountersBurst) {
    // Before anything flies, the bursts must be present, hidden and attached to their own
    // counters. This makes a burst that is active later the result of the arrival and not of the
    // prefab's state.
    for (const char* key : {"coins", "gems", "xp"}) {
        engine::GameObject* burst = Burst(key);
        ASSERT_NE(burst, nullptr) << key;
        EXPECT_FALSE(burst->get_activeSelf()) << key << " waits hidden";
        EXPECT_EQ(burst->get_transform()->get_parent(), frame->FindRewardTarget(key)->target->get_transform())
            << key << " bursts on its own counter";
    }
    bool arrived = false;
    ASSERT_TRUE(frame->SpawnCurrencyFly("gems", 3, true, engine::Vector3(-300, -200, 0), engine::Vector3(0, 0, 0), {},
                                        [&] { arrived = true; }));
    // The loop stops on the frame in which the arrival is reported, so the burst is checked while
    // it is still fresh and has had no time to end.
    for (int i = 0; i < 600 && !arrived; ++i) Step();
    ASSERT_TRUE(arrived);
    ASSERT_TRUE(Burst("gems")->get_activeSelf());
    const auto* particles = Burst("gems")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->get_isPlaying());
    EXPECT_FALSE(Burst("coins")->get_activeSelf()) << "no coins arrived";
    EXPECT_FALSE(Burst("xp")->get_activeSelf());
}

}  // namespace

namespace {

// A set made by hand over the fixture's frame: two effects share the key
// "gems", one serves the bare collect action, one has no target on the frame.
TEST_F(MissionRewardSequenceTest, AnEffectSetUsesTheFirstEffectOfAKeyAndKeepsTargetsTheFrameLacks) {
    // This local root hides, within the test, the root that the fixture's SetUp uses. It stays
    // inactive until the set's effects are filled in, since the set reads the frame's targets when
    // it wakes.
    engine::GameObject* root = engine::GameObject::Create("Effects");
    root->SetActive(false);
    auto* set = root->AddComponent<game::RewardEffectSet>();
    engine::GameObject* ownTarget = engine::GameObject::Create("OwnTarget");
    std::vector<game::RewardFlyEffect*> made;
    // The list's order gives the indices used below: made[0] and made[1] share "gems", made[2] has
    // the empty key and made[3] is "tokens".
    for (const char* key : {"gems", "gems", "", "tokens"}) {
        engine::GameObject* child = engine::GameObject::Create(std::string("Effect_") + key);
        child->get_transform()->SetParent(root->get_transform(), false);
        auto* effect = child->AddComponent<game::RewardFlyEffect>();
        effect->key = key;
        // All four effects start with the same target, so a changed target afterwards shows that
        // the frame's entry was taken, and an unchanged one that there was none.
        effect->target = ownTarget;
        child->SetActive(false);
        set->effects.emplace_back(effect);
        made.push_back(effect);
    }
    root->SetActive(true);  // the set takes the frame's targets as it wakes

    EXPECT_EQ(set->FindByKey("gems"), made[0]);
    EXPECT_EQ(set->FindByKey(""), made[2]);
    EXPECT_EQ(set->FindByKey("coins"), nullptr);
    EXPECT_EQ(made[0]->target.get(), frame->rewardTargets[1].target.get()) << "the frame's gems counter";
    EXPECT_EQ(made[1]->target.get(), frame->rewardTargets[1].target.get());
    EXPECT_EQ(made[3]->target.get(), ownTarget) << "no entry on the frame: the prefab's target stays";

    EXPECT_FALSE(set->AnyActive());
    EXPECT_FALSE(set->AnyBlockingActive());
    // The second "gems" effect is activated on purpose: the two queries must look at all effects,
    // not just the first one that a key finds. Being active is enough for AnyActive, while
    // AnyBlockingActive also needs an effect that has not finished.
    made[1]->get_gameObject()->SetActive(true);
    EXPECT_TRUE(set->AnyActive());
    EXPECT_TRUE(set->AnyBlockingActive());
    made[1]->Finish();
    EXPECT_TRUE(set->AnyActive());
    EXPECT_FALSE(set->AnyBlockingActive()) << "shown but finished: nothing blocks";

    // The bare prefix collects the effect with the empty key; the first "gems" is the one collected.
    EXPECT_TRUE(set->HandleAction(game::RewardEffectSet::RewardCollectActionPrefix, nullptr, {}));
    EXPECT_TRUE(made[2]->get_IsFinished());
    EXPECT_TRUE(set->HandleAction(std::string(game::RewardEffectSet::RewardCollectActionPrefix) + "gems", nullptr, {}));
    EXPECT_TRUE(made[0]->get_IsFinished());
    EXPECT_FALSE(set->HandleAction("gems", nullptr, {})) << "no prefix: not a collect action";
}

}  // namespace

namespace {

// An effect that finishes at once (no flight time) and then homes without
// steering (homing speed 0): its first homing step moves it by nine tenths of
// its launch velocity, mirrored on x for a flight from right to left.
TEST_F(MissionRewardSequenceTest, AFlightFromRightToLeftHomesWithTheMirroredLaunchVelocity) {
    // The expected steps follow from the launch velocity (10, 5, 0): nine tenths of it is (9, 4.5,
    // 0), and the flight towards smaller x turns 9 into -9. The y part is the same in both rows.
    const struct {
        const char* name;
        float fromX;
        float toX;
        float firstStepX;
    } cases[] = {{"left to right", 0.0f, 100.0f, 9.0f}, {"right to left", 100.0f, 0.0f, -9.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("Effect");
        auto* effect = object->AddComponent<game::RewardFlyEffect>();
        effect->flyingObject = engine::GameObject::Create("Icon");
        effect->target = engine::GameObject::Create("FarCounter");
        // The target is put 1000 units away so that the first homing step cannot reach it and be
        // cut short.
        effect->target->get_transform()->set_position(engine::Vector3(0, 1000, 0));
        effect->launchVelocity = engine::Vector3(10, 5, 0);
        effect->homingSpeed = 0.0f;
        int finished = 0;
        ASSERT_TRUE(effect->Launch(engine::Vector3(c.fromX, 0, 0), engine::Vector3(c.toX, 0, 0), {}, {}, 0.0f, 1, "gems",
                                   true, [&] { ++finished; }, {}));
        Step();  // the flight of no time ends and finishes
        ASSERT_TRUE(effect->get_IsFinished());
        // The position is taken after the flight has finished, so the difference holds one homing
        // step and nothing of the flight before it.
        const engine::Vector3 before = object->get_transform()->get_position();
        Step();  // the first homing step
        const engine::Vector3 moved = object->get_transform()->get_position() - before;
        EXPECT_NEAR(moved.x, c.firstStepX, 1e-3f);
        EXPECT_NEAR(moved.y, 4.5f, 1e-3f);
        // The callback must run once per launch, so finishing an effect that is already finished
        // has to leave the count at 1.
        effect->Finish();
        EXPECT_EQ(finished, 1) << "a second Finish runs nothing";
        // The callback holds a reference to the loop's local counter, so the effect is destroyed
        // before that counter goes out of scope.
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace

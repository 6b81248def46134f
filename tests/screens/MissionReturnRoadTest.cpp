/*
 * Plays the booted game from a mission's end back to the menu, tapping the buttons a player would
 * and stepping frames until each next screen appears. WinToResults wins the hunt by recorded
 * kills, PlayTheWonRoad walks results, location progress, reward summary and completion notice,
 * and ExpectIdleGameFlow checks the menu that is left; the lost mission and the store visit branch
 * off this road. Waits are bounded in steps, so a screen that never comes fails the test instead
 * of hanging it. The helpers' fatal assertions leave just the helper itself, so callers check
 * HasFatalFailure or a null result before going on. The flag levelGained has to be set before the
 * road starts, because two of its waits depend on it.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorHitRecord.h"
#include "actors/AnimalActor.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/BankListItem.h"
#include "screens/BootedGameFixture.h"
#include "screens/BundleScreen.h"
#include "screens/CurrencyListItem.h"
#include "screens/PopupStack.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiText.h"
#include "screens/UiFrame.h"
#include "screens/menus/LevelUpRewardPanel.h"
#include "screens/flow/LocationProgressScreen.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionResultsScreen.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/RewardFlyEffect.h"
#include "engine/Resources.h"
#include "screens/NotificationToast.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::GameFlowScreen;

// Counts the message toasts' shown and finished actions as they are sent.
class ToastCounter final : public game::IVromiActionHandler {
public:
    // The dispatcher is given this object's address, so the destructor has to take it out again.
    // Counting covers exactly the object's lifetime.
    ToastCounter() { game::VromiActionDispatch::AddFilter(this); }
    ~ToastCounter() override { game::VromiActionDispatch::RemoveFilter(this); }
    // A copy would not be registered itself, yet its destructor would still call RemoveFilter.
    ToastCounter(const ToastCounter&) = delete;
    ToastCounter& operator=(const ToastCounter&) = delete;
    // Returns false on every path, so the counter never claims an action it sees. Actions without
    // a sender, or from an object that carries no toast, are not counted.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any&) override {
        if (sender == nullptr || sender->GetComponent<game::NotificationToast>() == nullptr) return false;
        if (action == game::NotificationToast::ToastShownAction) ++shown;
        if (action == game::NotificationToast::ToastFinishedAction) ++finished;
        return false;
    }
    int shown = 0;
    int finished = 0;
};

// From a mission's end on the shipped game back to the menu, the player
// pressing only the buttons on the screen.
class MissionReturnRoadTest : public BootedGameFixture {
protected:
    // The hunt's goal met by its kills: every live target of the mission takes a
    // killing hit through its own hit handling; the mission's own end check then
    // ends it as won.
    void RecordTheGoalsKills() {
        game::MissionSession* session = root->get_MissionSession();
        const game::MissionDefinition* mission = session->get_CurrentDefinition();
        ASSERT_NE(mission, nullptr);
        // The targets are gathered before the first hit, so a kill that changes the list of
        // instances can't disturb the loop over it.
        std::vector<game::AnimalActor*> targets;
        for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances())
            if (ref.get() != nullptr && !ref->get_IsDead() && ref->get_IsMissionTarget()) targets.push_back(ref.get());
        // With fewer live targets than the mission requires, the kills could not meet the goal,
        // and the wait for the results would fail later with a less clear cause.
        ASSERT_GE(static_cast<std::int32_t>(targets.size()), mission->GetRequiredTargetCount());
        for (game::AnimalActor* actor : targets) {
            auto record = std::make_shared<game::ActorHitRecord>(actor);
            record->info.score = 10;
            // One more than the remaining health, so the damage exceeds it whatever the animal has
            // left: 40 health gives 41 damage. The record's outcome, zero health and killed, is
            // filled in by hand to match.
            record->damageDealt = actor->get_Health() + 1.0f;
            record->healthAfter = 0.0f;
            record->killed = true;
            actor->TakeHit(record);
        }
    }

    // The return's reward summary, its pages collected one tap at a time;
    // the rewards it showed and the taps it took.
    void CollectTheRewardSummary(int& rewards, int& taps) {
        // Cleared before the first assertion, because a failing one returns early and the caller's
        // variables should hold defined values even then.
        rewards = 0;
        taps = 0;
        collected = 0;
        ASSERT_TRUE(StepUntil([] { return game::MissionRewardSequence::get_Exists(); }, 600))
            << "the game flow opens the reward summary\n" << log.Dump();
        ASSERT_TRUE(GameFlowScreen::get_Exists()) << "the summary opens over the game flow, not in its place";
        game::MissionRewardSequence* summary = game::MissionRewardSequence::get_Instance();
        // A summary can also finish without having any rewards, so either state ends the wait.
        ASSERT_TRUE(StepUntil([&] { return summary->get_Total() > 0 || summary->get_Finished(); }, 600));
        rewards = summary->get_Total();
        // Eight taps at most, so a summary that never finishes can't loop forever. The get_Exists
        // test comes before get_Finished because the summary may close during the steps below,
        // after which its pointer must not be used. A summary that has already finished skips the
        // loop and leaves taps at 0.
        for (; taps < 8 && game::MissionRewardSequence::get_Exists() && !summary->get_Finished(); ++taps) {
            game::VromiButton* next = ButtonAt(*summary, "NextButton");
            ASSERT_NE(next, nullptr);
            Tap(*next);
            // A reward resting at the end of its flight waits for the player's tap.
            for (int f = 0; f < 180 && game::MissionRewardSequence::get_Exists() &&
                            !game::MissionRewardSequence::get_Instance()->get_Finished();
                 ++f) {
                // Searched anew in each of up to 180 steps, since flights end at different times.
                // An effect that is neither flying nor finished is one at rest.
                for (game::RewardFlyEffect* effect : engine::Object::FindObjectsOfType<game::RewardFlyEffect>())
                    if (!effect->get_IsFlying() && !effect->get_IsFinished())
                        if (auto* icon = effect->flyingObject->GetComponent<game::VromiButton>()) {
                            Tap(*icon);
                            // Counts taps, not distinct rewards: one that still rests on the next
                            // step is tapped and counted again. Callers ask for at least one.
                            ++collected;
                        }
                Step();
            }
        }
        ASSERT_TRUE(StepUntil([] { return !game::MissionRewardSequence::get_Exists(); }, 600))
            << "the summary closes once every reward has arrived\n" << log.Dump();
        // The dialog closes after the summary, unless a level-up view follows it.
        if (!levelGained) {
            EXPECT_TRUE(StepUntil([&] { return !root->IsDialogShown(); }, 60));
        }
    }

    // From the booted menu into a mission won by its kills; its results screen, null when it did not show.
    game::MissionResultsScreen* WinToResults() {
        // A function that returns a value can't use the ASSERT macros, so each helper's fatal
        // failure is looked up afterwards and turned into null.
        PlayIntoMission();
        if (HasFatalFailure()) return nullptr;
        RecordTheGoalsKills();
        if (HasFatalFailure()) return nullptr;
        EXPECT_TRUE(StepUntil([] { return game::MissionResultsScreen::get_Exists(); }, 900)) << log.Dump();
        return game::MissionResultsScreen::get_Exists() ? game::MissionResultsScreen::get_Instance() : nullptr;
    }

    // The won mission's road from the title: results, location progress, the
    // summary page by page, the completion notice, the idle menu.
    // afterEnd runs once the results show (the mission has ended and paid).
    void PlayTheWonRoad(const std::function<void()>& afterEnd = nullptr) {
        game::MissionResultsScreen* results = WinToResults();
        ASSERT_NE(results, nullptr);
        // Runs before the first tap on the results, so changes it makes to the profile are in
        // place before the summary opens.
        if (afterEnd) afterEnd();
        Tap(*ButtonAt(*results, "SkipButton"));
        game::VromiButton* resultsContinue = ButtonAt(*results, "ContinueButton");
        ASSERT_NE(resultsContinue, nullptr);
        // The button exists before it can be used, so the tap waits until it is both active in the
        // hierarchy and enabled.
        ASSERT_TRUE(StepUntil([&] { return resultsContinue->get_gameObject()->get_activeInHierarchy() &&
                                           !resultsContinue->get_Disabled(); }, 600));
        Tap(*resultsContinue);

        ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::LocationProgressScreen>() != nullptr; }))
            << log.Dump();
        auto* progress = engine::Object::FindObjectOfType<game::LocationProgressScreen>();
        ASSERT_TRUE(StepUntil([&] { return progress->isReady; }, 600));
        Tap(*ButtonAt(*progress, "ContinueButton"));

        int rewards = 0;
        int taps = 0;
        // Created just before the summary is collected, so toasts sent earlier on the road stay
        // out of the count.
        const ToastCounter toasts;
        CollectTheRewardSummary(rewards, taps);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GE(toasts.shown, 1) << "the won hunt's results show their headline as a toast";
        // Equal counts mean that no toast was still running when the collection returned.
        EXPECT_EQ(toasts.finished, toasts.shown) << "the summary closed under a running toast";
        EXPECT_GE(rewards, 1) << "the hunt's coins are on the summary";
        EXPECT_GE(taps, 1) << "after a won mission each page waits for the player";
        EXPECT_GE(collected, 1) << "its flown rewards wait to be collected";
        EXPECT_GT(game::UiFrame::get_Instance()->GetReceivedAmount("coins"), 0);
        if (levelGained) {
            // The view comes after the summary has closed, so it is awaited here and not inside
            // the collection.
            ASSERT_TRUE(StepUntil([] { return game::LevelUpRewardPanel::get_Exists(); }, 600))
                << "a gained level shows its view after the summary\n" << log.Dump();
            // The profile's level is the one the test's afterEnd callback set, so the frame must
            // already show the new level.
            EXPECT_EQ(game::UiFrame::get_Instance()->get_ShownLevel(), root->get_Profile()->get_Level());
        }
        // The won mission's completion notice, closed by the player.
        GameFlowScreen* flow = GameFlowScreen::get_Instance();
        // The notice panel belongs to the flow and is switched on and off, so its active state is
        // awaited, not its existence.
        ASSERT_TRUE(StepUntil([&] { return flow->noticePanel->get_activeSelf(); }, 600)) << log.Dump();
        EXPECT_FALSE(flow->get_IsIdle()) << "the notice holds the menu entry";
        Tap(*ButtonAt(*flow->noticePanel->get_transform(), "CloseButton"));
        ExpectIdleGameFlow();
    }

    // Set by a test before PlayTheWonRoad. It drops the check that the dialog closes right after
    // the summary and adds the wait for the level-up view.
    bool levelGained = false;
    int collected = 0;  // resting rewards tapped

    // The game flow in the menu, taking the player's choices again.
    void ExpectIdleGameFlow() {
        // get_Exists is asked first in every step, so the instance is read only while there is
        // one.
        ASSERT_TRUE(StepUntil([] { return GameFlowScreen::get_Exists() && GameFlowScreen::get_Instance()->get_IsIdle(); },
                              900))
            << log.Dump();
        GameFlowScreen* flow = GameFlowScreen::get_Instance();
        EXPECT_TRUE(flow->get_IsReady());
        EXPECT_TRUE(flow->get_ReturnFinished());
        // A static flag, so it doesn't go away with a screen and has to be cleared by the return
        // itself.
        EXPECT_FALSE(GameFlowScreen::ReturningFromMission);
        EXPECT_FALSE(flow->get_IsInputBlocked());
        EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMenu);
        EXPECT_EQ(root->get_Shooter(), nullptr);
        // Looks at the log as a whole, so an error logged on an earlier screen fails the test here
        // too.
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    }
};

TEST_F(MissionReturnRoadTest, AWonMissionGoesThroughResultsProgressAndSummaryBackToTheIdleGameFlow) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    // A player who already holds coins (a currency never held has no start value to count from).
    root->get_Profile()->get_Wallet().AddWithReason("coins", 10, 0, 0);
    PlayTheWonRoad();
}

TEST_F(MissionReturnRoadTest, AWonMissionThatGainsALevelShowsTheLevelUpOnTheWayBack) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    root->get_Profile()->get_Wallet().AddWithReason("coins", 10, 0, 0);
    // The starting values are set before the mission. The callback overwrites them once the
    // results show, giving a rise of one level and 140 experience (120 to 260) whatever the hunt
    // itself paid.
    root->get_Profile()->set_Level(1);
    root->get_Profile()->set_Experience(120);
    levelGained = true;
    PlayTheWonRoad([this] {
        // The mission's experience took the player a level up.
        root->get_Profile()->set_Experience(260);
        root->get_Profile()->set_Level(2);
    });
    // The road has already seen the level-up view, so nothing may be left pending that would show
    // it a second time.
    EXPECT_FALSE(GameFlowScreen::get_Instance()->get_LevelUpPending());
    EXPECT_FALSE(game::LevelUpRewardPanel::get_Exists()) << "the view closed with the dialog";
}

TEST_F(MissionReturnRoadTest, AMessageToastOutlastingTheRewardFlightsHoldsTheSummaryUntilItRunsOut) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    root->get_Profile()->get_Wallet().AddWithReason("coins", 10, 0, 0);
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/RewardToast");
    ASSERT_NE(prefab, nullptr);
    game::NotificationToast* toast = prefab->GetComponent<game::NotificationToast>();
    ASSERT_NE(toast, nullptr);
    // The lifetime is changed on the loaded prefab itself, which later tests may load as well. The
    // destructor puts the old value back on every way out, including an early return from a failed
    // assertion. The old value is read when restore is built, so that has to happen before the new
    // one is assigned.
    struct Restore {
        game::NotificationToast* toast;
        float lifetime;
        ~Restore() { toast->lifetime = lifetime; }
    } restore{toast, toast->lifetime};
    toast->lifetime = 4.0f;  // the coins land long before
    // The proof lies in the road's own toast check: as many toasts finished as were shown by the
    // time the summary is gone.
    PlayTheWonRoad();
}

TEST_F(MissionReturnRoadTest, ALostMissionGoesThroughTheEndScreenAndSummaryBackToTheIdleGameFlow) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    // No kills are recorded this time, so the mission has to end by itself. That is why the wait
    // below allows 60 * 240 = 14400 steps, against 900 for a won mission's results.
    PlayIntoMission();
    ASSERT_FALSE(HasFatalFailure());
    // The mission is lost: no target is left to shoot (or, with targets, its clock runs out).
    ASSERT_TRUE(StepUntil([] { return game::MissionFailScreen::get_Exists(); }, 60 * 240)) << log.Dump();
    game::MissionFailScreen* end = game::MissionFailScreen::get_Instance();
    game::VromiButton* back = ButtonAt(*end, "BackButton");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(StepUntil([&] { return back->get_gameObject()->get_activeInHierarchy() && !back->get_Disabled(); }, 600));
    Tap(*back);

    int rewards = 0;
    int taps = 0;
    CollectTheRewardSummary(rewards, taps);
    ASSERT_FALSE(HasFatalFailure());
    // No tap means the summary was finished or gone before the page loop began.
    EXPECT_EQ(taps, 0) << "after a lost mission the pages play by themselves";
    EXPECT_FALSE(GameFlowScreen::get_Instance()->noticePanel->get_activeSelf()) << "a lost mission has no notice";
    ExpectIdleGameFlow();
}

// The store's shown rows of one kind, found by what they show.
template <class Row, class Match>
Row* FindStoreRow(const Match& match) {
    // Rows that are inactive in the hierarchy are passed over, so a hidden list can't supply the
    // match. Null means no match yet, which lets callers repeat the search on every step.
    for (Row* row : engine::Object::FindObjectsOfType<Row>())
        if (row->get_gameObject()->get_activeInHierarchy() && match(row->get_Data())) return row;
    return nullptr;
}

TEST_F(MissionReturnRoadTest, TheResultsStoreButtonLeadsThroughTheFeaturedGroupToABundleBoughtWithCoins) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    game::CurrencyWallet& wallet = root->get_Profile()->get_Wallet();
    // More than the kit's price of 300, so the purchase doesn't depend on what the hunt pays.
    wallet.AddWithReason("coins", 1000, 0, 0);
    game::MissionResultsScreen* results = WinToResults();
    ASSERT_NE(results, nullptr);
    Tap(*ButtonAt(*results, "SkipButton"));
    game::VromiButton* store = ButtonAt(*results, "StoreButton");
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(StepUntil([&] { return store->get_gameObject()->get_activeInHierarchy() && !store->get_Disabled(); }));
    Tap(*store);

    using game::StoreActionHandler;
    ASSERT_TRUE(StepUntil([] { return StoreActionHandler::get_Exists(); })) << log.Dump();
    EXPECT_EQ(StoreActionHandler::get_Instance()->get_LinkData()->get_GroupKey(),
              StoreActionHandler::FeaturedListingGroupKey);
    game::BankListItem* group = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // Searched again on each step until the row turns up. A row may have no play-time listing,
        // so that is checked before its id is read.
        group = FindStoreRow<game::BankListItem>([](const game::ListingGroupData& row) {
            return row.get_PlayTimeListing() != nullptr && row.get_PlayTimeListing()->get_Id() == "store_bundles";
        });
        return group != nullptr;
    })) << "the featured group shows the bundles' group row\n" << log.Dump();
    EXPECT_EQ(group->get_Data().titleText->get_Text(), "Bundles");
    Tap(*group->get_Data().openButton);

    // Tapping the row leads to the store again with a different group key, so the key is what
    // tells the two apart.
    ASSERT_TRUE(StepUntil([] {
        return StoreActionHandler::get_Exists() &&
               StoreActionHandler::get_Instance()->get_LinkData()->get_GroupKey() == "store_bundles";
    })) << log.Dump();
    game::StoreItemDefinition* kit = game::GameDatabase::get_Instance().GetStoreItem("bundle_field_kit");
    ASSERT_NE(kit, nullptr);
    game::CurrencyListItem* row = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // Compared by the address of the definition, so the row must refer to the very object the
        // database returned.
        row = FindStoreRow<game::CurrencyListItem>([kit](const game::StoreItemRowData& data) { return data.get_Item() == kit; });
        return row != nullptr;
    })) << "the group lists its bundles\n" << log.Dump();
    EXPECT_EQ(row->get_Data().nameText->get_Text(), "Field Kit");
    Tap(*row->get_Data().buyButton);

    ASSERT_TRUE(StepUntil([kit] { return game::BundleScreen::get_Exists() && game::BundleScreen::get_Instance()->get_Item() == kit; }))
        << "the row opens the bundle it shows\n" << log.Dump();
    Step();
    // Read just before buying, so coins from the hunt and the starting grant are already in it. A
    // balance of 1300 would have to end at 1300 - 300 + 500 = 1500.
    const std::int64_t coins = wallet.GetBalance("coins");
    Tap(*ButtonAt(*game::BundleScreen::get_Instance(), "BuyButton"));
    ASSERT_TRUE(StepUntil([] { return game::PopupStack::get_Instance().get_IsShowing(); })) << log.Dump();
    // Answers the purchase popup in the player's place; the bundle screen is then expected to
    // close by itself.
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_TRUE(StepUntil([] { return !game::BundleScreen::get_Exists(); })) << log.Dump();
    EXPECT_EQ(wallet.GetBalance("coins"), coins - 300 + 500) << "the kit's price paid, its coins granted";
    EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("bundle_field_kit"), 1);
    EXPECT_TRUE(root->get_Profile()->get_OwnedWeapons().Contains("rifle_hunter"));
    ASSERT_TRUE(StoreActionHandler::get_Exists()) << "the store stays under the closed bundle";
    Tap(*ButtonAt(*StoreActionHandler::get_Instance(), "BackButton"));
    // Both conditions have to hold in the same step: the store gone and the title there.
    EXPECT_TRUE(StepUntil([] {
        return !StoreActionHandler::get_Exists() && engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr;
    })) << "the store's back button returns to the title";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

/*
 * Drives a booted root through whole missions: entry, hits, end, payment, save and the return to
 * the menu. A test usually calls Enter and then EndAs, which fixes the outcome in the session
 * before the root's EndMission settles it; without the session's end the root judges the mission
 * itself. Payments go to the profile's wallet and are also posted to a process-wide action router,
 * where several tests watch their order. Destroyed objects and end views need steps of the engine
 * before their effect can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMarker.h"
#include "actors/AnimalActor.h"
#include "app/TimeScaleController.h"
#include "app/AppRoot.h"
#include "analytics/InterstitialAdController.h"
#include "analytics/AnalyticsEventSender.h"
#include "app/MissionRootFixture.h"
#include "common/AnalyticsSpool.h"
#include "core/Singleton.h"
#include "common/ManualTrustedClock.h"
#include "core/TutorialDirector.h"
#include "core/TutorialSettings.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/GameState.h"
#include "platform/InterstitialAdClient.h"
#include "platform/KontagentClient.h"
#include "missions/LocationStateTable.h"
#include "missions/MissionKindListener.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/OverviewCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/TargetViewCamera.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "profile/CurrencyWallet.h"
#include "profile/PersistentActorValues.h"
#include "profile/ScheduledEventProgress.h"
#include "profile/PlayerProfile.h"
#include "missions/PlayerActionRules.h"
#include "screens/GameFlowScreen.h"
#include "services/PlayerActionRouter.h"
#include "screens/ListModel.h"
#include "screens/MissionHudController.h"
#include "screens/ShotDistanceMarker.h"
#include "storage/EncryptedSaveStore.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/AimController.h"
#include "weapons/EffectPool.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AppRoot;
using game::MissionProgress;

// A booted root in the menu with a profile, a database of a few missions and a shooter.
class AppRootMissionTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        // Loaded before the boot, so the root comes up with the missions and currencies in place.
        LoadDatabase(Tables());
        BootRoot();
    }

    // Returned by value, so a test can add tables or rows and load the database again; one test
    // adds to the animals by index 2, so the order of the tables matters. The numbers feed the
    // reward tests: a lost mission worth 100 coins pays 100 x 0.25 = 25, and a deer killed for 20
    // points pays 20 x 1.5 = 30 gold.
    static std::vector<Table> Tables() {
        return {{"Missions",
                       "MissionDefinition",
                       // m_action and m_plain ask for two deer: a test ends them as it chooses
                       {{{"id", "m_action"}, {"kind", "7"}, {"reward", "100"}, {"rewardCurrencyId", "coins"},
                         {"targetId", "deer"}, {"targetCount", "2"}},
                        {{"id", "m_counted"}, {"kind", "12"}, {"reward", "60"}, {"rewardCurrencyId", "coins"}},
                        {{"id", "m_night"}, {"kind", "8"}, {"ambienceName", "night"}},
                        {{"id", "m_tally"}, {"kind", "1"}, {"targetId", "deer"}, {"targetCount", "2"}, {"countsCompletion", "true"}},
                        {{"id", "m_plain"},
                         {"kind", "1"},
                         {"reward", "100"},
                         {"rewardCurrencyId", "coins"},
                         {"storeItemId", "pack"},
                         {"successReward", "40"},
                         {"targetId", "deer"},
                         {"targetCount", "2"}},
                        // objective code 3 asks for category 3 (slot 1), code 4 for category 2 (slot 2)
                        {{"id", "m_slot1"}, {"objectiveCode1", "3"}, {"objectiveMode1", "2"}},
                        {{"id", "m_slot2"}, {"objectiveCode1", "4"}, {"objectiveMode1", "2"}}}},
                      {"Items", "ItemDefinition", {{{"id", "coins"}, {"partialRewardFraction", "0.25"}}}},
                      {"Animals",
                       "AnimalDefinition",
                       {{{"id", "deer"}, {"kind", "1"}, {"health", "90"}, {"sizeValue", "1"}, {"killValue", "5"}}}},
                      {"StoreItems", "StoreItemDefinition", {{{"id", "pack"}}}},
                      // m_plain is listed with spaces around it; m_plain_extra only begins with it
                      {"PlacementListings",
                       "PlacementListingRecord",
                       {{{"key", "first_hunt"}, {"placementNames", "m_counted, m_plain ,m_tally"}},
                        {{"key", "later_hunt"}, {"placementNames", "m_plain"}},
                        {{"key", "night_hunt"}, {"placementNames", "m_nightfall"}}}},
                      {"PlayerLevels",
                       "PlayerLevelDefinition",
                       {{{"id", "2"}, {"level", "2"}, {"requiredExperience", "1000"}}}},
                      {"MissionRewardSettings",
                       "MissionRewardSettings",
                       {{{"rewardItemId", "gold"}, {"smallTargetFactor", "1.5"}}},
                       false}};
    }

    // A shooter without weapons is enough for an entry to be accepted. The root holds it from here
    // on, and an entry without any shooter is refused.
    game::PlayerShooter* MakeShooter() {
        engine::GameObject* object = engine::GameObject::Create("Shooter");
        auto* shooter = object->AddComponent<game::PlayerShooter>();
        shooter->Setup({});
        root->set_Shooter(shooter);
        return shooter;
    }

    // A shooter with a class-1 gun (slot 0) paying 4 gold and a class-3 gun (slot 1) paying 2 gems.
    game::PlayerShooter* MakeArmedShooter() {
        std::vector<game::RangedWeapon*> guns;
        for (const auto& [weaponClass, payout] :
             std::vector<std::pair<int, game::ItemAmount>>{{1, {"gold", 4}}, {3, {"gems", 2}}}) {
            auto definition = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
            definition->set_Id("gun" + std::to_string(weaponClass));
            definition->set_Class(weaponClass);
            definition->set_MissionPayout(payout);
            // The gun gets a plain pointer to the record, so the record is stored where it lives
            // as long as the fixture.
            records.push_back(std::make_unique<game::WeaponRecord>(definition));
            auto* gun = engine::GameObject::Create(definition->get_Id())->AddComponent<game::RangedWeapon>();
            gun->Initialize(records.back().get(), nullptr);
            guns.push_back(gun);
        }
        engine::GameObject* object = engine::GameObject::Create("Shooter");
        auto* shooter = object->AddComponent<game::PlayerShooter>();
        shooter->Setup(guns);
        root->set_Shooter(shooter);
        return shooter;
    }
    // Holds unique pointers, so the records stay at the addresses already given to guns when the
    // vector grows.
    std::vector<std::unique_ptr<game::WeaponRecord>> records;

    // The id has to be set first, because the root takes the mission from the session. A refused
    // entry does not throw, so tests that depend on the entry check the mode afterwards.
    void Enter(const std::string& missionId) {
        root->get_MissionSession()->set_CurrentMissionId(missionId);
        root->EnterMission(false);
    }
    // The mission's own end with that outcome, then the root's.
    void EndAs(bool success) {
        // Fixes the outcome and its reason before the root acts. Without this call the root would
        // decide between win and loss from the recorded kills alone.
        root->get_MissionSession()->EndMission(success, true, false,
                                               success ? MissionProgress::kReasonNone : MissionProgress::kReasonGoalMissed,
                                               0.0f);
        root->EndMission();
    }

    void TearDown() override {
        // The handler set by RecordActions captures this fixture, so it is taken out before
        // anything else is torn down.
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        MissionRootFixture::TearDown();
    }

    // The overview camera, the target view camera and the rig: the end views can play.
    static void MakeViewCameras() {
        // Without these objects the root has no end view to play and finishes a completed mission
        // within the call. A test chooses between the two paths by making the cameras or leaving
        // them out.
        for (const char* name : {"Overview", "TargetView", "Rig"}) {
            engine::GameObject* object = engine::GameObject::Create(name);
            object->AddComponent<engine::Camera>();
            if (std::string(name) == "Overview") object->AddComponent<game::OverviewCamera>();
            if (std::string(name) == "TargetView") object->AddComponent<game::TargetViewCamera>();
            if (std::string(name) == "Rig") object->AddComponent<game::ShooterRig>();
        }
    }

    // Records the UI actions that no screen takes.
    void RecordActions() {
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                // Keeps only the name, in the order of arrival; the sender and the argument are
                // dropped.
                actions.push_back(action);
                return true;
            });
    }

    std::vector<std::string> actions;

    // Asks the root each time, so the balance is that of whichever profile the root holds at that
    // moment.
    [[nodiscard]] std::int64_t Coins() const { return root->get_Profile()->get_Wallet().GetBalance("coins"); }
    [[nodiscard]] std::int64_t Gold() const { return root->get_Profile()->get_Wallet().GetBalance("gold"); }

    // A kill of the deer worth `points` and a hit that did not kill.
    void RecordHits(std::uint32_t points) {
        const game::AnimalDefinition* deer = game::GameDatabase::get_Instance().GetAnimal("deer");
        game::HitValue hit;
        // Both records carry the same points and differ only in the killed flag. The score counts
        // both, 20 + 20 = 40, while the kill reward and the kill total count one.
        hit.score = points;
        MissionProgress* progress = root->get_MissionSession()->get_Progress();
        progress->AddKillRecord(game::TargetHitRecord(1, deer, 0, hit, true));
        progress->AddKillRecord(game::TargetHitRecord(2, deer, 0, hit, false));
    }
};

TEST_F(AppRootMissionTest, EntryRunsTheMissionAndTheEndReturnsToTheMenu) {
    MakeShooter();
    Enter("m_plain");
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMission);
    EXPECT_TRUE(root->get_EnteredBefore());
    game::MissionSession* session = root->get_MissionSession();
    ASSERT_NE(session->get_Progress(), nullptr);
    EXPECT_TRUE(session->get_IsMissionSetUp());
    // The session's end alone does not leave the mission; the mode changes only with the root's
    // end below.
    session->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    root->EndMission();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_FALSE(session->get_IsMissionSetUp());
    // The set-up is gone while the result is still pending, so the outcome can be read after the
    // return to the menu.
    EXPECT_TRUE(session->get_IsResultPending());
    EXPECT_EQ(Coins(), 100);
}

TEST_F(AppRootMissionTest, EntryZeroesTheShotCountersAndTheSpentTotalsOfTheConsumables) {
    std::vector<Table> tables = Tables();
    // Each added table names a wallet item, shots and aims. The entry clears the spent totals of
    // the items named this way, which is why the five spent coins below stay.
    tables.push_back({"ConsumableShot", "ConsumableData", {{{"id", "shot"}, {"walletItemId", "shots"}}}, false});
    tables.push_back({"ConsumableAim", "ConsumableData", {{{"id", "aim"}, {"walletItemId", "aims"}}}, false});
    LoadDatabase(tables);
    game::PlayerProfile* profile = root->get_Profile();
    game::CurrencyWallet& wallet = profile->get_Wallet();
    wallet.RecordSpent("shots", 3);
    wallet.RecordSpent("aims", 2);
    wallet.RecordSpent("coins", 5);
    // Counts left from an earlier mission; if the entry kept them, the new mission's shots and
    // hits would be added on top.
    profile->set_ShotsFirstSlot(4);
    profile->set_HitsOtherSlots(2);
    MakeShooter();
    Enter("m_plain");
    // A refused entry must not be taken for one that failed to clear the counts, so the mode is
    // checked first.
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission);
    EXPECT_EQ(wallet.GetTotalSpent("shots"), 0);
    EXPECT_EQ(wallet.GetTotalSpent("aims"), 0);
    EXPECT_EQ(wallet.GetTotalSpent("coins"), 5);  // not a consumable
    EXPECT_EQ(profile->get_ShotsFirstSlot(), 0);
    EXPECT_EQ(profile->get_HitsOtherSlots(), 0);
}

TEST_F(AppRootMissionTest, EntryZeroesTheProfilesMissionTime) {
    game::PlayerProfile* profile = root->get_Profile();
    // A time left from an earlier mission. The entry has to put it back to exactly zero, not
    // merely stop it.
    profile->set_MissionTimeSeconds(42.5f);
    MakeShooter();
    Enter("m_plain");
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission);
    EXPECT_EQ(profile->get_MissionTimeSeconds(), 0.0f);
}

// Every earning and every accepted spend is posted, with the profile.
TEST_F(AppRootMissionTest, TheWalletPostsEveryEarningAndEveryAcceptedSpend) {
    static std::vector<std::string>* posted = nullptr;  // the router keeps its handlers for the process
    // A static local is initialised once, so running the test again in the same process does not
    // add a second handler and double the lines.
    static const bool registered = [] {
        game::PlayerActionRouter::get_Instance().AddHandler(
            {4, 5}, [](const game::IPlayerAction& action, const std::any& argument) {
                if (posted == nullptr) return;
                std::string line = std::to_string(action.GetKind()) + ":" + std::to_string(action.GetAmount());
                if (const auto* earned = dynamic_cast<const game::CurrencyEarnedRuleContext*>(&action))
                    line += ":" + earned->currencyId + ":" + std::to_string(earned->reason);
                if (const auto* spent = dynamic_cast<const game::CurrencySpentRuleContext*>(&action))
                    line += ":" + spent->currencyId;
                // The pointer form of any_cast gives null for an argument of another type instead
                // of throwing, so a post without a profile is written down as none.
                const auto* const* profile = std::any_cast<game::PlayerProfile*>(&argument);
                line += profile != nullptr && *profile == game::PlayerProfile::get_Instance() ? ":profile" : ":none";
                posted->push_back(line);
            });
        return true;
    }();
    (void)registered;
    std::vector<std::string> lines;
    posted = &lines;
    game::CurrencyWallet& wallet = root->get_Profile()->get_Wallet();
    // Leaves 12 coins, the balance that the spends of 13 and 12 below are measured against.
    wallet.Add("coins", 12, 5, 5, 0);            // the unreported reason is still posted
    wallet.Add("", 10, 12, 12, 0);               // so is an empty id
    wallet.Add("coins", 0, 12, 12, 0);           // nothing below 1
    // 3000000000 is above 2147483647, the largest 32-bit signed value, so the posted amount stops
    // at that maximum instead of turning negative.
    wallet.Add("gems", 3000000000LL, 8, 8, 0);   // posted as the 32-bit maximum
    // Spending nothing is accepted and posted with amount 0, unlike earning nothing, which is not
    // posted.
    EXPECT_TRUE(wallet.Spend("coins", 0));
    EXPECT_FALSE(wallet.Spend("coins", 13));     // refused: nothing
    EXPECT_TRUE(wallet.Spend("coins", 12));
    // The handler stays registered after the test, so it must lose the pointer before lines is
    // destroyed; otherwise the next earning in another test would write into a dead vector.
    posted = nullptr;
    EXPECT_EQ(lines, (std::vector<std::string>{"4:12:coins:5:profile", "4:10::12:profile",
                                               "4:2147483647:gems:8:profile", "5:0:coins:profile",
                                               "5:12:coins:profile"}));
}

// The mission's kills, then the mission itself, are posted with the profile.
TEST_F(AppRootMissionTest, TheEndPostsEachKillOnceAndTheMissionWithTheProfile) {
    static std::vector<std::string>* posted = nullptr;  // the router keeps its handlers for the process
    static const bool registered = [] {
        game::PlayerActionRouter::get_Instance().AddHandler(
            {0, 2}, [](const game::IPlayerAction& action, const std::any& argument) {
                if (posted == nullptr) return;
                const auto* const* profile = std::any_cast<game::PlayerProfile*>(&argument);
                posted->push_back(std::to_string(action.GetKind()) +
                                  (profile != nullptr && *profile == game::PlayerProfile::get_Instance() &&
                                           *profile != nullptr
                                       ? ":profile"
                                       : ":none"));
            });
        return true;
    }();
    (void)registered;
    std::vector<std::string> lines;
    // Attached before the entry, so a kill or mission post made too early would also be in the
    // list.
    posted = &lines;
    MakeShooter();
    Enter("m_plain");
    RecordHits(20);  // one kill and one hit that did not kill
    EndAs(true);
    posted = nullptr;
    // Two hits were recorded but only one was a kill, so a single kind 0 comes first and the
    // finished mission, kind 2, follows. Each carries the current profile.
    EXPECT_EQ(lines, (std::vector<std::string>{"0:profile", "2:profile"}));
}

// What the kill and finished-mission listeners see when they are posted.
struct PostedEnd {
    std::int32_t kind = 0;
    std::int64_t gold = 0;
    std::int32_t killTotal = 0;
    bool succeeded = false;
    // Stays -1 for a post that is not a finished mission, which tells a kill apart from a mission
    // that ended with no target killed.
    std::int32_t targetsKilled = -1;
};
// Points at the list of the running test; null turns the handler off. It stands outside the tests
// because two of them share the one registered handler.
std::vector<PostedEnd>* postedEnds = nullptr;

// May be called by any number of tests: only the first call registers the handler, so a post is
// written down once.
void WatchEndPosts() {
    static const bool registered = [] {  // the router keeps its handlers for the process
        game::PlayerActionRouter::get_Instance().AddHandler({0, 2}, [](const game::IPlayerAction& action,
                                                                       const std::any&) {
            if (postedEnds == nullptr) return;
            game::PlayerProfile* profile = game::PlayerProfile::get_Instance();
            // The values are taken while the post is being handled. Read after the end, they could
            // no longer show what had been paid or counted at that moment.
            PostedEnd posted{action.GetKind(), profile->get_Wallet().GetBalance("gold"), profile->get_MissionTotalC()};
            if (const auto* mission = dynamic_cast<const game::MissionRuleContext*>(&action)) {
                posted.succeeded = mission->succeeded;
                posted.targetsKilled = mission->targetsKilled;
            }
            postedEnds->push_back(posted);
        });
        return true;
    }();
    (void)registered;
}

// The kills go out once the rewards are paid and before the kill total is
// counted, then the mission; the mission's own end posts nothing.
TEST_F(AppRootMissionTest, TheKillsAndTheMissionArePostedAfterTheRewardsAndBeforeTheKillTotal) {
    std::vector<Table> tables = Tables();
    // Index 2 is the animals table. The fox has no kill value and is not the target of m_plain.
    tables[2].rows.push_back({{"id", "fox"}, {"kind", "1"}, {"health", "20"}, {"sizeValue", "1"}});
    LoadDatabase(tables);
    WatchEndPosts();
    std::vector<PostedEnd> posts;
    postedEnds = &posts;
    MakeShooter();
    Enter("m_plain");
    RecordHits(20);  // one deer killed, one only hit
    // a kill that is no target of the mission counts for the finished mission too
    game::HitValue hit;
    root->get_MissionSession()->get_Progress()->AddKillRecord(
        game::TargetHitRecord(3, game::GameDatabase::get_Instance().GetAnimal("fox"), 0, hit, true));
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    EXPECT_TRUE(posts.empty()) << "nothing before the root ends the mission";
    root->EndMission();
    root->EndMission();  // in the menu: nothing more
    postedEnds = nullptr;
    // One deer, one fox and the mission. The hit that did not kill, the session's own end and the
    // second root end add nothing.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_GT(Gold(), 0);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(posts[i].kind, 0);
        EXPECT_EQ(posts[i].gold, Gold()) << "the kill rewards are paid first";
        // All kills are posted before the total grows, so the second kill still sees 0 and not 1.
        EXPECT_EQ(posts[i].killTotal, 0) << "the kill total is counted after";
    }
    EXPECT_EQ(posts[2].kind, 2);
    EXPECT_TRUE(posts[2].succeeded);
    EXPECT_EQ(posts[2].targetsKilled, 2);
    EXPECT_EQ(root->get_Profile()->get_MissionTotalC(), 2);
}

// A mission left without its own end is posted as not succeeded when the root ends it.
TEST_F(AppRootMissionTest, AnAbandonedMissionIsPostedOnceAsNotSucceeded) {
    WatchEndPosts();
    std::vector<PostedEnd> posts;
    postedEnds = &posts;
    MakeShooter();
    Enter("m_plain");
    // The mission is only marked as failed and the session's end is not called, so the post has to
    // come from the root's end.
    root->get_MissionSession()->get_Progress()->MarkFailed();
    root->EndMission();
    // By now the root is in the menu, so this call posts nothing.
    root->EndMission();
    postedEnds = nullptr;
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, 2);
    EXPECT_FALSE(posts[0].succeeded);
    EXPECT_EQ(posts[0].targetsKilled, 0);
}

TEST_F(AppRootMissionTest, TheRootsDebugButtonsClearTheEventProgressAndTheActorValuesOfItsProfile) {
    game::PlayerProfile* profile = root->get_Profile();
    // Both stores get an entry first; otherwise the checks could not tell a working button from
    // one that does nothing.
    profile->get_ScheduledEventProgress().AddPoints("spring_hunt", 3);
    profile->get_ActorValues().SetValue("variant", 2);
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    // Looks a button up by name and presses it. False means that the page has no such button, so
    // the assertion on the call fails instead of the test going on without a press.
    const auto fire = [&page](const char* name) {
        for (int i = 0; i < page.get_Count(); ++i)
            if (auto* button = dynamic_cast<game::DebugOptionButton*>(&page.GetOption(i));
                button != nullptr && button->get_Name() == name) {
                button->Fire();
                return true;
            }
        return false;
    };
    ASSERT_EQ(profile->get_ScheduledEventProgress().get_Count(), 1u);
    ASSERT_TRUE(fire(game::ScheduledEventProgress::kDebugClearButton));
    EXPECT_EQ(profile->get_ScheduledEventProgress().get_Count(), 0u);
    ASSERT_TRUE(fire(game::PersistentActorValues::kDebugClearButton));
    EXPECT_FALSE(profile->get_ActorValues().Contains("variant"));
}

TEST_F(AppRootMissionTest, TheEndDestroysThePooledImpactEffects) {
    MakeShooter();
    auto* pool = engine::GameObject::Create("Effects")->AddComponent<game::EffectPool>();
    engine::GameObject* puff = engine::GameObject::Create("Puff");
    Enter("m_plain");
    // A Ref reads as null once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> playing(pool->Spawn(puff));
    engine::Ref<engine::GameObject> resting(pool->Spawn(puff));
    // A released effect stays alive in the pool for the next use, so the end has to find the
    // resting effects as well as those in use.
    pool->Release(resting.get());
    ASSERT_NE(pool->FindEntry(puff), nullptr);
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    root->EndMission();
    // Objects to be destroyed go with the step, so the references are checked only after it.
    Step(1);
    EXPECT_EQ(playing.get(), nullptr) << "an effect still playing goes";
    EXPECT_EQ(resting.get(), nullptr) << "a hidden one too";
    EXPECT_EQ(pool->FindEntry(puff), nullptr) << "the prefab starts afresh next time";
}

TEST_F(AppRootMissionTest, TheEndReleasesTheGunsEffectPrefabs) {
    game::PlayerShooter* shooter = MakeArmedShooter();
    engine::GameObject* flash = engine::GameObject::Create("Flash");
    for (int slot = 0; slot < 2; ++slot) shooter->GetWeapon(slot)->set_EffectPrefab(3, flash);
    Enter("m_plain");
    // The prefab is still set after the entry, so the null found below comes from the end of the
    // mission.
    ASSERT_EQ(shooter->GetWeapon(0)->get_EffectPrefab(3), flash);
    EndAs(true);
    for (int slot = 0; slot < 2; ++slot) EXPECT_EQ(shooter->GetWeapon(slot)->get_EffectPrefab(3), nullptr) << slot;
}

TEST_F(AppRootMissionTest, EntryIsRefusedWithoutAShooterOrWhileBooting) {
    Enter("m_plain");
    // Without a shooter the root stays in the menu and logs an error.
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "there is no shooter")) << log.Dump();
    MakeShooter();
    // A shooter is there now, so only the mode can be the cause of the second refusal.
    root->SetMode(AppRoot::kModeContentReady);
    Enter("m_plain");
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeContentReady);
    // A refused entry leaves no trace: the flag for an earlier entry stays false and the session
    // has no progress.
    EXPECT_FALSE(root->get_EnteredBefore());
    EXPECT_EQ(root->get_MissionSession()->get_Progress(), nullptr);
}

// The next full-screen ad is asked for first, before the entry checks its shooter and mode.
TEST_F(AppRootMissionTest, TheEntryAsksForTheNextAdBeforeItChecksTheShooter) {
    // Counts the calls whose text begins with the whole word Request and a space; the client's
    // other calls are passed over.
    const auto requests = [] {
        int count = 0;
        for (const std::string& call : platform::InterstitialAdClient::get_calls())
            if (call.starts_with("Request ")) ++count;
        return count;
    };
    game::InterstitialAdController::Reset();
    game::InterstitialAdController::Initialize();
    // Initialize may have made calls of its own, so the log is emptied and holds only what the
    // entry adds.
    platform::InterstitialAdClient::get_calls().clear();
    Enter("m_plain");
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMenu) << "refused: there is no shooter";
    EXPECT_EQ(requests(), 1);
    game::InterstitialAdController::Reset();
    platform::InterstitialAdClient::get_calls().clear();
}

TEST_F(AppRootMissionTest, TheEndTakesTheMissionsAdviceFromTheSharedListModel) {
    MakeShooter();
    Enter("m_plain");
    // The list model is shared and lasts beyond the mission, so a source left in it would still
    // offer the ended mission's definition.
    game::ListModel::get_Shared().set_Source(root->get_MissionSession()->get_CurrentDefinition());
    ASSERT_NE(game::ListModel::get_Shared().get_Source(), nullptr);
    EndAs(true);
    EXPECT_EQ(game::ListModel::get_Shared().get_Source(), nullptr);
}

TEST_F(AppRootMissionTest, EndingTwiceOrFromTheMenuGrantsNothingMore) {
    MakeShooter();
    const std::string path = game::EncryptedSaveStore::GetDefaultPath();
    // With the old save gone, a file found after the next call would prove that an end without a
    // mission saves.
    std::filesystem::remove(path);
    root->EndMission();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_FALSE(root->get_MissionSession()->get_IsResultPending());
    EXPECT_FALSE(std::filesystem::exists(path));
    Enter("m_plain");
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    root->EndMission();
    root->EndMission();
    // The first end pays the 100 coins; the second finds the root in the menu and pays nothing.
    EXPECT_EQ(Coins(), 100);
}

TEST_F(AppRootMissionTest, RewardsFollowTheResult) {
    MakeShooter();
    struct Case {
        const char* what;
        bool success;
        std::int64_t coins;  // the mission reward: all on success, the currency's share otherwise
        std::int64_t gold;   // kill reward 20 x 1.5, and the kill value 5 on success
        int storeItemGrants;
        int wins;
        std::int32_t experience;  // the success reward, on success only
    };
    const Case cases[] = {{"won", true, 100, 35, 1, 1, 40}, {"lost", false, 25, 30, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::PlayerProfile* profile = root->get_Profile();
        // Both cases use the same profile, so the balances and purchase counts are emptied to
        // compare them as plain values.
        profile->get_Wallet().ClearBalances();
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        // These totals cannot be cleared here and run on through both cases, so their growth is
        // compared instead.
        const std::int32_t winsBefore = profile->get_MissionTotalA();
        const std::int32_t killsBefore = profile->get_MissionTotalC();
        const std::int32_t experienceBefore = profile->get_Experience().get_Experience();
        const std::int32_t scoreBefore = profile->get_StatCounter();
        Enter("m_plain");
        RecordHits(20);
        EndAs(c.success);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("pack"), c.storeItemGrants);
        EXPECT_EQ(profile->get_MissionTotalA() - winsBefore, c.wins);
        EXPECT_EQ(profile->get_Experience().get_Experience() - experienceBefore, c.experience);
        // The two totals are equal after the win and still equal after the loss.
        EXPECT_EQ(profile->get_MissionTotalB(), profile->get_MissionTotalA());
        EXPECT_EQ(profile->get_MissionTotalC() - killsBefore, 1);  // the killed record only
        EXPECT_EQ(profile->get_StatCounter() - scoreBefore, 40);   // adds the points of every record
    }
}

// Each earning of the end goes out with the reason of the result: 9 for a won
// mission, 10 for a lost one, and 26 for the kill value, which only a win pays.
TEST_F(AppRootMissionTest, TheEndsEarningsCarryTheReasonOfTheResult) {
    static std::vector<std::string>* posted = nullptr;  // the router keeps its handlers for the process
    static const bool registered = [] {
        game::PlayerActionRouter::get_Instance().AddHandler({4}, [](const game::IPlayerAction& action,
                                                                   const std::any&) {
            const auto* earned = dynamic_cast<const game::CurrencyEarnedRuleContext*>(&action);
            if (posted == nullptr || earned == nullptr) return;
            posted->push_back(earned->currencyId + ":" + std::to_string(action.GetAmount()) + ":" +
                              std::to_string(earned->reason));
        });
        return true;
    }();
    (void)registered;
    MakeShooter();
    struct Case {
        const char* what;
        bool success;
        std::vector<std::string> earnings;  // id:amount:reason, in the order paid
    };
    // The lists are compared in order: the mission's coins first, then 20 x 1.5 = 30 gold for the
    // kill, and after a win the kill value of 5 with its own reason. The loss pays 100 x 0.25 = 25
    // coins and has no third entry.
    const Case cases[] = {{"won", true, {"coins:100:9", "gold:30:9", "gold:5:26"}},
                          {"lost", false, {"coins:25:10", "gold:30:10"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter("m_plain");
        RecordHits(20);
        std::vector<std::string> lines;
        // Attached only for the end, so an earning made by the entry cannot get into the list.
        posted = &lines;
        EndAs(c.success);
        posted = nullptr;
        EXPECT_EQ(lines, c.earnings);
    }
}

TEST_F(AppRootMissionTest, AWonMissionQueuesThePlacementOfTheFirstListingThatNamesIt) {
    MakeShooter();
    game::PlayerProfile* profile = root->get_Profile();
    Enter("m_plain");
    EndAs(false);
    EXPECT_TRUE(profile->get_PendingPlacements().empty()) << "a lost mission queues nothing";
    Enter("m_night");
    EndAs(true);
    EXPECT_TRUE(profile->get_PendingPlacements().empty()) << "m_night is only the start of a listed name";
    // Two listings name m_plain, first_hunt with spaces around it and later_hunt without. Names
    // are compared whole and without the spaces, and the earlier listing is taken.
    Enter("m_plain");
    EndAs(true);
    EXPECT_EQ(profile->get_PendingPlacements(), (std::vector<std::string>{"first_hunt"}));
    // m_tally stands in the same listing, so this win asks for first_hunt while it is still
    // pending.
    Enter("m_tally");
    EndAs(true);
    EXPECT_EQ(profile->get_PendingPlacements(), (std::vector<std::string>{"first_hunt"})) << "queued once";
    // A separate profile reads the save, so the check is about the stored queue and not about the
    // one in memory.
    game::PlayerProfile reread;
    reread.Load("");
    EXPECT_TRUE(reread.HasPendingPlacement("first_hunt")) << "the end's save holds it";
}

TEST_F(AppRootMissionTest, OnlyAWonMissionThatCountsItsCompletionsAddsToTheSavedCount) {
    MakeShooter();
    struct Case {
        const char* missionId;
        bool success;
        std::int32_t added;
    };
    // Only m_tally has countsCompletion set. Its two wins add 1 each, its loss adds nothing, and
    // neither does the win of m_plain, so the count grows by 2 over the four cases.
    const Case cases[] = {{"m_tally", true, 1}, {"m_tally", false, 0}, {"m_plain", true, 0}, {"m_tally", true, 1}};
    std::int32_t expected = root->get_Profile()->get_CountedCompletions();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missionId) + (c.success ? " won" : " lost"));
        Enter(c.missionId);
        EndAs(c.success);
        expected += c.added;
        EXPECT_EQ(root->get_Profile()->get_CountedCompletions(), expected);
        game::PlayerProfile reread;
        reread.Load("");
        EXPECT_EQ(reread.get_CountedCompletions(), expected);
    }
}

// The saved count of finished missions grows by one at every end, won, lost or
// abandoned, and not at an end called again or from the menu.
TEST_F(AppRootMissionTest, EveryMissionEndCountsOnceInTheSavedMissionsEnded) {
    MakeShooter();
    game::PlayerProfile* profile = root->get_Profile();
    const std::int32_t before = profile->get_MissionsEnded();
    root->EndMission();
    EXPECT_EQ(profile->get_MissionsEnded(), before) << "no mission ran";
    enum class End { Won, Lost, Abandoned };
    const End ends[] = {End::Won, End::Lost, End::Abandoned};
    std::int32_t expected = before;
    for (const End end : ends) {
        SCOPED_TRACE(static_cast<int>(end));
        Enter("m_plain");
        // The abandoned round skips the session's end, so the root's end is the one place where
        // all three rounds could be counted.
        if (end == End::Abandoned) {
            root->get_MissionSession()->get_Progress()->MarkFailed();
            root->EndMission();
        } else {
            EndAs(end == End::Won);
        }
        // The root is already in the menu here. The expected count grows by one per round although
        // the root's end is called twice.
        root->EndMission();
        ++expected;
        EXPECT_EQ(profile->get_MissionsEnded(), expected);
        game::PlayerProfile reread;
        reread.Load("");
        EXPECT_EQ(reread.get_MissionsEnded(), expected) << "the end's save holds it";
    }
}

TEST_F(AppRootMissionTest, AnAbandonedMissionPaysNoMissionReward) {
    MakeShooter();
    Enter("m_plain");
    RecordHits(20);
    root->get_MissionSession()->get_Progress()->MarkFailed();
    root->EndMission();
    // An abandoned mission gets not even the 25 coins that a lost one pays. The kill is paid as
    // usual: 20 x 1.5 = 30 gold.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Gold(), 30);
}

TEST_F(AppRootMissionTest, TheEndSavesTheProfileAtOnce) {
    MakeShooter();
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    const std::string path = game::EncryptedSaveStore::GetDefaultPath();
    std::filesystem::remove(path);
    // A save hold that throttles an ordinary save.
    root->get_Profile()->MarkSaveHold();
    // Shows that the hold is in force. The file found after the mission must therefore come from a
    // save that the end makes in spite of it.
    ASSERT_FALSE(root->get_Profile()->Save());
    Enter("m_plain");
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    root->EndMission();
    ASSERT_TRUE(std::filesystem::exists(path)) << log.Dump();
    game::PlayerProfile reread;
    reread.Load("");
    EXPECT_EQ(reread.get_Wallet().GetBalance("coins"), 100);
    EXPECT_EQ(reread.get_Experience().get_Experience(), 40);
    // 40 points of experience are short of the 1000 that level 2 requires.
    EXPECT_EQ(reread.get_Level(), 1);
}

TEST_F(AppRootMissionTest, ASuccessWithoutAnOverviewCameraStillEndsTheMission) {
    MakeShooter();
    Enter("m_plain");
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    // With no view to play there is nothing to wait for: the mission is ended and paid inside this
    // call, and no step is needed before the checks.
    root->CompleteMission();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(AppRootMissionTest, MusicFollowsTheMissionKind) {
    MakeShooter();
    struct Case {
        const char* mission;
        const char* event;  // empty: track 0
    };
    // m_action is of kind 7 and m_counted of kind 12, and each has a track of its own. m_plain is
    // of kind 1, for which the entry stops channel 0 instead of asking for a track.
    const Case cases[] = {
        {"m_action", AppRoot::kActionMusicName}, {"m_counted", AppRoot::kCountedMusicName}, {"m_plain", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Enter(c.mission);
        game::MusicManager* music = game::MusicManager::get_Instance();
        ASSERT_NE(music, nullptr);
        if (*c.event != '\0')
            EXPECT_EQ(music->get_LastRequestedPath(), game::ContentStore::MakePath(AppRoot::kMusicFolder, c.event));
        else
            EXPECT_EQ(music->get_LastStoppedChannel(), 0);
        // Back to the menu, because the next round has to enter its own mission. The outcome does
        // not matter for the music.
        root->EndMission();
    }
}

TEST_F(AppRootMissionTest, AnUnsavedProfileIsWrittenWhenTheApplicationPausesOrQuits) {
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    const std::string path = game::EncryptedSaveStore::GetDefaultPath();
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        // Removed in both rounds, so the file written by the pause cannot satisfy the check for
        // the quit.
        std::filesystem::remove(path);
        root->get_Profile()->MarkSaveHold();
        // Earning coins makes the profile dirty without saving it, and the hold above keeps an
        // ordinary save from doing so.
        root->get_Profile()->get_Wallet().AddWithReason("coins", 7, 3, 0);
        ASSERT_TRUE(root->get_Profile()->get_IsDirty());
        if (quit)
            root->OnApplicationQuit();
        else
            root->OnApplicationPause(true);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(root->get_Profile()->get_IsDirty());
    }
}

// Nothing marks the profile changed while a special mission charges; a pause or
// quit still writes that charge and the play time, and the next start reads them.
TEST_F(AppRootMissionTest, APauseOrQuitKeepsTheChargeAndPlayTimeSinceTheLastSave) {
    game::GameState& state = *root->get_GameState();
    const std::string path = game::EncryptedSaveStore::GetDefaultPath();
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        state.get_Table().GetOrCreate("forest").currentMissionId = "m_plain";
        // Forces a save in the next step, so the file holds the charge of this moment and the
        // profile is no longer dirty when the five seconds begin.
        root->get_Profile()->set_IsDirty(true);
        Step();  // the per-frame save
        ASSERT_FALSE(root->get_Profile()->get_IsDirty());
        const std::int32_t savedCharge = state.get_Table().GetOrCreate("forest").charge;
        StepSeconds(5.0f);
        const std::int32_t charge = state.get_Table().GetOrCreate("forest").charge;
        const float playTime = root->get_Profile()->get_PlayTimeSeconds();
        // Five seconds of play add at least 4 to the charge, yet the profile still counts as
        // unchanged. A pause that looked only at the dirty flag would lose the charge and the play
        // time.
        ASSERT_GE(charge, savedCharge + 4);
        ASSERT_FALSE(root->get_Profile()->get_IsDirty());
        if (quit)
            root->OnApplicationQuit();
        else
            root->OnApplicationPause(true);
        // Written once: a second pause with no play since finds nothing to write.
        ASSERT_TRUE(std::filesystem::exists(path));
        // The save is moved aside and not deleted, because the next start still has to read it. A
        // second write would create the file again at the old path.
        const std::string aside = path + ".aside";
        std::filesystem::rename(path, aside);
        root->OnApplicationPause(true);
        EXPECT_FALSE(std::filesystem::exists(path));
        std::filesystem::rename(aside, path);

        root->CreateProfile();  // the next start
        // The value has to be the one from just before the pause, not the smaller one of the
        // earlier per-frame save.
        EXPECT_EQ(state.get_Table().GetOrCreate("forest").charge, charge);
        EXPECT_FLOAT_EQ(root->get_Profile()->get_PlayTimeSeconds(), playTime);
    }
    // Takes the forest location and the save away, so that neither reaches another test.
    state.ClearSavedRecords();
    std::filesystem::remove(path);
}

// These missions lie at no location, so the session has none: the menu's refresh and a mission's set-up and
// end make no location state for it, and the save holds none.
TEST_F(AppRootMissionTest, ASessionWithoutALocationMakesNoLocationState) {
    game::GameState& state = *root->get_GameState();
    ASSERT_TRUE(root->get_MissionSession()->get_LocationSceneName().empty());
    root->SetMode(game::AppRoot::kModeMenu);
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("m_plain");
    ASSERT_NE(mission, nullptr);
    // These calls go straight to the game state, without the root. Neither may make an entry under
    // the empty scene name, which the two checks below look for in the table and in the list of
    // states.
    state.OnMissionSetUp(mission);
    state.OnMissionEnded(mission, true);
    EXPECT_EQ(state.get_Table().Find(""), nullptr);
    EXPECT_TRUE(state.GetStates().empty());
}

TEST_F(AppRootMissionTest, TheSecondEntryWithoutAWeaponLoadRebuildsTheShooter) {
    bool loaded = false;
    root->LoadPlayerWeapons([&loaded] { loaded = true; });
    // The load reports through its callback, possibly some frames later. The loop gives it at most
    // 10 frames, and the assertion after it stops the test if the callback has not come.
    for (int frame = 0; frame < 10 && !loaded; ++frame) Step();
    ASSERT_TRUE(loaded);
    game::PlayerShooter* built = root->get_Shooter();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->get_gameObject()->get_name(), AppRoot::kShooterObjectName);
    // Loading weapons does not count as an entry. The first entry therefore keeps the shooter just
    // built and sets the flag; the second finds it set, with no new load in between, and builds
    // another shooter.
    EXPECT_FALSE(root->get_EnteredBefore());
    Enter("m_plain");
    EXPECT_EQ(root->get_Shooter(), built);
    root->EndMission();
    Enter("m_plain");
    ASSERT_NE(root->get_Shooter(), nullptr);
    EXPECT_NE(root->get_Shooter(), built);
    // The rebuilt shooter has to carry the same object name as the loaded one.
    EXPECT_EQ(root->get_Shooter()->get_gameObject()->get_name(), AppRoot::kShooterObjectName);
    ASSERT_NE(root->get_Shooter()->get_AimController(), nullptr);
}

TEST_F(AppRootMissionTest, SavedAimAbilitiesComeBackOnlyWhenTheMissionIsContinued) {
    game::PlayerShooter* shooter = MakeShooter();
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "continued" : "new entry");
        // Abilities are bits: 2 and 8 are saved here. A continued mission gets 2 | 4 | 8 = 14, a
        // new entry gets 0.
        root->set_SavedAimAbilities(2 | 8);
        root->get_MissionSession()->set_IsContinuing(continued);
        Enter("m_plain");
        // Asked from the root after each entry, because a later entry can replace the shooter made
        // at the start.
        game::AimController* aim = root->get_Shooter()->get_AimController();
        ASSERT_NE(aim, nullptr);
        // 4 always comes back with a continued mission.
        EXPECT_EQ(aim->get_Abilities(), continued ? (2 | 4 | 8) : 0);
        // The entry uses up the saved bits and the continuing flag in both rounds, even when
        // nothing is brought back, so they cannot reach a later mission.
        EXPECT_EQ(root->get_SavedAimAbilities(), 0);
        EXPECT_FALSE(root->get_MissionSession()->get_IsContinuing());
        root->EndMission();
        // The end saves the abilities as they stand, ready for a continuation.
        EXPECT_EQ(root->get_SavedAimAbilities(), aim->get_Abilities());
        // Switched off bit by bit, so that no ability is left active for the next round.
        for (const std::int32_t bit : {2, 4, 8}) aim->DeactivateAbility(bit);
    }
    (void)shooter;
}

// The scope ability (16) lasts the HUD's scope time. A failed mission keeps what was left of
// that time with the ability; the continued mission's HUD runs it on, and no other entry
// brings either back.
class AppRootScopeTimerTest : public AppRootMissionTest {
protected:
    // Replaces nothing of the base set-up: once the root is booted, it is given a shooter with a
    // single scoped gun in slot 0.
    void SetUp() override {
        AppRootMissionTest::SetUp();
        auto definition = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
        definition->set_Id("scoped");
        definition->set_Class(1);
        definition->SetScope(1, false, 4.0f, 4.0f);
        records.push_back(std::make_unique<game::WeaponRecord>(definition));
        auto* gun = engine::GameObject::Create("scoped")->AddComponent<game::RangedWeapon>();
        gun->Initialize(records.back().get(), nullptr);
        auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        shooter->Setup({gun});
        root->set_Shooter(shooter);
    }
    // A new HUD takes over a kept timer when it is created, so a test calls this after the entry
    // that it wants to examine.
    static game::MissionHudController* MakeHud() {
        return engine::GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    }
    void DestroyHud() {
        game::MissionHudController::DestroyHud();
        // The HUD goes with the step, and the next MakeHud needs the old one to be gone.
        Step(1);
        ASSERT_FALSE(game::MissionHudController::get_Exists());
    }
    // A mission failed with 12 of the scope consumable's 30 s gone, then entered again.
    void FailWithTheScopeTimerRunningAndEnterAgain(bool continued) {
        Enter("m_plain");
        game::AimController* aim = root->get_Shooter()->get_AimController();
        ASSERT_NE(aim, nullptr);
        // The ability has to be active when the mission ends; a timer running without it is not
        // kept.
        aim->ActivateAbility(16);
        ASSERT_TRUE(aim->HasAbilities(16));
        game::MissionHudController* hud = MakeHud();
        hud->StartScopeTimer(30.0f);
        // Sets the elapsed time by hand instead of stepping for 12 seconds, which leaves 30 - 12 =
        // 18 seconds of the scope.
        hud->set_ScopeElapsed(12.0f);
        EndAs(false);
        ASSERT_TRUE(root->get_SavedScopeTimer().has_value());
        EXPECT_FLOAT_EQ(root->get_SavedScopeTimer()->limit, 30.0f);
        EXPECT_FLOAT_EQ(root->get_SavedScopeTimer()->elapsed, 12.0f);
        // With the old HUD gone, the values that a test reads later belong to a new one and cannot
        // be leftovers.
        DestroyHud();
        root->get_MissionSession()->set_IsContinuing(continued);
        Enter("m_plain");
        // Both kinds of entry take the timer away from the root. They differ only in whether the
        // next HUD receives it.
        EXPECT_FALSE(root->get_SavedScopeTimer().has_value());
    }
    void TearDown() override {
        game::MissionHudController::DestroyHud();
        Step(1);
        // Either pointer can be null, depending on how the test ended. The ability is switched off
        // while the root can still be asked for its shooter, so the base teardown comes last.
        if (game::PlayerShooter* shooter = root->get_Shooter())
            if (game::AimController* aim = shooter->get_AimController()) aim->DeactivateAbility(16);
        AppRootMissionTest::TearDown();
    }
};

TEST_F(AppRootScopeTimerTest, AContinuedMissionRunsTheScopeTimerOnWhereTheFailedOneLeftIt) {
    FailWithTheScopeTimerRunningAndEnterAgain(true);
    EXPECT_TRUE(root->get_Shooter()->get_AimController()->HasAbilities(16));
    game::MissionHudController* hud = MakeHud();
    EXPECT_FLOAT_EQ(hud->get_ScopeLimit(), 30.0f);
    EXPECT_FLOAT_EQ(hud->get_ScopeElapsed(), 12.0f);
    // Taken once: a later HUD of the same mission starts without it.
    DestroyHud();
    EXPECT_FLOAT_EQ(MakeHud()->get_ScopeLimit(), 0.0f);
}

TEST_F(AppRootScopeTimerTest, ANewEntryBringsBackNeitherTheScopeAbilityNorItsTimer) {
    FailWithTheScopeTimerRunningAndEnterAgain(false);
    EXPECT_FALSE(root->get_Shooter()->get_AimController()->HasAbilities(16));
    game::MissionHudController* hud = MakeHud();
    EXPECT_FLOAT_EQ(hud->get_ScopeLimit(), 0.0f);
    EXPECT_FLOAT_EQ(hud->get_ScopeElapsed(), 0.0f);
}

TEST_F(AppRootScopeTimerTest, AMissionEndedWithoutTheScopeAbilityKeepsNoTimer) {
    Enter("m_plain");
    game::MissionHudController* hud = MakeHud();
    // The ability is not activated in this test, so the end has a running timer and no scope for
    // it to belong to.
    hud->StartScopeTimer(30.0f);  // a timer left running without the ability
    EndAs(false);
    EXPECT_FALSE(root->get_SavedScopeTimer().has_value());
}

TEST_F(AppRootMissionTest, ResultMusicFollowsTheResultUnlessTheSuccessClipIsForced) {
    MakeShooter();
    struct Case {
        bool success;
        bool force;
        const char* clip;
    };
    // The failure clip is played only for a loss without the force flag; with the flag, the same
    // loss gets the success clip.
    const Case cases[] = {{true, false, AppRoot::kSuccessResultMusicName},
                          {false, false, AppRoot::kFailureResultMusicName},
                          {false, true, AppRoot::kSuccessResultMusicName}};
    for (const Case& c : cases) {
        Enter("m_plain");
        EndAs(c.success);
        root->PlayResultMusic(c.force);
        EXPECT_EQ(game::MusicManager::get_Instance()->get_LastRequestedPath(),
                  game::ContentStore::MakePath(AppRoot::kMusicFolder, c.clip));
    }
}

TEST_F(AppRootMissionTest, LeavingForTheMenuDestroysTheShooter) {
    // Taken before the reset, because the root forgets its shooter at once while the object itself
    // lasts until the next step.
    const engine::Ref<engine::GameObject> object = MakeShooter()->get_gameObject();
    root->ResetToMenu();
    EXPECT_EQ(root->get_Shooter(), nullptr);
    Step();
    EXPECT_EQ(object.get(), nullptr);
}

TEST_F(AppRootMissionTest, ASuccessTakesTheShotDistanceMarkerAway) {
    MakeShooter();
    Enter("m_plain");
    // Created after the entry, so it cannot be the entry that removes the marker.
    engine::GameObject::Create("Marker")->AddComponent<game::ShotDistanceMarker>();
    ASSERT_TRUE(game::ShotDistanceMarker::get_Exists());
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    root->CompleteMission();
    Step();
    EXPECT_FALSE(game::ShotDistanceMarker::get_Exists());
}

// While the kill view plays the mission is over: its actors' markers, with their
// kill indicators, are gone from the overlay before the view ends the mission.
TEST_F(AppRootMissionTest, ASuccessTakesTheActorsMarkersAwayBeforeTheKillViewEnds) {
    MakeShooter();
    MakeViewCameras();
    // The view flies back from afar: it takes its time.
    game::OverviewCamera::get_Instance()->get_transform()->set_position({0.0f, 5.0f, -20.0f});
    RecordActions();
    Enter("m_plain");
    auto* actor = engine::GameObject::Create("Deer")->AddComponent<game::AnimalActor>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->AddComponent<game::ActorMarker>()->killIndicator = engine::GameObject::Create("Kill");
    actor->AttachMarker(label);
    ASSERT_NE(actor->get_Marker(), nullptr);
    // The label is destroyed during the test, so it is watched through a Ref and not through the
    // plain pointer.
    const engine::Ref<engine::GameObject> shown(label);
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    root->CompleteMission();
    // The mode is checked before and after the step. As the mission is still on both times, the
    // markers are removed by the completion and not by the end of the mission.
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission) << "before step";
    Step();
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission);  // the view still plays
    EXPECT_EQ(shown.get(), nullptr);
    EXPECT_EQ(actor->get_Marker(), nullptr);
}

TEST_F(AppRootMissionTest, TheKillViewEndsTheMissionWhenItIsDone) {
    MakeShooter();
    MakeViewCameras();
    RecordActions();
    Enter("m_plain");
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    root->CompleteMission();
    // The call returns while the view is playing: the root is still in the mission and no screen
    // has been asked for.
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMission);
    EXPECT_TRUE(actions.empty());
    // Steps slightly past the view's length, so that its last frame is included.
    StepSeconds(game::MissionSceneDirector::kEndViewDuration + 0.1f);
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_EQ(Coins(), 100);
    // The mission's store item reports its grant first.
    EXPECT_EQ(actions,
              (std::vector<std::string>{game::StoreItemDefinition::kGrantedAction, AppRoot::kSuccessResultsAction}));
    // After the view the overview camera's object is active.
    EXPECT_TRUE(game::OverviewCamera::get_Instance()->get_gameObject()->get_activeSelf());
}

TEST_F(AppRootMissionTest, ASuccessWithoutAMissionIdEndsAtOnce) {
    MakeShooter();
    MakeViewCameras();
    RecordActions();
    // The cameras are there, so only the empty mission id can be what makes the end immediate.
    Enter("");
    root->CompleteMission();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_EQ(actions, std::vector<std::string>{AppRoot::kSuccessResultsAction});
}

TEST_F(AppRootMissionTest, TheFailureViewLeadsToTheResultsOrTheFailureScreen) {
    struct Case {
        const char* what;
        bool cameras;
        bool abandoned;
        const char* action;
    };
    // An abandoned mission goes straight to the game flow: the shooter is put back in menu state
    // there, as the end screens do when they are left.
    const Case cases[] = {{"lost, no view", false, false, AppRoot::kResultsAction},
                          {"abandoned, no view", false, true, game::GameFlowScreen::OpenAction},
                          {"lost, with the view", true, false, AppRoot::kResultsAction},
                          {"abandoned, with the view", true, true, game::GameFlowScreen::OpenAction}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An abandoned case leaves the root without a shooter, and the next entry would be
        // refused.
        if (root->get_Shooter() == nullptr) MakeShooter();
        // The cameras stay once they are made, so the two cases without a view have to come first
        // in the table.
        if (c.cameras && game::OverviewCamera::get_Instance() == nullptr) MakeViewCameras();
        RecordActions();
        actions.clear();
        Enter("m_plain");
        if (c.abandoned) root->get_MissionSession()->get_Progress()->MarkFailed();
        // The session's end is not called. No deer was killed and the mission asks for two, so the
        // root judges the unmarked cases as lost.
        root->EndMission();
        root->ShowFailureView();
        if (c.cameras) {
            // While the view plays, no screen has been asked for; without cameras the action is
            // there as soon as ShowFailureView returns.
            EXPECT_TRUE(actions.empty());
            StepSeconds(game::MissionSceneDirector::kEndViewDuration + 0.1f);
        }
        EXPECT_EQ(actions, std::vector<std::string>{c.action});
        EXPECT_EQ(root->get_Shooter() == nullptr, c.abandoned);
    }
}

// An abandoned mission leaves in menu state: time runs again at normal speed and pitch.
TEST_F(AppRootMissionTest, AnAbandonedMissionReturnsToTheMenuAtNormalSpeed) {
    MakeShooter();
    Enter("m_plain");
    game::TimeScaleController* controller = game::TimeScaleController::get_Instance();
    auto* source = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    source->set_pitch(0.4f);
    // Slow motion, a pause and a lowered pitch are all in force when the mission is abandoned, and
    // each of them has to be undone.
    controller->SetScale(1, 0.3f);
    controller->Pause();
    root->get_MissionSession()->get_Progress()->MarkFailed();
    root->EndMission();
    // There are no view cameras here, so this call goes straight on to the menu state and no step
    // is needed before the checks.
    root->ShowFailureView();
    EXPECT_EQ(root->get_Shooter(), nullptr);
    EXPECT_FALSE(controller->get_IsPaused());
    EXPECT_FLOAT_EQ(controller->get_Scale(), 1.0f);
    EXPECT_FLOAT_EQ(source->get_pitch(), 1.0f);
}

TEST_F(AppRootMissionTest, WeaponsPayOutOnlyForAWonMission) {
    game::PlayerShooter* shooter = MakeArmedShooter();
    ASSERT_NE(shooter->GetWeapon(0), nullptr);
    ASSERT_NE(shooter->GetWeapon(1), nullptr);
    for (const bool success : {false, true}) {
        SCOPED_TRACE(success ? "won" : "lost");
        root->get_Profile()->get_Wallet().ClearBalances();
        // No hit is recorded in this mission, so gold can come only from the first gun and gems
        // only from the second.
        Enter("m_action");
        EndAs(success);
        EXPECT_EQ(Gold(), success ? 4 : 0);
        EXPECT_EQ(root->get_Profile()->get_Wallet().GetBalance("gems"), success ? 2 : 0);
    }
}

// A won mission counts towards the post-mission offers and is reported to analytics
// before the equipped guns pay out (gems come only from the second gun's payout).
TEST_F(AppRootMissionTest, AWonMissionIsCountedAndReportedBeforeTheGunsPayOut) {
    struct Seen {
        std::int32_t offerCount = -1;
        std::size_t reported = 0;
    };
    static std::vector<Seen>* seen = nullptr;  // the router keeps its handlers for the process
    static const bool registered = [] {
        game::PlayerActionRouter::get_Instance().AddHandler({4}, [](const game::IPlayerAction& action,
                                                                    const std::any&) {
            const auto* earned = dynamic_cast<const game::CurrencyEarnedRuleContext*>(&action);
            if (seen == nullptr || earned == nullptr || earned->currencyId != "gems") return;
            // Reads the offer count and the number of success events at the moment of the gem
            // payout. Looking only after the end could not show which came first.
            seen->push_back({game::PlayerProfile::get_Instance()->get_OfferMissionCount(),
                             platform::KontagentClient::CustomEvents("MissionSucceeded").size()});
        });
        return true;
    }();
    (void)registered;
    ResetAnalyticsServices();
    // Started after the services are reset, so the event count seen at the payout belongs to this
    // mission alone.
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    MakeArmedShooter();
    game::PlayerProfile* profile = root->get_Profile();
    // One mission against a threshold of 10 cannot complete the offer cycle, so the count is still
    // 1 when it is read.
    profile->set_OfferThreshold(10);
    profile->set_OfferMissionCount(0);
    std::vector<Seen> payouts;
    seen = &payouts;
    Enter("m_action");
    EndAs(true);
    seen = nullptr;
    ResetAnalyticsServices();
    // The first gun pays gold, which the handler ignores, so there is one gem payout to look at.
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0].offerCount, 1) << "the offers counted the mission first";
    EXPECT_EQ(payouts[0].reported, 1u) << "the success was reported first";
}

TEST_F(AppRootMissionTest, AWeaponPayoutGivenAsItsIdAndCountIsPaidAndShownAlike) {
    game::PlayerShooter* shooter = MakeArmedShooter();
    // The data may give the payout as one amount or as its id and count.
    game::WeaponDefinition* second = shooter->GetWeapon(1)->get_Definition();
    // The amount is emptied first, so that the id and the count are the only description left of
    // what this gun pays.
    second->set_MissionPayout(game::ItemAmount());
    second->SetMissionPayout("gems", 3);
    root->get_Profile()->get_Wallet().ClearBalances();
    Enter("m_action");
    // The session's end is called on its own here, because the bonuses are read from the progress
    // before the root pays them out.
    root->get_MissionSession()->EndMission(true, true, false, MissionProgress::kReasonNone, 0.0f);
    const MissionProgress* progress = root->get_MissionSession()->get_Progress();
    ASSERT_TRUE(progress->GetWeaponBonus(1).has_value());
    // The first gun still gives its payout as one amount, 4, and the second as id and count, 3.
    // The progress shows both the same way, and the wallet below has to agree with it.
    EXPECT_EQ(progress->GetPrimaryWeaponBonus(), 4);
    EXPECT_EQ(progress->GetSecondaryWeaponBonus(), 3);
    root->EndMission();
    EXPECT_EQ(Gold(), 4);
    EXPECT_EQ(root->get_Profile()->get_Wallet().GetBalance("gems"), 3);
}

TEST_F(AppRootMissionTest, EveryMissionQueuesTheStartSoundOfItsAmbience) {
    MakeShooter();
    for (const auto& [missionId, sound] : std::vector<std::pair<std::string, std::string>>{
             {"m_plain", "mission_start"}, {"m_night", "mission_start_night"}}) {
        SCOPED_TRACE(missionId);
        game::SoundEventQueue* queue = root->GetHelperComponent();
        // The queue may already hold sounds, so the size before the entry is the index at which
        // the mission's own sound must appear.
        const std::size_t before = queue->get_Pending().size();
        Enter(missionId);
        ASSERT_GT(queue->get_Pending().size(), before);
        EXPECT_EQ(queue->get_Pending()[before].EventName, sound);
        EXPECT_FALSE(queue->get_Pending()[before].MissionOnly);
        EndAs(false);
    }
}

TEST_F(AppRootMissionTest, TheEntryTakesTheWeaponOfTheObjectiveCategoryWhenThereIsOne) {
    game::PlayerShooter* shooter = MakeArmedShooter();
    ASSERT_EQ(shooter->get_SelectedSlot(), 0);
    Enter("m_slot2");  // slot 2 is empty: the weapon stays
    EXPECT_EQ(root->get_Shooter()->get_SelectedSlot(), 0);
    root->EndMission();
    Enter("m_slot1");
    // Asked from the root and not from the pointer above, since an entry after the first can
    // replace the shooter.
    EXPECT_EQ(root->get_Shooter()->get_SelectedSlot(), 1);
}

TEST_F(AppRootMissionTest, EveryLiveKindListenerLearnsTheKindOfTheEnteredMission) {
    MakeShooter();
    auto* first = engine::GameObject::Create("A")->AddComponent<game::MissionKindListener>();
    auto* second = engine::GameObject::Create("B")->AddComponent<game::MissionKindListener>();
    Enter("m_counted");
    EXPECT_EQ(first->get_MissionKind(), 12);
    EXPECT_EQ(second->get_MissionKind(), 12);
    root->EndMission();
    // One listener is destroyed between the missions: the next entry must pass it over and still
    // reach the other one.
    engine::Object::DestroyImmediate(first->get_gameObject());
    Enter("m_action");
    EXPECT_EQ(second->get_MissionKind(), 7);
}

TEST_F(AppRootMissionTest, LoadingWeaponsOverAShooterIsReportedAndGoesOn) {
    game::PlayerShooter* old = MakeShooter();
    bool loaded = false;
    // The earlier shooter is still in place, which only logs a failed assertion; the load goes on
    // and puts a new shooter in its place.
    root->LoadPlayerWeapons([&loaded] { loaded = true; });
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
    for (int frame = 0; frame < 10 && !loaded; ++frame) Step();
    EXPECT_TRUE(loaded);
    EXPECT_NE(root->get_Shooter(), old);
}

}  // namespace

namespace {

// The root's end runs the mission's final check first: a goal met by the kills
// is a success even when the mission had not ended by itself.
TEST_F(AppRootMissionTest, TheEndJudgesTheMissionBeforeItPaysTheRewards) {
    MakeShooter();
    for (const int kills : {1, 2}) {
        SCOPED_TRACE(std::to_string(kills) + " of 2 deer");
        root->get_Profile()->get_Wallet().ClearBalances();
        Enter("m_plain");
        const game::AnimalDefinition* deer = game::GameDatabase::get_Instance().GetAnimal("deer");
        for (int i = 0; i < kills; ++i)
            root->get_MissionSession()->get_Progress()->AddKillRecord(game::TargetHitRecord(i + 1, deer, 0, {}, true));
        root->EndMission();
        EXPECT_EQ(root->get_MissionSession()->get_Progress()->success, kills == 2);
        // One deer of two is a loss and pays 100 x 0.25 = 25, two are a win and pay the full 100.
        // Both amounts depend on the judgement being made before the payment.
        EXPECT_EQ(Coins(), kills == 2 ? 100 : 25);
    }
}

}  // namespace

namespace {

TEST_F(AppRootMissionTest, AMissionWonOrLostCountsAnAdOpportunityAndAnAbandonedOneDoesNot) {
    MakeShooter();
    game::PlayerProfile* profile = root->get_Profile();
    ASSERT_NE(profile, nullptr);
    profile->set_InterstitialOpportunities(0);
    // A running offer cycle that no mission here completes.
    profile->set_OfferThreshold(10);
    profile->set_OfferMissionCount(0);
    // Quit from the pause menu: the mission is failed.
    Enter("m_plain");
    root->get_MissionSession()->get_Progress()->MarkFailed();
    root->EndMission();
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 0);
    EXPECT_EQ(profile->get_OfferMissionCount(), 0) << "nor does it count towards the post-mission offers";
    Enter("m_plain");
    EndAs(false);
    // A loss counts just as a win does: over the abandoned, the lost and the won mission both
    // counters read 0, 1 and 2.
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 1);
    EXPECT_EQ(profile->get_OfferMissionCount(), 1);
    Enter("m_plain");
    EndAs(true);
    EXPECT_EQ(profile->get_InterstitialOpportunities(), 2);
    EXPECT_EQ(profile->get_OfferMissionCount(), 2);
}

}  // namespace

// A pending tutorial starts when its own mission is entered, not with another one.
TEST_F(AppRootMissionTest, EnteringThePendingTutorialMissionStartsTheTutorialDirector) {
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    // The fixture's own tables contain no global settings, so an empty set is supplied when the
    // database has none; the tutorial's mission id needs a place to be stored.
    if (database.get_GlobalSettings() == nullptr) database.set_GlobalSettings(std::make_shared<game::GlobalSettings>());
    database.get_GlobalSettings()->set_TutorialMissionId("m_counted");
    root->get_gameObject()->AddComponent<game::TutorialSettings>();
    // The mission id and the settings component are put in place first, because the director is
    // created only if a tutorial is pending.
    game::TutorialDirector* director = game::TutorialDirector::CreateIfPending(root->get_gameObject());
    ASSERT_NE(director, nullptr);
    MakeShooter();
    Enter("m_plain");
    EXPECT_EQ(director->get_CurrentStateId(), game::TutorialDirector::kIdle);
    // The first mission is ended so that the root is back in the menu and can accept the second
    // entry.
    root->get_MissionSession()->EndMission(false, true, false, MissionProgress::kReasonGoalMissed, 0.0f);
    root->EndMission();
    Enter("m_counted");
    EXPECT_EQ(director->get_CurrentStateId(), game::TutorialDirector::kIntro);
    EXPECT_TRUE(director->get_Running());
    // The director is still running when the test is done, so its object is destroyed here and not
    // left for the next test.
    engine::Object::DestroyImmediate(director->get_gameObject());
}

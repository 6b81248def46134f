/*
 * Exercises the rules that draw a store item by weight and decide whether to offer it after a
 * mission ends. The main fixture writes small data tables into temporary assets, loads them, and
 * connects the global services to its own profile, clock and action recorder. Its tests then end
 * missions, ask whether the offer shows, accept, grant or decline it, and read the outcome from
 * the profile and the recorded actions. The rules, database, settings and services are shared by
 * the whole process, so setup, teardown and the case loops put them back to a known state. The
 * last test walks through every draw of the shipped groups instead of using the small tables.
 */
#include "app/PostMissionOfferRules.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "common/ShippedGameData.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/RootObject.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/FeatureAvailability.h"
#include "core/VideoAdZones.h"
#include "debug/DebugOptionBool.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Random.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/OfferWeightDefinition.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"
#include "profile/PlayerProfile.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::PostMissionOfferRules;

// The zone name z5 is the one SetUp maps to feature kind 5, and the reward name equals the key of
// the feature record SetUp writes. Both have to stay in step for the video test to reach the
// grant.
constexpr const char* kZones =
    R"({"services": {"videoAds": {"zones": {"z5": {"video": true, "rewarded": true, "amount": 1,)"
    R"( "rewardName": "offer_video"}}}}})";

// Builds a record in memory, without going through an asset document. SetWeights keys its table by
// the id, so give each record of one table its own id.
std::shared_ptr<game::OfferWeightDefinition> Weight(const std::string& id, const std::string& group,
                                                    const std::string& item, int weight) {
    auto record = std::make_shared<game::OfferWeightDefinition>();
    record->set_Id(id);
    record->set_Group(group);
    record->set_StoreItemId(item);
    record->set_Weight(weight);
    return record;
}

// Holds the profile, clock and action list that the global services refer to while a test runs, so
// what is registered in SetUp has to be unregistered in TearDown.
class PostMissionOfferRulesTest : public EngineFixture {
protected:
    // The order matters: the documents must exist before LoadAllTables reads them, and the zones
    // must be configured before a test asks whether the offer is available.
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Features", "Features"},
                                                                                {"Items", "Items"},
                                                                                {"StoreItems", "StoreItems"}}));
        assets->WriteResource("GameData/Features",
                              DataAssetDocument("FeatureDefinition", {{{"key", "offer_video"}, {"kind", "5"}}}));
        assets->WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gold"}}}));
        assets->WriteResource("GameData/StoreItems",
                              DataAssetDocument("StoreItemDefinition",
                                                {{{"id", "pack_a"}, {"kind", "3"}, {"contentId", "gold"}, {"count", "10"}},
                                                 {{"id", "pack_b"}, {"kind", "3"}, {"contentId", "gold"}, {"count", "20"}}}));
        // The group's total is 10 and all of it belongs to pack_b, so any draw from this table has
        // a known result without seeding the random generator.
        assets->WriteResource("GameData/OfferWeights",
                              DataAssetDocument("OfferWeightDefinition",
                                                {{{"id", "w_a"}, {"group", "default"}, {"storeItemId", "pack_a"},
                                                  {"weight", "0"}},
                                                 {{"id", "w_b"}, {"group", "default"}, {"storeItemId", "pack_b"},
                                                  {"weight", "10"}}}));
        // The tests rely on this range giving a threshold of 3: two ended missions are too few and
        // the third brings the offer.
        assets->WriteResource("GameData/OfferSettings",
                              DataAssetDocument("OfferSettingsDefinition", {{{"minMissions", "3"}, {"maxMissions", "4"}}}));
        game::ContentStore::InitializeWith({});
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        // The global instance points at the fixture's member. Tests that need a fresh player
        // assign a new value to that member, which keeps its address, so the registration stays
        // valid.
        game::PlayerProfile::SetInstance(&profile);
        platform::DeviceProfile::Parse(kZones, "video zones").ApplyToEngine();
        platform::VideoAdClient::get_Instance().Reset();
        game::VideoAdZones::ResetConfigured();
        game::FeatureAvailability::Reset();
        game::VideoAdZones::Zones zones;
        zones.Set(5, "z5");
        game::FeatureAvailability::InitializeWith(zones);
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        clock.Sync(ManualTrustedClock::Noon());
        PostMissionOfferRules::ResetState();
        // Records action names in the order they are sent, so a test can look at the last one or
        // check that none was sent. The lambda captures the fixture, which is why TearDown
        // replaces the handler.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*, const std::any&) {
            actions.push_back(action);
            return true;
        });
    }
    // The action handler goes first because it refers to this fixture. The profile is unregistered
    // before the member is destroyed, pending native messages are dropped so they can't reach the
    // next test, and the temporary assets are released last.
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        PostMissionOfferRules::ResetState();
        game::FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::ContentStore::Shutdown();
        EngineFixture::TearDown();
        assets.reset();
    }
    // Replaces the whole table, so the records loaded in SetUp no longer take part in a draw.
    void SetWeights(std::vector<std::shared_ptr<game::OfferWeightDefinition>> records) {
        auto table = std::make_shared<game::RecordTable<game::OfferWeightDefinition>>();
        for (auto& record : records) (void)table->TryAdd(record->get_Id(), record);
        game::GameDatabase::get_Instance().set_OfferWeights(table);
    }
    // pack_a holds 10 gold and pack_b 20, so the balance tells which item was granted and how many
    // times.
    std::int64_t Gold() { return profile.get_Wallet().GetBalance("gold"); }

    std::unique_ptr<TempAssets> assets;
    game::PlayerProfile profile;
    ManualTrustedClock clock;
    std::vector<std::string> actions;
};

TEST_F(PostMissionOfferRulesTest, TheDrawGivesEachRecordItsWeightsShareAndNeverAZeroWeight) {
    // With weights 0 and 10 the valid draws are 0 to 9. Draw 0 is the edge case: a comparison that
    // let a running sum of 0 match it would pick pack_a.
    EXPECT_EQ(PostMissionOfferRules::PickWithDraw("", 0), "pack_b") << "weight 0 never wins, not even r = 0";
    for (int r = 1; r < 10; ++r) EXPECT_EQ(PostMissionOfferRules::PickWithDraw("", r), "pack_b") << r;

    // The default group sums to 1 + 0 + 3 = 4, so pack_a should get 1/4 of the draws and pack_b
    // 3/4. The 100 in the other group would swamp both if groups were mixed.
    SetWeights({Weight("a", "default", "pack_a", 1), Weight("z", "default", "none", 0),
                Weight("b", "default", "pack_b", 3), Weight("c", "other", "pack_c", 100)});
    // A fixed seed makes the shares repeatable. Over 4000 draws the standard deviation of a share
    // is about 0.007, so a tolerance of 0.03 leaves ample room.
    engine::Random::InitState(11);
    const std::map<std::string, int> picks = PostMissionOfferRules::SimulatePicks(4000);
    EXPECT_EQ(picks.count("none"), 0u);
    EXPECT_EQ(picks.count("pack_c"), 0u);
    EXPECT_NEAR(picks.at("pack_a") / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(picks.at("pack_b") / 4000.0, 0.75, 0.03);
    EXPECT_EQ(PostMissionOfferRules::GetTotalWeight("other"), 100);
    EXPECT_EQ(PostMissionOfferRules::PickOfferItemInGroup("other"), "pack_c");
}

TEST_F(PostMissionOfferRulesTest, ANewTableOfWeightsIsSummedAgain) {
    EXPECT_EQ(PostMissionOfferRules::PickOfferItem(), "pack_b");
    SetWeights({Weight("a", "default", "pack_a", 5)});
    EXPECT_EQ(PostMissionOfferRules::PickOfferItem(), "pack_a");
    // The total is now 5005. If the earlier total of 5 were kept, draws would stay within 0 to 4
    // and all land on pack_a. With the right total, pack_a is expected about 0.2 times in 200
    // draws, so more than 190 for pack_b is a loose bound.
    SetWeights({Weight("a", "default", "pack_a", 5), Weight("b", "default", "pack_b", 5000)});
    engine::Random::InitState(3);
    int b = 0;
    for (int i = 0; i < 200; ++i) b += PostMissionOfferRules::PickOfferItem() == "pack_b";
    EXPECT_GT(b, 190) << "the total of the old table would cap the draw below pack_b's range";
}

TEST_F(PostMissionOfferRulesTest, TheOfferComesAfterTheThresholdOnceAndWhenEveryGatePasses) {
    // Each row that shows nothing fails exactly one condition, while the third-mission row passes
    // them all, so a wrong result points at a single gate.
    struct Case {
        const char* name;
        int missions;
        bool reachable;
        bool switchedOff;
        bool featureOff;
        bool shows;
    } cases[] = {
        {"two missions of three", 2, true, false, false, false},
        {"the third mission", 3, true, false, false, true},
        {"offline", 3, false, false, false, false},
        {"switched off", 3, true, true, false, false},
        {"feature not available", 3, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Profile, rule state, recorded actions and both switches are set again for each row, so
        // nothing carries over from the row before.
        profile = game::PlayerProfile();
        PostMissionOfferRules::ResetState();
        actions.clear();
        game::GameSettings::get_Instance()->LoadText(std::string("featureKind5Off=") + (c.switchedOff ? "1" : "0"));
        game::FeatureAvailability::set_BlockAll(c.featureOff);
        engine::Application::set_internetReachability(c.reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                   : engine::NetworkReachability::NotReachable);
        for (int i = 0; i < c.missions; ++i) PostMissionOfferRules::OnMissionEnded();
        // Being offline or lacking the feature stops the display but not the bookkeeping: the
        // threshold and the item are still stored in the profile. The switched-off row is left out
        // of these checks.
        if (!c.switchedOff) {
            EXPECT_EQ(profile.get_OfferThreshold(), 3);
            EXPECT_EQ(profile.get_OfferItemId(), "pack_b");
        }
        const bool due = PostMissionOfferRules::get_SaleDue() || PostMissionOfferRules::get_EventDue();
        EXPECT_FALSE(c.shows && due) << "no sale or event is due";
        // The first call uses up the offer, so the order of these two calls matters: the same
        // question asked again must answer no.
        EXPECT_EQ(PostMissionOfferRules::ShouldShowOffer(), c.shows);
        EXPECT_FALSE(PostMissionOfferRules::ShouldShowOffer()) << "at most once per mission end";
        EXPECT_EQ(!actions.empty(), c.shows);
        // Showing the offer clears the count, while a blocked offer keeps it: the row with two
        // missions stays at 2 and the offline row at 3.
        if (c.shows) {
            EXPECT_EQ(profile.get_OfferMissionCount(), 0) << "the count starts again";
        } else if (!c.switchedOff) {
            EXPECT_EQ(profile.get_OfferMissionCount(), c.missions);
        }
        // The offer was already used up by the calls above, so a true result here can come only
        // from the switch.
        EXPECT_EQ(PostMissionOfferRules::ShouldShowOfferOrSwitchedOff(), c.switchedOff);
    }
    // These settings outlive the fixture's own objects, so the values of the last row are undone
    // for later tests.
    game::FeatureAvailability::set_BlockAll(false);
    game::GameSettings::get_Instance()->LoadText("featureKind5Off=0");
}

TEST_F(PostMissionOfferRulesTest, TakingGrantsTheItemAndDecliningStartsANewCycle) {
    for (int i = 0; i < 3; ++i) PostMissionOfferRules::OnMissionEnded();
    ASSERT_TRUE(PostMissionOfferRules::ShouldShowOffer());
    PostMissionOfferRules::Accept(nullptr);
    EXPECT_EQ(actions.back(), PostMissionOfferRules::kTakeOfferAction);
    // Accepting announces the choice, and the grant is a step of its own. It adds pack_b's 20 gold
    // to an empty wallet and sends a second action.
    PostMissionOfferRules::GrantOffer();
    EXPECT_EQ(Gold(), 20);
    EXPECT_EQ(actions.back(), PostMissionOfferRules::kGrantedAction);

    for (int i = 0; i < 3; ++i) PostMissionOfferRules::OnMissionEnded();
    ASSERT_TRUE(PostMissionOfferRules::ShouldShowOffer());
    // Showing the offer has already cleared the count, so it is raised by hand. Otherwise the
    // check for 0 would pass even if Decline left the count alone.
    profile.set_OfferMissionCount(2);
    PostMissionOfferRules::Decline();
    EXPECT_EQ(Gold(), 20) << "declining grants nothing";
    EXPECT_EQ(profile.get_OfferMissionCount(), 0);
    EXPECT_TRUE(PostMissionOfferRules::get_SaleDue());
    EXPECT_FALSE(PostMissionOfferRules::ShouldShowOffer());
}

TEST_F(PostMissionOfferRulesTest, AnEmptyDrawShowsNoOfferAndGrantsNothing) {
    // The only record weighs 0, so the group's total is 0 and there is nothing to draw, even
    // though the record names an existing store item.
    SetWeights({Weight("z", "default", "pack_a", 0)});
    LogCapture log;
    for (int i = 0; i < 3; ++i) PostMissionOfferRules::OnMissionEnded();
    EXPECT_EQ(profile.get_OfferItemId(), "");
    EXPECT_FALSE(PostMissionOfferRules::ShouldShowOffer());
    // A grant without an item on offer has to leave the wallet untouched and send no action.
    PostMissionOfferRules::GrantOffer();
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(actions.empty());
}

TEST_F(PostMissionOfferRulesTest, AFailedMissionThatReachesTheOfferLowersTheFailureCounter) {
    // The three mission ends together lower the counter by one, from 2 to 1, and a counter at 0
    // stays there instead of going negative.
    for (const auto& [before, after] : {std::pair{2, 1}, std::pair{0, 0}}) {
        profile = game::PlayerProfile();
        PostMissionOfferRules::ResetState();
        profile.set_FailureCounter(before);
        for (int i = 0; i < 3; ++i) PostMissionOfferRules::OnMissionEnded();
        EXPECT_EQ(profile.get_FailureCounter(), after) << before;
    }
}

TEST_F(PostMissionOfferRulesTest, TheOfferVideosRewardGrantsTheItemOnOfferAndStartsANewCycle) {
    for (int i = 0; i < 3; ++i) PostMissionOfferRules::OnMissionEnded();
    ASSERT_TRUE(PostMissionOfferRules::ShouldShowOffer());
    PostMissionOfferRules::Accept(nullptr);
    // Set by hand so that the later check for 0 shows that the reward reset the count, not the
    // earlier display.
    profile.set_OfferMissionCount(2);

    // The video's result travels through the native message queue, so the balance can be read only
    // after the queue is drained.
    game::FeatureAvailability::ShowForKind(PostMissionOfferRules::kFeatureKind);
    (void)engine::NativeMessageQueue::Drain();  // the client reports the video watched
    EXPECT_EQ(Gold(), 20) << "the item on offer is granted";
    EXPECT_EQ(actions.back(), PostMissionOfferRules::kGrantedAction);
    EXPECT_EQ(profile.get_OfferMissionCount(), 0) << "a new cycle starts";
    EXPECT_GE(profile.get_OfferThreshold(), 3);

    // The same video is run again with the switch on. A second grant would bring the balance to
    // 40.
    game::GameSettings::get_Instance()->LoadText("featureKind5Off=1");  // offers switched off
    game::FeatureAvailability::ShowForKind(PostMissionOfferRules::kFeatureKind);
    (void)engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Gold(), 20) << "nothing while the offers are switched off";
    game::GameSettings::get_Instance()->LoadText("featureKind5Off=0");
}

TEST_F(PostMissionOfferRulesTest, TheDebugActionsForceTheOfferAfterTheNextMissionAndLogADrawSimulation) {
    // One ended mission first gives the profile a threshold, which the force action then copies
    // into the count.
    PostMissionOfferRules::OnMissionEnded();
    ASSERT_GE(profile.get_OfferThreshold(), 3);
    game::DebugOptionBool& force = PostMissionOfferRules::get_ForceOption();
    force.SetValue(true);
    EXPECT_FALSE(force.get_BoolValue()) << "an action switches itself off";
    EXPECT_EQ(profile.get_OfferMissionCount(), profile.get_OfferThreshold());
    PostMissionOfferRules::OnMissionEnded();
    EXPECT_TRUE(PostMissionOfferRules::ShouldShowOffer()) << "the next mission brings the offer";

    // Capturing has to start before the option is set, because setting it runs the simulation and
    // writes the log.
    LogCapture log;
    game::DebugOptionBool& simulate = PostMissionOfferRules::get_SimulateOption();
    simulate.SetValue(true);
    EXPECT_FALSE(simulate.get_BoolValue());
    EXPECT_TRUE(log.Contains(engine::LogType::Log,
                             std::to_string(PostMissionOfferRules::kSimulatedDraws) + " draws"))
        << log.Dump();
    // The table from SetUp gives pack_b the whole weight, so its line must carry the full number
    // of draws.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "pack_b: " + std::to_string(PostMissionOfferRules::kSimulatedDraws)))
        << "weight 0 leaves every draw to pack_b\n" << log.Dump();
}

// A won mission that names an offer group offers that group's item before the count is reached; a lost
// one, or a group with nothing to draw, leaves the count to decide.
TEST_F(PostMissionOfferRulesTest, AWonMissionWithAnOfferGroupOffersItsItemBeforeTheCount) {
    // The two groups give different items, so the item on offer tells which group was drawn.
    // pack_c has no store item record here, which is enough because this test compares ids and
    // grants nothing.
    SetWeights({Weight("b", "default", "pack_b", 10), Weight("c", "own", "pack_c", 5)});
    auto table = std::make_shared<game::RecordTable<game::MissionDefinition>>();
    for (const auto& [id, group] : {std::pair{"grouped", "own"}, std::pair{"empty_group", "nothing"}}) {
        auto mission = std::make_shared<game::MissionDefinition>();
        mission->set_Id(id);
        mission->set_OfferGroup(group);
        ASSERT_TRUE(table->TryAdd(id, mission));
    }
    game::GameDatabase::get_Instance().set_Missions(table);
    game::MissionSession* session = CreateRootObject()->get_MissionSession();
    ASSERT_NE(session, nullptr);
    struct Case {
        const char* mission;
        bool won;
        const char* offered;  // null: no offer after this first mission
    } cases[] = {{"grouped", true, "pack_c"}, {"grouped", false, nullptr}, {"empty_group", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + (c.won ? " won" : " lost"));
        profile = game::PlayerProfile();
        PostMissionOfferRules::ResetState();
        actions.clear();
        // The mission id and its result must be in the session before the mission ends, since the
        // rule under test depends on both.
        session->set_CurrentMissionId(c.mission);
        auto progress = std::make_unique<game::MissionProgress>();
        progress->success = c.won;
        session->set_Progress(std::move(progress));
        // A single ended mission is below the threshold of 3, so an offer at this point can come
        // only from the mission's group.
        PostMissionOfferRules::OnMissionEnded();
        EXPECT_EQ(PostMissionOfferRules::ShouldShowOffer(), c.offered != nullptr);
        if (c.offered != nullptr) {
            EXPECT_EQ(PostMissionOfferRules::get_CurrentItemId(), c.offered);
            EXPECT_EQ(profile.get_OfferItemId(), c.offered);
        } else {
            EXPECT_EQ(profile.get_OfferItemId(), "pack_b") << "the default group's draw stays on offer";
        }
    }
    // Clears the result and the mission table that this test put in place, so neither stays behind
    // in shared objects.
    session->set_Progress(nullptr);
    game::GameDatabase::get_Instance().set_Missions(nullptr);
}

// The shipped missions that name an offer group: every draw of the group is a store item the game
// has, and at least one mission names a group of its own.
class ShippedOfferGroupsTest : public ShippedGameData {};

TEST_F(ShippedOfferGroupsTest, EveryMissionsOfferGroupDrawsAShippedStoreItem) {
    std::size_t grouped = 0;
    for (const game::MissionDefinition* mission : Database().GetAllMissions()) {
        const std::string& group = mission->get_OfferGroup();
        if (group.empty()) continue;
        ++grouped;
        // A mission that wants the default group leaves the field empty. Naming it outright would
        // count as a group of its own below.
        EXPECT_NE(group, PostMissionOfferRules::kDefaultGroup) << mission->get_Id();
        // Stops the test on an empty group, for which the loop below would run zero times and
        // check nothing.
        const std::int32_t total = PostMissionOfferRules::GetTotalWeight(group);
        ASSERT_GT(total, 0) << mission->get_Id() << " names group '" << group << "', which has no weight";
        // Goes through each possible draw instead of sampling: a group with weights 1 and 3 has
        // draws 0 to 3, so even the rarest item is looked up.
        for (std::int32_t r = 0; r < total; ++r) {
            const std::string item = PostMissionOfferRules::PickWithDraw(group, r);
            EXPECT_NE(Database().GetStoreItem(item, true), nullptr) << group << " draw " << r << ": '" << item << "'";
        }
    }
    // Keeps the test from passing without having checked a group, should the missions stop naming
    // them.
    EXPECT_GE(grouped, 1U);
}

}  // namespace

/*
 * Checks how a mission location hands out names, scenes, an asset reference and, above all, its
 * queue of offered missions. Most tests follow one path: a definition configures the location,
 * missions are attached to it, ids are added to the player profile, and the location then restores
 * or refills its queue. The profile instance, the offer store and the fitness source are shared
 * static state, so the fixtures set and clear them around the tests. A location has to exist
 * before missions can be attached, and a completed id has to reach the profile before the location
 * is told of it.
 */
#include "missions/MissionLocation.h"

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "content/AssetReference.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionSession.h"
#include "profile/LocationProgress.h"
#include "profile/PlayerProfile.h"

namespace {

using game::MissionLocation;

// Covers both ends of the name lookup: a location with a definition passes its values through,
// while the shared default has none and answers kind 0, record key -1 and empty strings.
TEST(MissionLocation, NamesComeFromTheDefinitionAndAreEmptyWithoutOne) {
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    definition->set_Kind(2);
    definition->set_SceneName("canyon_scene");
    definition->set_SecondName("canyon_b");
    definition->set_AssetName("Scenes/Canyon");
    definition->set_NameKey("location_canyon");
    // The display name is the text found under the name key, not the key itself, so the text has
    // to be registered before GetDisplayName is asked.
    game::UiHelpers::SetText("location_canyon", "Red Canyon");
    definition->set_RecordKey(5);
    const MissionLocation canyon(definition.get());
    EXPECT_EQ(canyon.get_RecordKey(), 5);
    EXPECT_EQ(canyon.get_Kind(), 2);
    EXPECT_EQ(canyon.get_SceneName(), "canyon_scene");
    EXPECT_EQ(canyon.get_SubSceneName(), "canyon_b");
    EXPECT_EQ(canyon.GetAssetName(), "Scenes/Canyon");
    EXPECT_EQ(canyon.GetDisplayName(), "Red Canyon");
    // Texts are shared between tests, so the one registered above is dropped again.
    game::UiHelpers::ClearTexts();

    const MissionLocation& fallback = MissionLocation::GetDefault();
    // Comparing addresses shows that GetDefault hands out one shared object, not an equal copy on
    // each call.
    EXPECT_EQ(&fallback, &MissionLocation::GetDefault());
    EXPECT_EQ(fallback.get_Kind(), 0);
    EXPECT_EQ(fallback.get_RecordKey(), -1);
    EXPECT_EQ(fallback.get_SceneName(), "");
    EXPECT_EQ(fallback.GetDisplayName(), "");
}

TEST(MissionLocation, TheAssetReferenceIsTheDefinitionsMadeOnceAndNoneWithoutAName) {
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    definition->set_AssetName("Scenes/Canyon");
    const MissionLocation canyon(definition.get());
    game::AssetReference* reference = canyon.GetAssetReference();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->get_Path(), "Scenes/Canyon");
    // Equal pointers, not just equal paths, prove that the reference is made once. The definition
    // returns the same pointer, so locations built on one definition share it.
    EXPECT_EQ(canyon.GetAssetReference(), reference);
    EXPECT_EQ(definition->GetAssetReference(), reference);

    auto unnamed = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    // A definition without an asset name and a location without a definition both end in null, so
    // callers have to test the result.
    EXPECT_EQ(MissionLocation(unnamed.get()).GetAssetReference(), nullptr);
    EXPECT_EQ(MissionLocation().GetAssetReference(), nullptr);
}

// The index is handed out before it is raised: the first call gives 0 and leaves 1 for the next.
// Each call changes the location.
TEST(MissionLocation, TakeNextIndexCountsUp) {
    MissionLocation location;
    EXPECT_EQ(location.TakeNextIndex(), 0);
    EXPECT_EQ(location.TakeNextIndex(), 1);
    EXPECT_EQ(location.TakeNextIndex(), 2);
}

// For tests that point the shared profile instance at a profile local to the test body. TearDown
// resets the instance before the base class takes the database down, so no later test meets a
// profile that is gone.
class MissionLocationCurrent : public MissionDatabaseFixture {
protected:
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        MissionDatabaseFixture::TearDown();
    }
};

// The current mission is worked out from the profile at each call: with a1 held the answer moves
// to a2, and with all three held it is null. Location b still answers b1, because only a mission's
// own location counts it.
TEST_F(MissionLocationCurrent, TheCurrentMissionIsTheFirstAttachedOneThePlayerDoesNotHold) {
    game::GameDatabase& database = LoadDatabase({{{"id", "a1"}}, {{"id", "b1"}}, {{"id", "a2"}}, {{"id", "a3"}}});
    MissionLocation a;
    MissionLocation b;
    for (const char* id : {"a1", "a2", "a3"}) Mission(id)->AttachLocation(&a);
    Mission("b1")->AttachLocation(&b);
    // Without a profile no id is held.
    EXPECT_EQ(a.GetCurrentMission(database), Mission("a1"));
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    profile.AddId("a1");
    EXPECT_EQ(a.GetCurrentMission(database), Mission("a2"));
    profile.AddId("a2");
    profile.AddId("a3");
    EXPECT_EQ(a.GetCurrentMission(database), nullptr);
    EXPECT_EQ(b.GetCurrentMission(database), Mission("b1"));
}


// An empty sub name matches on the scene name alone, which is compared with case. Otherwise the
// sub name has to equal the third name if there is one, else the second: "north" matches until the
// third name becomes "south", and then only "south" does.
TEST(MissionLocation, MatchesSceneComparesTheSubNameWithTheAlternateSceneOrTheKey) {
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    definition->set_SceneName("canyon");
    definition->set_SecondName("north");
    const MissionLocation location(definition.get());
    EXPECT_TRUE(location.MatchesScene("canyon", ""));
    EXPECT_TRUE(location.MatchesScene("canyon", "north"));
    EXPECT_FALSE(location.MatchesScene("Canyon", ""));
    EXPECT_FALSE(location.MatchesScene("canyon", "south"));
    // The location was built before this change and still sees it, since it reads the definition
    // at each call and keeps no copy of the names.
    definition->set_ThirdName("south");
    EXPECT_TRUE(location.MatchesScene("canyon", "south"));
    EXPECT_FALSE(location.MatchesScene("canyon", "north"));
    // Create refuses a missing definition with null, whereas the default constructor gives a
    // usable location without one.
    EXPECT_EQ(MissionLocation::Create(nullptr), nullptr);
    EXPECT_EQ(MissionLocation::Create(definition.get())->get_Definition(), definition.get());
}

// The offered ids kept per location, as the player's location progress keeps them.
class MemoryOfferStore : public MissionLocation::OfferStore {
public:
    // Null means nothing was ever stored for the id, which differs from a stored empty list. The
    // pointer leads into the map, so a later StoreOffers for the same id changes the list behind
    // it.
    const std::vector<std::string>* FindOffers(const std::string& locationId) const override {
        const auto found = offers.find(locationId);
        return found != offers.end() ? &found->second : nullptr;
    }
    // Replaces the whole list for the id; nothing is merged with what was there.
    void StoreOffers(const std::string& locationId, std::vector<std::string> ids) override {
        offers[locationId] = std::move(ids);
        ++stores;
    }
    std::map<std::string, std::vector<std::string>> offers;
    // Counts the writes, so a test can tell a queue that was left alone from one rewritten with
    // the same ids.
    int stores = 0;
};

// Gives each test a location "ridge" with room for three offers, an in-memory store and a profile.
// Tests create the location themselves, after adjusting the definition and before LoadMissions.
class MissionLocationOffers : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
        definition->set_Id("ridge");
        definition->set_Capacity(3);
        MissionLocation::set_OfferStore(&store);
        game::PlayerProfile::SetInstance(&profile);
    }
    // The static pointers refer to members of this fixture, and a fitness source may capture
    // locals of the test body, so all three are cleared before those objects can be used again.
    void TearDown() override {
        MissionLocation::set_OfferStore(nullptr);
        MissionLocation::set_FitnessSource(nullptr);
        game::PlayerProfile::SetInstance(nullptr);
        MissionDatabaseFixture::TearDown();
    }
    // Missions m1..m6 linked to the location, and o1 linked elsewhere.
    void LoadMissions() {
        // o1 sits between m1 and m2 on purpose: a fill that went by database order alone, without
        // looking at the location, would pick it up.
        LoadDatabase({{{"id", "m1"}}, {{"id", "o1"}}, {{"id", "m2"}}, {{"id", "m3"}}, {{"id", "m4"}},
                      {{"id", "m5"}}, {{"id", "m6"}}});
        // Takes the address of the current location, so the test must have created it by now.
        for (const char* id : {"m1", "m2", "m3", "m4", "m5", "m6"}) Mission(id)->AttachLocation(location.get());
        Mission("o1")->AttachLocation(&other);
    }
    [[nodiscard]] std::vector<std::string> Offered() const {
        std::vector<std::string> ids;
        for (const game::MissionDefinition* mission : location->get_Missions()) ids.push_back(mission->get_Id());
        return ids;
    }
    // The id goes into the profile first, because the refill that follows the notice skips
    // missions the profile holds. In the other order the mission just finished could be offered
    // again.
    void Complete(const char* id) {
        profile.AddId(id);
        location->OnMissionCompleted(Mission(id));
    }

    // Declared ahead of the location, which is built from a raw pointer to it, so the definition
    // is destroyed after the location.
    std::shared_ptr<game::MissionLocationDefinition> definition;
    std::unique_ptr<MissionLocation> location;
    MissionLocation other;
    MemoryOfferStore store;
    game::PlayerProfile profile;
};

// The stored list shrinks to m3, which is kept although completed. The fill then walks the
// missions in order: m1 is completed, m2 is taken, m3 is already offered, m4 is taken, and the
// capacity of three is reached.
TEST_F(MissionLocationOffers, RestoreBringsBackStoredOffersThenFillsSkippingCompletedOnes) {
    location = MissionLocation::Create(definition.get());
    LoadMissions();
    profile.AddId("m1");
    profile.AddId("m3");
    // A stored completed offer comes back; unknown, foreign and repeated ids do not.
    store.offers["ridge"] = {"m3", "gone", "o1", "m3"};
    location->RestoreOffers();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m3", "m2", "m4"}));
    EXPECT_EQ(store.offers["ridge"], Offered());

    // Completing one with two left adds exactly one.
    profile.set_IsDirty(false);
    Complete("m2");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m3", "m4", "m5"}));
    EXPECT_EQ(store.offers["ridge"], Offered());
    // The flag was cleared just before the completion, so the completion itself must have marked
    // the profile as needing a save.
    EXPECT_TRUE(profile.get_IsDirty());

    // Retiring drops the completed stored offer and refills.
    location->RetireCompletedMissions();
    // m3 leaves because the profile holds it, m4 and m5 keep their places, and m6 is the only
    // mission neither held nor offered.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m4", "m5", "m6"}));

    // A mission of another location changes nothing.
    location->OnMissionCompleted(Mission("o1"));
    location->OnMissionCompleted(nullptr);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m4", "m5", "m6"}));
}

TEST_F(MissionLocationOffers, TheProfileKeepsTheQueueAsTheLocationsQueueRecordAndReadsOlderSavesProgress) {
    // With no store set, the queue goes through the player profile, which is the path under test
    // here.
    MissionLocation::set_OfferStore(nullptr);
    location = MissionLocation::Create(definition.get());
    LoadMissions();
    profile.AddId("m1");
    location->RestoreOffers();
    ASSERT_EQ(Offered(), (std::vector<std::string>{"m2", "m3", "m4"}));
    game::LocationQueueRecord* record = profile.get_KeyedRecords().GetRecord("ridge");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->get_ContentIds(), Offered());
    // New queues are written to the keyed record alone; the older place stays empty.
    EXPECT_EQ(profile.get_LocationProgress().FindOfferedMissions("ridge"), nullptr);
    Complete("m3");
    // The record pointer fetched earlier shows the new queue, so storing updates the existing
    // record and does not replace it.
    EXPECT_EQ(record->get_ContentIds(), (std::vector<std::string>{"m2", "m4", "m5"}));

    // A restart rebuilds the same queue from the saved record.
    game::PlayerProfile restarted;
    // The round trip through text carries both the queue and the held ids m1 and m3 into the new
    // profile.
    restarted.ReadText(profile.WriteText(false));
    game::PlayerProfile::SetInstance(&restarted);
    // (The same object, started over: the missions stay attached to it.)
    *location = MissionLocation(definition.get());
    location->RestoreOffers();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m2", "m4", "m5"}));

    // An older save kept the queue in its location progress: it is read until stored again.
    game::PlayerProfile older;
    older.get_LocationProgress().StoreOfferedMissions("ridge", {"m6", "m5"});
    game::PlayerProfile::SetInstance(&older);
    *location = MissionLocation(definition.get());
    location->RestoreOffers();
    // The older profile holds no ids, so the fill after m6 and m5 starts at the front of the list
    // and takes m1.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m6", "m5", "m1"}));
    ASSERT_NE(older.get_KeyedRecords().GetRecord("ridge"), nullptr);
    EXPECT_EQ(older.get_KeyedRecords().GetRecord("ridge")->get_ContentIds(), Offered());
    // The profile in use until now is local to this test, so the instance goes back to the
    // fixture's own before it is destroyed.
    game::PlayerProfile::SetInstance(&profile);
}

TEST_F(MissionLocationOffers, AFullRestoreStoresNothingAndKind8KeepsOfferingCompletedMissions) {
    definition->set_Kind(8);
    location = MissionLocation::Create(definition.get());
    LoadMissions();
    profile.AddId("m1");
    location->RestoreOffers();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m1", "m2", "m3"}));
    // Three missions were added but the queue was stored once, after the fill had finished.
    EXPECT_EQ(store.stores, 1);
    Complete("m1");
    // m1 leaves the front, and the refill again starts from the first mission. For kind 8 being
    // completed is no obstacle, so m1 returns at the end, ahead of m4.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m2", "m3", "m1"}));

    MissionLocation again(definition.get());
    // Three valid ids fill the capacity of three, so nothing is added and there is nothing new to
    // store.
    store.offers["ridge"] = {"m4", "m5", "m6"};
    store.stores = 0;
    // Restoring drops ids that belong to another location, so these missions have to be moved to
    // the second location first. It shares the definition and therefore the stored list.
    for (const char* id : {"m4", "m5", "m6"}) Mission(id)->set_Location(&again);
    again.RestoreOffers();
    EXPECT_EQ(again.get_Missions().size(), 3u);
    EXPECT_EQ(store.stores, 0);
}

// In fill mode 1 a completion adds one mission, chosen by fitness and not just by order. A full
// stored queue is restored first, so that the choices seen are those made on completion.
TEST_F(MissionLocationOffers, OneAtATimeOffersTheFirstFitMissionOrElseTheFirstCandidate) {
    definition->set_FillMode(1);
    definition->set_Capacity(2);
    location = MissionLocation::Create(definition.get());
    LoadMissions();
    store.offers["ridge"] = {"m1", "m2"};
    location->RestoreOffers();
    ASSERT_EQ(Offered(), (std::vector<std::string>{"m1", "m2"}));

    std::map<std::string, float> fitness = {{"m3", 0.0f}, {"m4", 0.5f}, {"m5", 0.0f}, {"m6", 0.0f}};
    // A mission whose value is 0 is passed over while one above 0 is available. The function
    // captures the local map by reference, so it must not be called once the test body has ended.
    MissionLocation::set_FitnessSource(
        [&](const game::MissionDefinition& mission) -> std::optional<float> { return fitness[mission.get_Id()]; });
    Complete("m1");
    // m2 stays, and of the candidates m3 to m6 only m4 has a fitness above 0, so it is taken ahead
    // of m3.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m2", "m4"}));

    // Nothing fits: the first candidate all the same, and only one.
    Complete("m2");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m4", "m3"}));

    // Without statistics the first candidate fits.
    MissionLocation::set_FitnessSource(nullptr);
    Complete("m4");
    // m1, m2 and m4 are held and m3 is already offered, which leaves m5 as the first candidate.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"m3", "m5"}));
}

TEST_F(MissionLocationOffers, TheReferenceMissionIsTheLastCompletedElseTheFirstOpen) {
    location = MissionLocation::Create(definition.get());
    // With no mission attached there is neither a completed nor an open one to name.
    EXPECT_EQ(location->GetReferenceMission(), nullptr);
    LoadMissions();
    EXPECT_EQ(location->GetReferenceMission(), Mission("m1"));
    profile.AddId("m1");
    profile.AddId("m4");
    profile.AddId("o1");
    // o1 was added to the profile last but belongs to another location, so it has no say; of the
    // location's own completed missions, m4 comes after m1.
    EXPECT_EQ(location->GetReferenceMission(), Mission("m4"));
}

// The option must be on the default page without any location being created first. The search goes
// by name, and the address check then proves that the listed option is the very one the location
// reads.
TEST(MissionLocation, ItsDebugSwitchIsOnTheDebugPageFromTheStartAndOffAtFirst) {
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    const game::DebugOption* listed = nullptr;
    for (int at = 0; at < page.get_Count(); ++at)
        if (page.GetOption(at).get_Name() == game::MissionLocation::kDebugOptionName) listed = &page.GetOption(at);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed, &game::MissionLocation::get_DebugOption());
    EXPECT_FALSE(game::MissionLocation::get_DebugOption().get_BoolValue());
}

}  // namespace

namespace {

// A set-up session answers a counted mission's reference: the current mission
// of the player's latest touched location of kind 0, walked last to first.
TEST_F(MissionLocationCurrent, ASetUpSessionGivesCountedMissionsTheLatestPlainLocationsMission) {
    // The first table holds the missions, the last one the locations they name by key. Only
    // forest_ml and range_ml are of kind 0, and their rewards differ, so the expected sums show
    // which one answered.
    LoadDatabase({{{"id", "forest_hunt"}, {"locationKey", "forest_ml"}, {"reward", "100"}, {"rewardCurrencyId", "gems"}},
                  {{"id", "range_hunt"}, {"locationKey", "range_ml"}, {"reward", "40"}},
                  {{"id", "endless"}, {"locationKey", "canyon_ml"}, {"kind", "12"}, {"reward", "7"}}},
                 {}, "",
                 {{{"id", "forest_ml"}, {"kind", "0"}, {"sceneName", "forest"}},
                  {{"id", "range_ml"}, {"kind", "0"}, {"sceneName", "ridge"}},
                  {{"id", "canyon_ml"}, {"kind", "1"}, {"sceneName", "canyon"}}});
    game::MissionDefinition* endless = Mission("endless");
    ASSERT_NE(endless, nullptr);
    endless->set_CountedRewardCurve({10, 1, 5, 2});
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    {
        // The session lives in its own block, so that its end can be observed while the profile
        // and the mission are still there.
        game::MissionSession session;
        session.Init();
        // No location touched yet: the mission's own reward and the default currency.
        EXPECT_EQ(endless->GetCountedReward(15), 7);
        EXPECT_EQ(endless->GetRewardCurrency(), "coins");
        (void)profile.get_LocationProgress().MarkSeen("forest_ml");
        // At a count of 15 the curve doubles the reference mission's reward of 100. The mission's
        // own reward of 7 plays no part, and the currency follows the reference mission too.
        EXPECT_EQ(endless->GetCountedReward(15), 200);
        EXPECT_EQ(endless->GetRewardCurrency(), "gems");
        // A later location of another kind is passed over; a later one of kind 0 wins.
        (void)profile.get_LocationProgress().MarkSeen("canyon_ml");
        EXPECT_EQ(endless->GetCountedReward(15), 200);
        (void)profile.get_LocationProgress().MarkSeen("range_ml");
        // range_ml is now the latest location of kind 0, so its reward of 40 is doubled.
        EXPECT_EQ(endless->GetCountedReward(15), 80);
    }
    // The session gone, nothing answers any more.
    EXPECT_EQ(endless->GetCountedReward(15), 7);
}

}  // namespace

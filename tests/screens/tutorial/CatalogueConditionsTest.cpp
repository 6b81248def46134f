/*
 * Exercises the conditions and triggers that decide when a tutorial hint applies, mostly by adding
 * one to an object and asking IsMet. The shared fixture supplies the profile, the root and
 * EnterMission; a test usually asks first with something absent, then adds the session, profile
 * entry or item and asks again. Order therefore matters within a test, because later answers build
 * on the state left by earlier lines. Numeric codes are checked in tables of cases, some of which
 * include codes that match nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ContentValueRecords.h"
#include "content/ContentStore.h"
#include "core/ContentValueOverrides.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "missions/MissionProgress.h"
#include "gamedata/LocationStoreLink.h"
#include "screens/ActionWatch.h"
#include "screens/GameFlowScreen.h"
#include "screens/ProductDataListItem.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionLocation.h"
#include "screens/tutorial/StoreConditions.h"
#include "screens/tutorial/ActionTriggers.h"
#include "screens/tutorial/ConditionFixture.h"
#include "screens/tutorial/GeneralConditions.h"
#include "screens/tutorial/MissionConditions.h"
#include "screens/tutorial/ProfileConditions.h"
#include "screens/tutorial/TutorialSequence.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using CatalogueConditions = ConditionFixture;

template <class T>
T* Add() {
    return engine::GameObject::Create("Hint")->AddComponent<T>();
}

TEST_F(CatalogueConditions, CurrencyAmountsCompareByCode) {
    CreateRootObject();
    profile.get_Wallet().AddWithReason("coins", 50, 3, 0);
    auto* condition = Add<game::CurrencyAmountCondition>();
    condition->currencyId = "coins";
    struct Case {
        // 0 reads the balance, 1 the amount spent and 2 the total earned; 3 matches no source, so
        // its row fails even at 50 against 50.
        int source;
        int value;
        // The amount stands on the left: 0 is equal, 1 at least, 2 more than, 3 at most, 4 less
        // than. Code 5 fails on 50 against 50 and passes on 50 against 49, as an inequality does,
        // and 7 is met on neither.
        int comparison;
        bool met;
    };
    // The balance and the total earned are 50; nothing is spent.
    const Case cases[] = {
        {0, 50, 0, true},  {0, 49, 0, false}, {0, 50, 1, true},  {0, 51, 1, false}, {0, 50, 2, false},
        {0, 49, 2, true},  {0, 50, 3, true},  {0, 49, 3, false}, {0, 50, 4, false}, {0, 51, 4, true},
        {0, 50, 5, false}, {0, 49, 5, true},  {0, 50, 7, false}, {0, 49, 7, false}, {1, 0, 0, true},
        {2, 50, 0, true},  {3, 50, 0, false},
    };
    for (const Case& c : cases) {
        condition->source = c.source;
        condition->value = c.value;
        condition->comparison = c.comparison;
        EXPECT_EQ(condition->IsMet(), c.met) << "source " << c.source << ", 50 vs " << c.value << " by code "
                                             << c.comparison;
    }
}

TEST_F(CatalogueConditions, ProfileIdModesOnEmptyAndFullArrays) {
    profile.AddId("m1");
    profile.AddId("m2");
    auto* condition = Add<game::ProfileIdsCondition>();
    struct Case {
        std::vector<std::string> ids;
        // 0 asks that all ids are held, 1 that none is, 2 that at least one is and 3 that at least
        // one is missing; 4 is not met. With m1 and m2 held, the list of m3 and m1 passes modes 2
        // and 3 and fails 0 and 1. An empty list passes 0 and 1, as nothing in it is missing or
        // held, and fails 2 and 3.
        int mode;
        bool met;
    };
    const Case cases[] = {
        {{}, 0, true},           {{}, 1, true},           {{}, 2, false},          {{}, 3, false},
        {{"m1", "m2"}, 0, true}, {{"m1", "m2"}, 1, false}, {{"m1", "m2"}, 2, true}, {{"m1", "m2"}, 3, false},
        {{"m3", "m1"}, 0, false}, {{"m3", "m1"}, 1, false}, {{"m3", "m1"}, 2, true}, {{"m3", "m1"}, 3, true},
        {{"m1"}, 4, false},
    };
    for (const Case& c : cases) {
        condition->ids = c.ids;
        condition->mode = c.mode;
        EXPECT_EQ(condition->IsMet(), c.met) << c.ids.size() << " ids, mode " << c.mode;
    }
    // An empty list in mode 0 passed above, so the refusal that follows can only come from the
    // absent profile.
    game::PlayerProfile::SetInstance(nullptr);
    condition->ids = {};
    condition->mode = 0;
    EXPECT_FALSE(condition->IsMet()) << "no profile";
}

TEST_F(CatalogueConditions, AnEmptyObjectiveStatMissionIdMeansTheCurrentMission) {
    auto* condition = Add<game::ObjectiveStatCondition>();
    EXPECT_FALSE(condition->IsMet()) << "no current mission";
    EnterMission("m_canyon");
    EXPECT_TRUE(condition->IsMet()) << "unarmed: the canyon mission's row is blocked";
    condition->invert = true;
    EXPECT_FALSE(condition->IsMet());
    condition->invert = false;
    condition->categories = {1, 2};
    EXPECT_FALSE(condition->IsMet()) << "the objective's class 3 is not listed";
    condition->categories = {3};
    EXPECT_TRUE(condition->IsMet());
    condition->missionId = "m_forest";
    EXPECT_FALSE(condition->IsMet()) << "a mission without objectives has no rows";
    condition->missionId = "m_none";
    // Inversion applies to the rows of a mission that was found; it does not turn an unknown id
    // into a met condition.
    condition->invert = true;
    EXPECT_FALSE(condition->IsMet()) << "an unknown mission";
}

TEST_F(CatalogueConditions, AdviceIsDueAfterAnUnwonMissionOrOnceTheCounterReachesTheInterval) {
    auto* condition = Add<game::AdviceCounterCondition>();
    struct Case {
        // Minus one leaves the answer to the mission: met if there is one and it is not won. In
        // the other rows a counter of 1 stays unmet even in an unwon mission, while 2 and 5 are
        // met with no mission at all, so there the interval alone decides.
        int counter;
        bool mission;
        bool won;
        bool met;
    };
    const Case cases[] = {
        {-1, false, false, false}, {-1, true, false, true}, {-1, true, true, false},
        {1, true, false, false},   {2, false, false, true}, {5, false, false, true},
    };
    for (const Case& c : cases) {
        profile.set_AdviceCounter(c.counter);
        if (c.mission) {
            EnterMission("m_forest");
            root->get_MissionSession()->get_Progress()->success = c.won;
        } else if (root != nullptr) {
            // Clears the mission left by an earlier row. The first row runs before any root
            // exists, hence the test for null.
            root->get_MissionSession()->set_Progress(nullptr);
        }
        EXPECT_EQ(condition->IsMet(), c.met) << "counter " << c.counter << (c.mission ? " in a mission" : "");
    }
}

TEST_F(CatalogueConditions, MissionAndSceneListsMatchIgnoringCaseAndEmptyListsPass) {
    auto* condition = Add<game::MissionAndSceneCondition>();
    condition->minimumValue = 1;
    EXPECT_FALSE(condition->IsMet()) << "the progress value is 0";
    profile.RaiseHighestMissionNumber(1);
    EXPECT_TRUE(condition->IsMet()) << "no lists";
    EnterMission("m_canyon");
    condition->missionIds = {"", "M_CANYON"};
    EXPECT_TRUE(condition->IsMet());
    condition->missionIds = {"m_forest"};
    EXPECT_FALSE(condition->IsMet());
    condition->missionIds = {"", ""};
    EXPECT_TRUE(condition->IsMet()) << "every entry empty";
    EXPECT_TRUE(game::MissionAndSceneCondition::MatchAny("x", {}));
    EXPECT_FALSE(game::MissionAndSceneCondition::MatchAny("x", {"", "y"}));
}

TEST_F(CatalogueConditions, ADelayCountsTheFramesItIsAskedOn) {
    auto* immediate = Add<game::DelayCondition>();
    EXPECT_TRUE(immediate->IsMet()) << "delay 0";
    auto* delayed = Add<game::DelayCondition>();
    delayed->delay = 0.05f;
    int asked = 0;
    // Each turn asks once and then steps one frame. The count grows only after a refusal, so a
    // result of 4 means four refusals and a yes on the fifth call. The limit of 10 makes a delay
    // that never ends fail the check below instead of looping forever.
    while (!delayed->IsMet() && asked < 10) {
        Step(1);
        ++asked;
    }
    EXPECT_EQ(asked, 4) << "three frames of 1/60 s count the delay down; the fourth answers";
}

TEST_F(CatalogueConditions, AnActionLatchesOnlyForItsName) {
    auto* condition = Add<game::ActionReceivedCondition>();
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->get_transform()->SetParent(condition->get_transform());
    game::VromiActionDispatch::SendAction("Something", button, {});
    EXPECT_FALSE(condition->IsMet());
    condition->actionName = "OpenMap";
    game::VromiActionDispatch::SendAction("OpenMap", button, {});
    EXPECT_TRUE(condition->IsMet());
    EXPECT_TRUE(condition->IsMet()) << "the latch stays";
}

TEST_F(CatalogueConditions, CurrentAndLocationMissionTests) {
    auto* held = Add<game::CurrentMissionHeldCondition>();
    auto* unlock = Add<game::LocationMissionUnlockCondition>();
    auto* kind = Add<game::InProgressLocationKindCondition>();
    auto* objectiveKind = Add<game::ObjectiveKindCondition>();
    held->missionId = "m_canyon";
    unlock->missionId = "M_CANYON";
    kind->locationKind = 1;
    EXPECT_FALSE(held->IsMet());
    EXPECT_FALSE(unlock->IsMet()) << "no session";
    game::MissionSession& session = EnterMission("m_canyon");
    session.SetLocationSceneName("canyon");
    EXPECT_FALSE(unlock->IsMet()) << "the location is not open";
    profile.UnlockMissionLocationById("canyon_ml");
    // Carries the unlock from the profile into the session; the sync has to follow the unlock to
    // pick it up.
    session.SyncProfileLocations();
    EXPECT_FALSE(held->IsMet()) << "not held";
    EXPECT_TRUE(unlock->IsMet()) << "the location's mission, matched ignoring case";
    EXPECT_TRUE(kind->IsMet());
    EXPECT_FALSE(objectiveKind->IsMet()) << "code 3 is of kind 1";
    // Holding the id turns the two mission tests opposite ways: the held condition is now met,
    // while the unlock condition needs a mission not yet held.
    profile.AddId("m_canyon");
    EXPECT_TRUE(held->IsMet());
    unlock->missionId = "m_canyon";
    EXPECT_FALSE(unlock->IsMet()) << "already held";
    session.SetLocationSceneName("forest");
    // This id was never added to the profile, so the refusal comes from the location, now the
    // forest, and not from the mission being held.
    unlock->missionId = "m_canyon_two";
    EXPECT_FALSE(unlock->IsMet()) << "not a mission of the location";
    EnterMission("m_canyon", false);
    EXPECT_FALSE(kind->IsMet()) << "only while the mission runs";
}

TEST_F(CatalogueConditions, TheRunningMissionsAndTheFlowsFlags) {
    auto* secondary = Add<game::MissionSecondaryFlagCondition>();
    auto* flow = Add<game::GameFlowFlagCondition>();
    EXPECT_FALSE(secondary->IsMet()) << "no session";
    game::MissionSession& session = EnterMission("m_forest");
    EXPECT_FALSE(secondary->IsMet()) << "flag clear";
    session.get_Progress()->secondaryFlag = true;
    EXPECT_TRUE(secondary->IsMet());
    // Success ends the running state while secondaryFlag is still true, which shows that the flag
    // alone is not enough.
    session.get_Progress()->success = true;
    EXPECT_FALSE(secondary->IsMet()) << "only while the mission runs";

    for (const bool flag : {false, true})
        for (const bool invert : {false, true}) {
            game::GameFlowScreen::FlowFlag = flag;
            flow->invert = invert;
            EXPECT_EQ(flow->IsMet(), flag != invert) << "flag " << flag << ", invert " << invert;
        }
    // The flag is static and outlives the test, so it is put back for whatever runs next.
    game::GameFlowScreen::FlowFlag = false;
}

TEST_F(CatalogueConditions, WeaponClassAndThirdSlot) {
    CreateRootObject();
    Equip({"rifle"});
    auto* owned = Add<game::OwnedWeaponClassCondition>();
    EXPECT_FALSE(owned->IsMet()) << "no class-3 weapon";
    owned->invert = true;
    EXPECT_TRUE(owned->IsMet());
    Equip({"bow"});
    EXPECT_FALSE(owned->IsMet());
    auto* third = Add<game::ThirdSlotCondition>();
    EXPECT_FALSE(third->IsMet()) << "no entries";
    // A list without entries is refused, so the condition's own object is listed to get as far as
    // the slot. The slot stays empty throughout: mode 0 fails on that, and modes 1 and 2 pass.
    third->entries = {engine::Ref<engine::Object>(third->get_gameObject())};
    EXPECT_FALSE(third->IsMet()) << "the third slot is empty";
    third->mode = 1;
    EXPECT_TRUE(third->IsMet());
    third->mode = 2;
    EXPECT_TRUE(third->IsMet());
}

// The weapon-table trigger sends while the player's guns need nothing for the
// current mission: not while an objective's class has no gun.
TEST_F(CatalogueConditions, TheWeaponTableTriggerSendsOnlyWhileNoObjectiveNeedsAGun) {
    ActionWatch watch;
    game::VromiActionDispatch::AddFilter(&watch);
    auto* trigger = Add<game::MissionWeaponTableTrigger>();
    trigger->ActionName = "TableClear";
    // Counts the named action over a single Update: clearing first keeps sends of earlier calls
    // out of the result.
    const auto sends = [&] {
        watch.actions.clear();
        trigger->Update();
        return static_cast<int>(std::count(watch.actions.begin(), watch.actions.end(), "TableClear"));
    };
    EXPECT_EQ(sends(), 0) << "no application root";
    EnterMission("m_canyon");
    EXPECT_EQ(sends(), 0) << "no profile";
    root->CreateProfile();
    game::PlayerProfile& player = *root->get_Profile();
    const auto equip = [&](const char* id) {
        player.get_OwnedWeapons().AddWeapon(id);
        player.EquipWeapon(id);
    };
    equip("rifle");
    EXPECT_EQ(sends(), 0) << "the class-3 objective has no gun";
    equip("bow");
    EXPECT_EQ(sends(), 1);
    EnterMission("m_forest");
    EXPECT_EQ(sends(), 1) << "a mission without objectives needs nothing";
    // Update is still called by hand on the inactive object, so the zero is the trigger's own
    // decision and not the engine skipping the call.
    trigger->get_gameObject()->SetActive(false);
    EXPECT_EQ(sends(), 0) << "disarmed";
    // The watch is a local, so it must leave the dispatch before the test returns. The checks
    // above are EXPECTs, which do not return early and so cannot skip this line.
    game::VromiActionDispatch::RemoveFilter(&watch);
}

}  // namespace

namespace {

TEST_F(CatalogueConditions, NotShownYetTakesItsSequencesKeyAndAsksTheShownKeys) {
    // The shown keys are static state shared between tests, so they are cleared here and again
    // below.
    game::TutorialSequence::ClearShownKeys();
    engine::GameObject* object = engine::GameObject::Create("Sequence");
    // Kept inactive while the parts are put together: the condition takes the sequence's key on
    // activation, and by then progressKey must be set.
    object->SetActive(false);
    object->AddComponent<game::TutorialSequence>()->progressKey = "tutorial.map";
    auto* condition = object->AddComponent<game::NotShownYetCondition>();
    condition->key = "ignored";
    object->SetActive(true);
    EXPECT_EQ(condition->key, "tutorial.map");
    EXPECT_TRUE(condition->IsMet());
    game::TutorialSequence::get_ShownKeys().push_back("tutorial.map");
    EXPECT_FALSE(condition->IsMet());
    game::TutorialSequence::ClearShownKeys();
    auto* alone = Add<game::NotShownYetCondition>();
    EXPECT_FALSE(alone->IsMet()) << "no key";
}

}  // namespace

namespace {

TEST_F(CatalogueConditions, SwitchesObjectsAndTheDebugOption) {
    auto* active = Add<game::ObjectActiveCondition>();
    EXPECT_FALSE(active->IsMet()) << "no target";
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    active->target = badge;
    EXPECT_TRUE(active->IsMet());
    badge->SetActive(false);
    EXPECT_FALSE(active->IsMet());

    auto* debug = Add<game::DebugOptionCondition>();
    EXPECT_FALSE(debug->IsMet()) << "the switch is off, on expected";
    debug->expected = false;
    EXPECT_TRUE(debug->IsMet());

    auto* switches = Add<game::ProfileSwitchesCondition>();
    EXPECT_FALSE(switches->IsMet()) << "no root";
    CreateRootObject();
    EXPECT_TRUE(switches->IsMet()) << "none required";
    // Requirements add up: every needed switch must be on. The second reads ConditionFlagB, the
    // third ConditionFlagC and the first the LocationKind6Seen mark.
    switches->needSecond = true;
    EXPECT_FALSE(switches->IsMet());
    profile.set_ConditionFlagB(true);
    EXPECT_TRUE(switches->IsMet());
    switches->needThird = true;
    EXPECT_FALSE(switches->IsMet());
    profile.set_ConditionFlagC(true);
    switches->needFirst = true;
    EXPECT_FALSE(switches->IsMet()) << "the first switch is the location-kind-6 mark";
    profile.set_ScreenFlagA(true);
    EXPECT_FALSE(switches->IsMet()) << "a screen flag is not a switch";
    profile.set_LocationKind6Seen(true);
    EXPECT_TRUE(switches->IsMet());
}

TEST_F(CatalogueConditions, TheLocationIsCompleteWhenEveryMissionOfItIs) {
    auto* complete = Add<game::LocationCompleteCondition>();
    complete->locationSceneName = "forest";
    EXPECT_FALSE(complete->IsMet()) << "no session";
    EnterMission("m_forest");
    EXPECT_FALSE(complete->IsMet());
    // One id completes the forest, whose only mission this is. The canyon below is judged by its
    // own missions, although the forest's mission is the current one.
    profile.AddId("m_forest");
    EXPECT_TRUE(complete->IsMet());
    complete->locationSceneName = "canyon";
    EXPECT_FALSE(complete->IsMet());
}

}  // namespace

namespace {

TEST_F(CatalogueConditions, RewardsAndKillTypesOfTheMissions) {
    // The reward is looked up on the last completed mission, the item kind and the kill type on
    // the current one. Entering a mission therefore does not move the reward, and completing one
    // does not move the other two.
    auto* reward = Add<game::LastMissionRewardCondition>();
    auto* kind = Add<game::MissionStoreItemKindCondition>();
    auto* killType = Add<game::KillTypeCondition>();
    reward->itemId = "gems";
    kind->itemKind = 3;
    killType->killType = 2;
    EXPECT_FALSE(reward->IsMet()) << "no session";
    game::MissionSession& session = EnterMission("m_forest");
    EXPECT_FALSE(reward->IsMet()) << "no mission completed yet";
    EXPECT_TRUE(kind->IsMet()) << "the coins pack";
    EXPECT_TRUE(killType->IsMet());
    session.set_LastCompletedMissionId("m_forest");
    EXPECT_FALSE(reward->IsMet()) << "coins, not gems";
    reward->itemId = "coins";
    EXPECT_TRUE(reward->IsMet());
    // The canyon's reward is a bundle whose contents are searched, so gems are found although they
    // are not the direct reward.
    session.set_LastCompletedMissionId("m_canyon");
    reward->itemId = "gems";
    EXPECT_TRUE(reward->IsMet()) << "through the bundle";
    EnterMission("m_canyon");
    EXPECT_TRUE(kind->IsMet()) << "the bundle's gems pack";
    kind->itemKind = 1;
    EXPECT_FALSE(kind->IsMet());
    EXPECT_FALSE(killType->IsMet());
}

TEST_F(CatalogueConditions, AStoreLinkCountsOnlyWhenItsLocationsItemIsKnown) {
    auto* condition = Add<game::LocationStoreLinkCondition>();
    EXPECT_FALSE(condition->IsMet()) << "no session";
    EXPECT_FALSE(game::LocationStoreLinkCondition::HasLocationStoreLink(nullptr));
    struct Case {
        const char* missionId;
        bool met;
    };
    const Case cases[] = {{"m_forest", true}, {"m_canyon", false}, {"m_ridge", false}, {"m_unknown", false}};
    for (const Case& c : cases) {
        EnterMission(c.missionId);
        EXPECT_EQ(condition->IsMet(), c.met) << c.missionId;
    }
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    ASSERT_NE(database.GetLocationStoreLink(1), nullptr);
    EXPECT_EQ(database.GetLocationStoreLink(1)->get_StoreItem(), database.GetStoreItem("coins_pack"));
    // Numbers without a link, a negative one included, give null and not an error.
    EXPECT_EQ(database.GetLocationStoreLink(3), nullptr);
    EXPECT_EQ(database.GetLocationStoreLink(-1), nullptr);
}

TEST_F(CatalogueConditions, AMissionsPlaceInItsLocationIsComparedFromTheFirstOrTheLast) {
    game::MissionDefinition* canyon = game::GameDatabase::get_Instance().GetMission("m_canyon");
    ASSERT_NE(canyon, nullptr);
    EXPECT_FALSE(Add<game::MissionPositionCondition>()->IsMet()) << "no session";
    game::MissionSession& session = EnterMission("m_canyon");
    session.SetLocationSceneName("canyon");
    profile.UnlockMissionLocationById("canyon_ml");
    session.SyncProfileLocations();
    ASSERT_NE(canyon->get_Location(), nullptr);
    ASSERT_EQ(canyon->get_IndexInLocation(), 0);
    // Three missions in the canyon's list; the current one is the second.
    canyon->get_Location()->set_MissionCount(3);
    canyon->set_IndexInLocation(1);
    struct Case {
        // Names a place in the list, which is compared as an index with the current mission's
        // index 1. From the first the index is position - 1, so 2 gives 1; from the last it is
        // count - 1 - position, so 1 gives 1 and 0 gives 2. Position 0 from the last thus passes
        // as "before", since 1 is less than 2.
        int position;
        int relative;
        // 0 is equal, 2 after and 4 before.
        int comparison;
        bool met;
    };
    const Case cases[] = {
        {2, 0, 0, true},   // the second from the first
        {1, 0, 0, false},  // not the first
        {1, 0, 2, true},   // after the first
        {3, 0, 4, true},   // before the third
        {1, 1, 0, true},   // the second from the last: 3 - 1 - 1
        {0, 1, 0, false},  // not the last
        {0, 1, 4, true},   // before the last
        {2, 0, 6, false},  // no such comparison
    };
    for (const Case& c : cases) {
        // A new condition for each row, because one that has answered keeps its answer while the
        // current mission stays the same.
        auto* condition = Add<game::MissionPositionCondition>();
        condition->position = c.position;
        condition->relative = c.relative;
        condition->comparison = c.comparison;
        EXPECT_EQ(condition->IsMet(), c.met) << c.position << " " << c.relative << " " << c.comparison;
    }

    auto* cached = Add<game::MissionPositionCondition>();
    cached->position = 2;
    ASSERT_TRUE(cached->IsMet());
    // The mission is now first, so a fresh look at position 2 would refuse; the kept answer still
    // stands.
    canyon->set_IndexInLocation(0);
    EXPECT_TRUE(cached->IsMet()) << "kept for the same current mission";
    EnterMission("m_forest");
    EXPECT_FALSE(cached->IsMet()) << "the forest is not the session's location";
    EnterMission("m_canyon");
    EXPECT_FALSE(cached->IsMet()) << "asked again once the mission changed: now the first";
}

TEST_F(CatalogueConditions, AStoreTilesValueIsTheCountOfTheItemItShows) {
    auto* condition = Add<game::ListItemValueCondition>();
    condition->value = 5;
    EXPECT_FALSE(condition->IsMet()) << "no tile";
    auto* tile = engine::GameObject::Create("Tile")->AddComponent<game::ProductDataListItem>();
    condition->item = tile;
    EXPECT_FALSE(condition->IsMet()) << "a tile showing nothing";
    game::StoreItemDefinition* coins = game::GameDatabase::get_Instance().GetStoreItem("coins_pack");
    game::StoreItemDefinition* gems = game::GameDatabase::get_Instance().GetStoreItem("gems_pack");
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(gems, nullptr);
    tile->SetItem(std::any(coins));
    EXPECT_TRUE(condition->IsMet()) << "five coins";
    // The condition reads the tile's item at each question: the wanted 5 fits the coins and fails
    // on the gems until value becomes 2.
    tile->SetItem(std::any(gems));
    EXPECT_FALSE(condition->IsMet()) << "two gems";
    condition->value = 2;
    EXPECT_TRUE(condition->IsMet());
}

// A tuning table of named values in an otherwise empty content store.
class ContentSwitchConditionTest : public ContentValueTableFixture {
protected:
    // Installs the table after the base has set up its store. Records and names are paired by
    // position, so Hints.On holds the text True and Hints.Unreadable the text maybe.
    void SetUp() override {
        ContentValueTableFixture::SetUp();
        InstallTable({MakeContentValueRecord(game::ContentValueKind::Fixed, "True"),
                      MakeContentValueRecord(game::ContentValueKind::Fixed, "False"),
                      MakeContentValueRecord(game::ContentValueKind::Fixed, "maybe")},
                     {"Hints.On", "Hints.Off", "Hints.Unreadable"});
    }
};

TEST_F(ContentSwitchConditionTest, SwitchesReadTheNamedValuesAsBools) {
    auto* condition = Add<game::ContentSwitchCondition>();
    // Names match ignoring case, as hints.on shows. A text that is no bool and a name absent from
    // the table both read as off.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"Hints.On", true}, {"hints.on", true}, {"Hints.Off", false},
        {"Hints.Unreadable", false}, {"Hints.Absent", false},
    };
    for (const auto& [key, met] : cases) {
        condition->switchKey = key;
        EXPECT_EQ(condition->IsMet(), met) << "'" << key << "'";
    }
}

}  // namespace

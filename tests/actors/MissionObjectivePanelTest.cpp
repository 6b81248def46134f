/*
 * Checks the panel that shows a mission's goal: which prefab and parent it uses, whether it shows
 * one icon per target or a kill counter, and which texts it writes. The fixture writes a small
 * mission table, starts a session and builds two inactive panel templates. A test then usually
 * adds target animals, picks a mission by id through CreateFor and reads the resulting strips and
 * texts. Targets have to exist before the panel is made where a test counts its icons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActorDatabaseFixture.h"
#include "actors/HitZoneNames.h"
#include "actors/MissionObjectivePanel.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "screens/TargetIconRow.h"
#include "services/TextLocale.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::MissionObjectivePanel;
using game::TargetIcon;
using game::TargetIconRow;
using game::VromiText;

// Missions on the kind-0 animal, a running session, and a panel prefab with
// an icon strip, a counter strip (with its warning) and its texts.
class MissionObjectivePanelTest : public ActorDatabaseFixture {
protected:
    // The order matters: the index and the mission table have to be written before ReloadDatabase
    // reads them, and the database has to be loaded before a mission can start. Icons come before
    // panels because MakePanelPrefab stores iconPrefab in both strips.
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        WriteActorIndex(*assets, {"Missions"});
        // "three" and "any" share the goal of three and differ by kill type, which "any" leaves
        // out. "drive" has a goal of ten, large enough to show rounding after scaling, and "marks"
        // is the one row with a required spawn index.
        assets->WriteResource(
            "GameData/Missions",
            DataAssetDocument("MissionDefinition",
                              {{{"id", "three"}, {"targetId", "k0"}, {"targetCount", "3"}, {"killType", "2"}},
                               {{"id", "any"}, {"targetId", "k0"}, {"targetCount", "3"}},
                               {{"id", "drive"}, {"targetId", "k0"}, {"targetCount", "10"}, {"kind", "8"}},
                               {{"id", "marks"}, {"targetId", "k0"}, {"targetCount", "1"},
                                {"requiredSpawnIndex", "2"}, {"killType", "2"}}}));
        ReloadDatabase();
        running = StartMission("three");
        iconPrefab = GameObject::Create("IconPrefab");
        // The template is inactive, so it does not itself appear in the scene next to the icons a
        // strip shows.
        iconPrefab->SetActive(false);
        auto* icon = iconPrefab->AddComponent<TargetIcon>();
        icon->doneMark = GameObject::Create("Done");
        icon->doneMark->get_transform()->SetParent(iconPrefab->get_transform());
        prefab = MakePanelPrefab("Panel");
        altPrefab = MakePanelPrefab("AltPanel");
        parent = GameObject::Create("Parent");
        altParent = GameObject::Create("AltParent");
    }

    void TearDown() override {
        // Both options are reached through static accessors and outlive the fixture, so a test
        // that turns one on would otherwise change the tests that run after it.
        MissionObjectivePanel::get_CounterOption().set_Value(false);
        game::MissionSession::get_LowEndScalingOption().set_Value(false);
        ActorDatabaseFixture::TearDown();
    }

    GameObject* MakePanelPrefab(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* panel = object->AddComponent<MissionObjectivePanel>();
        // Makes a named object under the panel root. The root pointer is captured by value, so the
        // helper does not depend on the local variable itself.
        auto child = [object](const std::string& childName) {
            GameObject* c = GameObject::Create(childName);
            c->get_transform()->SetParent(object->get_transform());
            return c;
        };
        panel->iconStrip = child("Icons")->AddComponent<TargetIconRow>();
        panel->iconStrip->iconPrefab = iconPrefab;
        // Three icons equal the goal of "three" and "any", so a fourth target exceeds both limits
        // at once. Only the icon strip gets this value; the counter strip keeps its default
        // capacity.
        panel->iconStrip->iconCapacity = 3;
        GameObject* counter = child("Counter");
        panel->counterStrip = counter->AddComponent<TargetIconRow>();
        panel->counterStrip->iconPrefab = iconPrefab;
        panel->counterStrip->warningObject = GameObject::Create("Warning");
        // Starts hidden, so that finding it active later proves that the panel switched it on.
        panel->counterStrip->warningObject->SetActive(false);
        panel->counterStrip->warningObject->get_transform()->SetParent(counter->get_transform());
        panel->killsText = child("Kills")->AddComponent<VromiText>();
        panel->requiredCountText = child("Required")->AddComponent<VromiText>();
        panel->spawnMarksText = child("Marks")->AddComponent<VromiText>();
        return object;
    }

    AnimalActor* Target(const std::string& name) {
        auto* actor = GameObject::Create(name)->AddComponent<AnimalActor>();
        actor->set_Definition(game::GameDatabase::get_Instance().GetAnimal("k0"));
        return actor;
    }

    // A target killed and counted by the session.
    AnimalActor* KilledTarget(const std::string& name) {
        // The steps follow a real kill: health drops to zero, the session records the hit, the
        // actor is marked dead, and then the session recounts. The mission whose kill type should
        // judge the hit has to be current before this is called.
        AnimalActor* actor = Target(name);
        actor->set_Health(0.0f);
        running.session->RecordActorHit(actor, nullptr);
        actor->set_IsDead(true);
        running.session->RecountTargetsKilled(actor);
        return actor;
    }

    // Switches the session to the mission first, because the definition handed to Create is read
    // back from the session. The session stays on that mission afterwards. The result is null when
    // Create refuses.
    MissionObjectivePanel* CreateFor(const std::string& missionId) {
        running.session->set_CurrentMissionId(missionId);
        return MissionObjectivePanel::Create(running.session->get_CurrentDefinition(), prefab, altPrefab, parent,
                                             altParent, false);
    }

    // Counts the icons that carry the done state; icons bound to a live target and plain
    // placeholders are expected to add nothing.
    static int CountDone(const TargetIconRow* row) {
        int done = 0;
        for (const auto& icon : row->get_Icons()) done += icon->get_IsDone() ? 1 : 0;
        return done;
    }

    // Mission changes, recorded hits and kill counts in these tests go through this one session.
    RunningMission running;
    GameObject* iconPrefab = nullptr;
    GameObject* prefab = nullptr;
    GameObject* altPrefab = nullptr;
    GameObject* parent = nullptr;
    GameObject* altParent = nullptr;
};

TEST_F(MissionObjectivePanelTest, TheKillTypeChoosesThePrefabAndHidesTheOtherParent) {
    MissionObjectivePanel* zoned = CreateFor("three");
    ASSERT_NE(zoned, nullptr);
    EXPECT_EQ(zoned->get_transform()->get_parent(), parent->get_transform());
    EXPECT_FALSE(altParent->get_activeSelf());
    EXPECT_TRUE(parent->get_activeSelf());

    // Undoes the hiding caused by the first panel, so the second one starts with both parents
    // visible and has to hide the other one itself.
    altParent->SetActive(true);
    MissionObjectivePanel* any = CreateFor("any");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->get_transform()->get_parent(), altParent->get_transform());
    EXPECT_FALSE(parent->get_activeSelf());

    // Without a mission there is nothing to show, so the result is null even with both prefabs
    // present.
    EXPECT_EQ(MissionObjectivePanel::Create(nullptr, prefab, altPrefab, parent, altParent, false), nullptr);
    // "any" needs the alternate prefab. When that is null the other prefab is not used in its
    // place, and the result is null.
    running.session->set_CurrentMissionId("any");
    EXPECT_EQ(MissionObjectivePanel::Create(running.session->get_CurrentDefinition(), prefab, nullptr, parent,
                                            altParent, false),
              nullptr);
}

TEST_F(MissionObjectivePanelTest, OnlyTheZonedPanelIsResetToItsParentsPlace) {
    // Parents at x 5 and prefabs at (1, 2, 0) make the two outcomes differ. The zoned panel ends
    // at local zero, which is world (5, 0, 0), while the other keeps world (1, 2, 0), which is
    // local (-4, 2, 0) under its parent.
    parent->get_transform()->set_position(engine::Vector3(5.0f, 0.0f, 0.0f));
    altParent->get_transform()->set_position(engine::Vector3(5.0f, 0.0f, 0.0f));
    prefab->get_transform()->set_position(engine::Vector3(1.0f, 2.0f, 0.0f));
    altPrefab->get_transform()->set_position(engine::Vector3(1.0f, 2.0f, 0.0f));
    MissionObjectivePanel* zoned = CreateFor("three");
    ASSERT_NE(zoned, nullptr);
    EXPECT_EQ(zoned->get_transform()->get_localPosition(), engine::Vector3::zero);
    MissionObjectivePanel* any = CreateFor("any");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->get_transform()->get_parent(), altParent->get_transform());
    EXPECT_EQ(any->get_transform()->get_position(), engine::Vector3(1.0f, 2.0f, 0.0f));
}

TEST_F(MissionObjectivePanelTest, PanelsMadeOneAfterAnotherEachShowUnderAVisibleParent) {
    // Going any, three, any makes both parents pass from hidden back to shown. Hiding the other
    // parent alone would not do: the second panel would then sit under a parent that the first one
    // had switched off.
    ASSERT_NE(CreateFor("any"), nullptr);
    EXPECT_FALSE(parent->get_activeSelf());
    ASSERT_NE(CreateFor("three"), nullptr);
    EXPECT_TRUE(parent->get_activeSelf()) << "the zoned panel's parent is shown again";
    EXPECT_FALSE(altParent->get_activeSelf());
    ASSERT_NE(CreateFor("any"), nullptr);
    EXPECT_TRUE(altParent->get_activeSelf());
    EXPECT_FALSE(parent->get_activeSelf());
}

TEST_F(MissionObjectivePanelTest, TwoLiveTargetsAndOneKillFillThreeIconsWithoutPlaceholders) {
    // Has to come before KilledTarget, which lets the session judge and count the hit under the
    // mission current at that time.
    running.session->set_CurrentMissionId("any");  // any kill counts
    Target("First");
    Target("Second");
    KilledTarget("Killed");
    ASSERT_EQ(running.session->get_TargetsKilled(), 1);
    MissionObjectivePanel* panel = CreateFor("any");
    ASSERT_NE(panel, nullptr);
    const TargetIconRow* strip = panel->iconStrip.get();
    // Two live targets plus one recorded kill make three, exactly the goal, so no placeholder is
    // added and no fourth icon appears.
    ASSERT_EQ(strip->get_Icons().size(), 3u);
    EXPECT_EQ(CountDone(strip), 1);  // the recorded kill
    int bound = 0;
    for (const auto& icon : strip->get_Icons()) bound += icon->get_IsBound() ? 1 : 0;
    // Only the two live targets are bound to an actor; the icon for the kill is done but not
    // bound.
    EXPECT_EQ(bound, 2);
    // Three entries still fit the strip, so the counter that would replace it stays hidden.
    EXPECT_FALSE(panel->counterStrip->get_gameObject()->get_activeSelf());
    EXPECT_EQ(panel->requiredCountText->get_Text(), "x3");
}

TEST_F(MissionObjectivePanelTest, WithoutLiveTargetsThePlaceholdersFillTheGoal) {
    // One target against a goal of three leaves two places to fill.
    Target("Only");
    MissionObjectivePanel* panel = CreateFor("three");
    ASSERT_NE(panel, nullptr);
    // one actor icon and two plain icons, none done
    EXPECT_EQ(panel->iconStrip->get_Icons().size(), 3u);
    EXPECT_EQ(CountDone(panel->iconStrip.get()), 0);
}

TEST_F(MissionObjectivePanelTest, MoreTargetsThanTheGoalOrTheStripCountKillsNeverAboveTheGoal) {
    // Four targets are more than the goal of three and more than the strip's three places, so the
    // panel switches from icons to the counter.
    for (int i = 0; i < 4; ++i) Target("Target" + std::to_string(i));
    MissionObjectivePanel* panel = CreateFor("three");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->iconStrip->get_Icons().empty());
    EXPECT_TRUE(panel->counterStrip->get_gameObject()->get_activeSelf());
    // The counter needs a single icon next to its text, however many targets there are.
    EXPECT_EQ(panel->counterStrip->get_Icons().size(), 1u);
    EXPECT_EQ(panel->killsText->get_Text(), "0/3");
    // Five kills against a goal of three must read 3/3, as the shown number is capped at the goal.
    // The session's value changes without telling the panel, so RefreshCounters is called by hand.
    running.session->set_TargetsKilled(5);
    panel->RefreshCounters();
    EXPECT_EQ(panel->killsText->get_Text(), "3/3");
}

TEST_F(MissionObjectivePanelTest, TheDebugSwitchCountsEvenAFewTargets) {
    Target("Only");
    // One target would normally be shown as an icon. The switch is set before the panel is made,
    // because the counter is checked straight after creation.
    MissionObjectivePanel::get_CounterOption().set_Value(true);
    MissionObjectivePanel* panel = CreateFor("three");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->counterStrip->get_gameObject()->get_activeSelf());
}

TEST_F(MissionObjectivePanelTest, TooFewTargetsLeftInPlayShowTheCounterWarning) {
    for (int i = 0; i < 4; ++i) Target("Target" + std::to_string(i));
    MissionObjectivePanel* panel = CreateFor("three");
    ASSERT_NE(panel, nullptr);
    GameObject* warning = panel->counterStrip->warningObject.get();
    ASSERT_NE(warning, nullptr);
    AnimalActor* other = Target("Other");
    // An excluded actor does not count as a target, so four actors remain in play even though five
    // exist.
    other->set_ExcludeFromMission(true);
    panel->OnTargetEvent(other);  // not a target: nothing
    panel->OnTargetEvent(AnimalActor::get_Instances().front().get());
    EXPECT_FALSE(warning->get_activeSelf());  // four in play for three

    // Kills everyone but Target0 and the excluded actor. The session records no kills here, so the
    // goal still needs three while one target is left, and the warning has to appear.
    for (const auto& ref : AnimalActor::get_Instances())
        if (ref.get() != other && ref->get_gameObject()->get_name() != "Target0") ref->set_IsDead(true);
    panel->OnTargetEvent(AnimalActor::get_Instances().front().get());
    EXPECT_TRUE(warning->get_activeSelf());  // one left for three
}

TEST_F(MissionObjectivePanelTest, LowEndDevicesShowTheScaledGoalRoundedAsTheSettingsSay) {
    // Scaling applies only with this option on; the goal of "drive" would otherwise stay at ten.
    game::MissionSession::get_LowEndScalingOption().set_Value(true);
    auto settings = std::make_shared<game::GlobalSettings>();
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    struct Case {
        float factor;
        bool roundUp;
        const char* expected;
    };
    // A goal of 10 times 0.25 is 2.5, shown as 3 when rounding up and as 2 when not. Times 0.01 it
    // is 0.1, which gives 1 when rounding up and is also raised to 1 when not, so the goal never
    // shows as zero in these cases.
    for (const Case& c : {Case{0.25f, true, "x3"}, Case{0.25f, false, "x2"}, Case{0.01f, true, "x1"},
                          Case{0.01f, false, "x1"}}) {
        // The test edits the same settings object that the database was given, so a new panel sees
        // the new values without another set_GlobalSettings call.
        settings->set_LowEndDeviceFactor(c.factor);
        settings->set_LowEndRoundUp(c.roundUp);
        MissionObjectivePanel* panel = CreateFor("drive");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->requiredCountText->get_Text(), c.expected) << c.factor << " up " << c.roundUp;
    }
    // The database is a shared instance, so the settings are taken out again rather than left for
    // later tests.
    game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
}

TEST_F(MissionObjectivePanelTest, SpawnMarksShowOnlyForARequiredSpawnIndex) {
    MissionObjectivePanel* marked = CreateFor("marks");
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(marked->spawnMarksText->get_gameObject()->get_activeSelf());
    // Spawn index 2 shows as two asterisks. A mission without the index hides the text object
    // instead of leaving an empty text.
    EXPECT_EQ(marked->spawnMarksText->get_Text(), "**");
    MissionObjectivePanel* plain = CreateFor("three");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->spawnMarksText->get_gameObject()->get_activeSelf());
}

// Every kill type a mission can ask for, a zone or any kill, is named in the
// shipped string tables of each language under the text keys the panel forms.
TEST_F(MissionObjectivePanelTest, TheShippedTablesNameEveryKillTypeThePanelShows) {
    ASSERT_TRUE(assets->CopyShippedTexts());
    game::ContentStore::InitializeWith({});
    running.session->set_CurrentMissionId("three");
    // The cast allows the kill type to be changed in place, so one mission can stand for every
    // kill type. It edits the session's own definition, not a copy, which is why the type is put
    // back to 2 at the end.
    auto* mission = const_cast<game::MissionDefinition*>(running.session->get_CurrentDefinition());
    ASSERT_NE(mission, nullptr);
    MissionObjectivePanel* panel = CreateFor("three");
    ASSERT_NE(panel, nullptr);
    // MakePanelPrefab leaves these two texts unset, so they are attached to the finished panel.
    // Fill has to run again afterwards to write them.
    panel->killTypeText = GameObject::Create("KillType")->AddComponent<VromiText>();
    panel->killTypeTitleText = GameObject::Create("KillTypeTitle")->AddComponent<VromiText>();
    // Tells a real text from an empty one or a key in square brackets. The empty check comes first
    // because front and back need at least one character.
    const auto shown = [](const VromiText* text) {
        const std::string& value = text->get_Text();
        return !value.empty() && !(value.front() == '[' && value.back() == ']');  // not the missing-text form
    };
    std::vector<int> killTypes;
    // The loop ends before kNoZone, which is not a kill type to show. The value for any kill lies
    // outside the loop and is added by hand.
    for (int zone = 0; zone < game::HitZoneNames::kNoZone; ++zone) killTypes.push_back(zone);
    killTypes.push_back(game::MissionDefinition::kAnyKillType);
    for (const char* language : {"en", "fr"}) {
        game::ContentStringTables::set_Language(language);
        // The cache is cleared after the language changes; otherwise a text resolved in the
        // previous language could be shown again and the check would prove nothing for this one.
        game::TextLocale::ClearCache();
        for (const int killType : killTypes) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(killType));
            mission->set_KillType(killType);
            panel->Fill(mission, false);
            EXPECT_TRUE(shown(panel->killTypeText.get())) << panel->killTypeText->get_Text();
            EXPECT_TRUE(shown(panel->killTypeTitleText.get())) << panel->killTypeTitleText->get_Text();
        }
    }
    // The exact wordings below are English, and the loop ended on French.
    game::ContentStringTables::set_Language("en");
    game::TextLocale::ClearCache();
    mission->set_KillType(static_cast<int>(game::HitZone::Brain));
    panel->Fill(mission, false);
    EXPECT_EQ(panel->killTypeText->get_Text(), "Brain shot");
    EXPECT_EQ(panel->killTypeTitleText->get_Text(), "Brain");
    mission->set_KillType(game::MissionDefinition::kAnyKillType);
    panel->Fill(mission, false);
    EXPECT_EQ(panel->killTypeText->get_Text(), "Any shot");
    // Restores the value that "three" has in the mission table, then drops the shipped tables, the
    // cached texts and the store, so none of them carries over into another test.
    mission->set_KillType(2);
    game::ContentStringTables::Reset();
    game::TextLocale::ClearCache();
    game::ContentStore::Shutdown();
}

}  // namespace

/*
 * Builds mission info panels from bare engine objects or a small prefab and checks how they turn
 * progress, timers, badges, missions and attached objects into visible state. MakePanel wires the
 * parts a panel needs while its object is inactive, then activates it; a test adds the few extra
 * parts it looks at. Panels are kept in a static list that selection goes through, and the player
 * profile is a global pointer, so the fixture resets both around each test. Timers and bubble
 * content need frame steps before their results can be read.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/ScriptableObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionLocation.h"
#include "screens/MissionCostLabel.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "profile/PlayerProfile.h"
#include "content/AssetReference.h"
#include "engine/Resources.h"
#include "screens/menus/MissionInfoPanel.h"
#include "screens/menus/TimedMissionInfoPanel.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::MissionInfoPanel;
using game::SeriesMissionInfoPanel;

class MissionInfoPanelTest : public EngineFixture {
protected:
    // The static panel list is emptied first, so Select cannot meet a panel from an earlier test,
    // and the empty profile stands in as the current player.
    void SetUp() override {
        EngineFixture::SetUp();
        MissionInfoPanel::ResetInstances();
        game::PlayerProfile::SetInstance(&profile);
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture, so it is cleared before that
        // member is destroyed.
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
        // Runs after the base has torn down the engine, so the static list starts empty for
        // whatever test follows.
        MissionInfoPanel::ResetInstances();
    }
    // A panel with four pips, its meter and texts, on an object with a button.
    template <class T = MissionInfoPanel>
    T* MakePanel(bool withButton = true) {
        engine::GameObject* object = engine::GameObject::Create("Panel");
        // The object stays inactive while its parts are wired; it is activated last, so code that
        // runs on activation finds the fields filled in.
        object->SetActive(false);
        if (withButton) object->AddComponent<game::VromiButton>();
        T* panel = object->AddComponent<T>();
        for (int i = 0; i < 4; ++i) panel->progressPips.emplace_back(engine::GameObject::Create("Pip")->AddComponent<game::VromiWidget>());
        panel->progressMeter = engine::GameObject::Create("Meter")->AddComponent<game::VromiMeter>();
        panel->progressText = engine::GameObject::Create("Progress")->AddComponent<game::VromiText>();
        panel->detailText = engine::GameObject::Create("Detail")->AddComponent<game::VromiText>();
        panel->detailBackground = engine::GameObject::Create("DetailBack");
        panel->timerRunningObject = engine::GameObject::Create("Running");
        panel->expiredObject = engine::GameObject::Create("Expired");
        auto* animation = engine::GameObject::Create("ExpiredAnimation")->AddComponent<engine::Animation>();
        // A clip of half a second, so the expiry animation has something to play.
        animation->AddClip(engine::AnimationClip::Create("pop", 0.5f), "pop");
        panel->expiredAnimation = animation;
        object->SetActive(true);
        return panel;
    }
    // Reads each pip's own active flag. The pips are not children of the panel, so the panel being
    // off would not change the count.
    [[nodiscard]] static int ActivePips(const MissionInfoPanel* panel) {
        int count = 0;
        for (const auto& pip : panel->progressPips) count += pip->get_gameObject()->get_activeSelf() ? 1 : 0;
        return count;
    }

    game::PlayerProfile profile;
};

TEST_F(MissionInfoPanelTest, ProgressShowsPipsMeterAndTheOneBasedPosition) {
    MissionInfoPanel* panel = MakePanel();
    // The pips and meter show completed steps, while the text shows the current one. With 3 of 4,
    // three pips light and the meter is 3 / 4 = 0.75, but the text is 3 + 1 = "4/4". With a total
    // of 0 the division is avoided and the text still reads "1/0".
    struct Case {
        int current, total;
        int pips;
        float meter;
        const char* text;
    };
    // an empty series reads as an empty meter, never NaN
    for (const Case& c : {Case{0, 4, 0, 0.0f, "1/4"}, Case{3, 4, 3, 0.75f, "4/4"}, Case{0, 0, 0, 0.0f, "1/0"}}) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.total);
        panel->SetProgress(c.current, c.total);
        EXPECT_EQ(ActivePips(panel), c.pips);
        EXPECT_FLOAT_EQ(panel->progressMeter->get_Value(), c.meter);
        EXPECT_EQ(panel->progressText->get_Text(), c.text);
        EXPECT_EQ(panel->get_Total(), c.total);
    }
}

TEST_F(MissionInfoPanelTest, TheCountdownShowsHoursMinutesSecondsAndExpiresOnce) {
    // 3725 s is 1 * 3600 + 2 * 60 + 5, and each part is padded to two digits.
    EXPECT_EQ(MissionInfoPanel::FormatTime(3725), "01:02:05");
    // 360000 / 3600 is 100 hours: hours neither roll over into days nor get cut to two digits.
    EXPECT_EQ(MissionInfoPanel::FormatTime(360000), "100:00:00");
    MissionInfoPanel* panel = MakePanel();
    double left = 3725.0;
    // The getter captures the variable by reference, so changing left moves the clock without
    // waiting in real time.
    panel->SetTimer([&left]() -> std::optional<MissionInfoPanel::TimerRecord> {
        return MissionInfoPanel::TimerRecord{game::TimeSpan::FromSeconds(left), 0.0f, ""};
    });
    // The text is right before any frame step, so SetTimer refreshes the panel itself.
    EXPECT_EQ(panel->detailText->get_Text(), "01:02:05");
    EXPECT_TRUE(panel->timerRunningObject->get_activeSelf());
    // The getter still returns a record, now with no time left; the next step reads it and
    // switches the panel to its expired look.
    left = 0.0;
    Step(1);
    EXPECT_TRUE(panel->get_ExpiredShown());
    EXPECT_TRUE(panel->expiredObject->get_activeSelf());
    EXPECT_FALSE(panel->detailText->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->timerRunningObject->get_activeSelf());
    // once only: a hidden expiry object stays hidden on later refreshes at 0
    panel->expiredObject->SetActive(false);
    panel->detailText->get_gameObject()->SetActive(true);
    // Two more refreshes at 0 must not show the object again, so expiry is remembered and not
    // worked out anew each frame.
    Step(2);
    EXPECT_FALSE(panel->expiredObject->get_activeSelf());
}

TEST_F(MissionInfoPanelTest, SelectMarksOnePanelAndSkipsAPanelWithoutButton) {
    MissionInfoPanel* first = MakePanel();
    MissionInfoPanel* second = MakePanel();
    // This panel is in the static list too, so Select reaches it, logs one error and goes on.
    MakePanel(false);
    // Capturing starts after the panels are made, so only what Select logs is counted.
    LogCapture log;
    MissionInfoPanel::Select(second);
    EXPECT_FALSE(first->get_Button()->get_Selected());
    EXPECT_TRUE(second->get_Button()->get_Selected());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(MissionInfoPanelTest, TheBadgeShowsWithTextAndBothDismissalsAreHandled) {
    MissionInfoPanel* panel = MakePanel();
    panel->badgeObject = engine::GameObject::Create("Badge");
    panel->badgeText = engine::GameObject::Create("BadgeText")->AddComponent<game::VromiText>();
    // Hidden by hand, so the next check shows that an empty text leaves the badge hidden.
    panel->badgeObject->SetActive(false);
    panel->ShowBadge("");
    EXPECT_FALSE(panel->badgeObject->get_activeSelf());
    panel->ShowBadge("New!");
    EXPECT_TRUE(panel->badgeObject->get_activeSelf());
    EXPECT_EQ(panel->badgeText->get_Text(), "New!");
    // The animated dismissal is checked only for being handled; the badge is required to be gone
    // after the instant one.
    EXPECT_TRUE(panel->HandleAction(MissionInfoPanel::AnimatedDismissAction, nullptr, {}));
    EXPECT_TRUE(panel->HandleAction(MissionInfoPanel::InstantDismissAction, nullptr, {}));
    EXPECT_FALSE(panel->badgeObject->get_activeSelf());
    // An unknown action returns false, so the panel does not claim actions meant for something
    // else.
    EXPECT_FALSE(panel->HandleAction("Other", nullptr, {}));
}

TEST_F(MissionInfoPanelTest, TheSeriesCountsStepsLeftAndNeverBelowZero) {
    struct Case {
        int held;  // ids 1 .. held are in the profile
        int remaining;
    };
    // The series has ten steps: 3 held leaves 10 - 3 = 7. With 11 or 12 held, a plain subtraction
    // would give -1 or -2, but the result stays at 0.
    for (const Case& c : {Case{0, 10}, Case{3, 7}, Case{10, 0}, Case{11, 0}, Case{12, 0}}) {
        SCOPED_TRACE(c.held);
        game::PlayerProfile held;
        // The ids are numbered from 1, so held = 0 adds nothing and the full count remains.
        for (int n = 1; n <= c.held; ++n) held.AddId("series_" + std::to_string(n));
        EXPECT_EQ(SeriesMissionInfoPanel::CountRemaining(held), c.remaining);
    }
}

// A prefab with one object; the %s takes the name, by which the test later tells the two bubbles
// apart.
constexpr const char* kBubblePrefab = R"({"objects": [{"id": 1, "name": "%s", "active": true, "components": [
  {"id": 2, "type": "engine.Transform"}]}]})";

std::shared_ptr<game::MissionDefinition> MissionWithBubble(const std::string& assetName, int cost) {
    auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
    const engine::TypeInfo* type = engine::TypeRegistry::Find<game::MissionDefinition>();
    // Writes the asset name through the type registry by field name. The lookup is dereferenced
    // unchecked, so a renamed field has to be renamed here too.
    type->FindField("assetName")->Get<std::string>(mission.get(), *type) = assetName;
    mission->set_MeterCost(cost);
    return mission;
}

TEST_F(MissionInfoPanelTest, SetMissionShowsTheCostAndKeepsOnlyTheNewestMissionsBubbleContent) {
    TempAssets assets;
    engine::Application::SetPlaying(true);
    // The loader's state is static, so it is cleared before the mode is chosen. Built-in resources
    // make it read the files written below.
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::Reset();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    for (const char* name : {"BubbleA", "BubbleB"}) {
        char prefab[256];
        // snprintf never writes past the buffer, but it would cut off a longer prefab and leave
        // broken JSON, so the buffer has to grow with the template.
        std::snprintf(prefab, sizeof prefab, kBubblePrefab, name);
        // The path below Resources, without the extension, is the asset name the missions use:
        // "Bubbles/BubbleA".
        assets.Write(std::string("Resources/Bubbles/") + name + ".prefab.json", prefab);
    }
    MissionInfoPanel* panel = MakePanel();
    panel->costLabel = engine::GameObject::Create("Cost")->AddComponent<game::MissionCostLabel>();
    panel->costLabel->costText = engine::GameObject::Create("CostText")->AddComponent<game::VromiText>();
    const auto first = MissionWithBubble("Bubbles/BubbleA", 3);
    const auto second = MissionWithBubble("Bubbles/BubbleB", 5);
    const auto none = MissionWithBubble("", 1);
    panel->SetMission(first.get());
    // The second mission follows with no step in between, so the first one's content must not
    // remain, whether it was loaded already or still on its way.
    panel->SetMission(second.get());
    Step(3);
    EXPECT_EQ(panel->costLabel->costText->get_Text(), "5");
    ASSERT_NE(panel->get_BubbleContent(), nullptr);
    // Searches for the name as a part, because an instance's name may have something added to the
    // prefab's.
    EXPECT_NE(panel->get_BubbleContent()->get_name().find("BubbleB"), std::string::npos);
    EXPECT_EQ(panel->get_BubbleContent()->get_transform()->get_parent(), panel->get_transform());
    ASSERT_NE(second->GetContentRef(), nullptr);
    EXPECT_NE(second->GetContentRef()->get_Prefab(), nullptr) << "loaded through the mission's own reference";
    // Counting the children by name finds a leftover BubbleA that get_BubbleContent alone would
    // not reveal.
    int bubbles = 0;
    for (int i = 0; i < panel->get_transform()->get_childCount(); ++i)
        bubbles += panel->get_transform()->GetChild(i)->get_gameObject()->get_name().find("Bubble") != std::string::npos;
    EXPECT_EQ(bubbles, 1) << "the earlier mission's content is gone";

    // A mission without bubble content loads nothing and keeps the shown one.
    panel->SetMission(none.get());
    Step(2);
    EXPECT_NE(panel->get_BubbleContent(), nullptr);
    // The cost follows the new mission even though the bubble stays, so the two are updated
    // independently.
    EXPECT_EQ(panel->costLabel->costText->get_Text(), "1");
    game::ContentLoader::Reset();
    game::ContentLoader::ResetLoadingMode();
}

TEST_F(MissionInfoPanelTest, TheButtonsActionsCarryThePanel) {
    MissionInfoPanel* panel = MakePanel();
    ASSERT_NE(panel->get_Button(), nullptr);
    const auto& getter = panel->get_Button()->get_ActionDataGetter();
    ASSERT_TRUE(getter);
    const std::any data = getter();
    // std::any matches the exact type only, so the getter has to store a MissionInfoPanel pointer;
    // a pointer to a derived class would fail the cast.
    ASSERT_EQ(data.type(), typeid(MissionInfoPanel*));
    EXPECT_EQ(std::any_cast<MissionInfoPanel*>(data), panel);
}

TEST_F(MissionInfoPanelTest, ATimedPanelPrefabSetsItsColourSwitches) {
    TempAssets assets;
    // The refs 4 and 5 name ids that come later in the text, in the children, so loading has to
    // resolve them after the objects are read.
    assets.Write("Resources/UI/TestTimedPanel.prefab.json", R"({"objects": [{"id": 1, "name": "Timed", "active": true,
  "components": [{"id": 2, "type": "TimedMissionInfoPanel", "fields": {"lockedObject": {"ref": 5},
    "colourSwitches": [{"target": {"ref": 4}, "colours": [{"key": "gold", "colour": [1, 0.5, 0, 1]}]}]}}],
  "children": [{"id": 3, "name": "Tint", "active": true, "components": [{"id": 4, "type": "VromiWidget"}]},
               {"id": 5, "name": "Locked", "active": true, "components": []}]}]})");
    // Forgets earlier loads, so the lookup below reads the file just written.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestTimedPanel");
    ASSERT_NE(prefab, nullptr);
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    const auto* panel = made->GetComponent<game::TimedMissionInfoPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->colourSwitches.size(), 1u);
    const game::KeyedColourList& list = panel->colourSwitches[0];
    // The target has to be the widget of the new instance: references inside a prefab are moved to
    // the copy and do not point back to the prefab.
    EXPECT_EQ(list.target.get(), made->get_transform()->Find("Tint")->get_gameObject()->GetComponent<game::VromiWidget>());
    EXPECT_EQ(list.Find("gold"), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // A key that is not in the list gives white, so a lookup has no failure to handle.
    EXPECT_EQ(list.Find("silver"), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(panel->lockedObject.get(), made->get_transform()->Find("Locked")->get_gameObject());
}

TEST_F(MissionInfoPanelTest, SetMissionShowsTheDoneLookByTheLocationsKind) {
    struct Case {
        const char* name;
        int kind;  // -1: no location
        bool held;  // the profile holds the mission's id
        bool done;
    };
    // Without a location the mission counts as done although its id is not held. Kind 3 is never
    // shown as done, even when held. For the other kind, the profile decides: held is done, not
    // held is open.
    const Case cases[] = {
        {"no location", -1, false, true},       {"kind 3, held", 3, true, false},
        {"other kind, held", 1, true, true},    {"other kind, not held", 1, false, false},
    };
    MissionInfoPanel* panel = MakePanel();
    panel->titleText = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
    panel->doneObject = engine::GameObject::Create("Done");
    panel->notDoneObjects = {engine::GameObject::Create("Open1"), engine::GameObject::Create("Open2")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
        record->set_Kind(c.kind);
        // The location keeps its raw record pointer within this pass only. Being declared before
        // the mission, it is destroyed after it, so the mission never points to a dead location.
        game::MissionLocation location(record.get());
        auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
        mission->set_Id(std::string("m_") + c.name);
        if (c.kind >= 0) mission->AttachLocation(&location);
        game::PlayerProfile held;
        if (c.held) held.AddId(mission->get_Id());
        // SetMission reads the current profile, so the row's own profile is put in place just for
        // that call. It is local to the loop, so the fixture's profile goes back right after.
        game::PlayerProfile::SetInstance(&held);
        panel->SetMission(mission.get());
        game::PlayerProfile::SetInstance(&profile);
        EXPECT_EQ(panel->doneObject->get_activeSelf(), c.done);
        // The open-state objects are the exact opposite of the done object, so one of the two
        // looks is on in each row.
        for (const auto& open : panel->notDoneObjects) EXPECT_EQ(open->get_activeSelf(), !c.done);
        EXPECT_EQ(panel->titleText->get_Text(), mission->GetTitle());
    }
}

TEST_F(MissionInfoPanelTest, TheAttachedObjectRidesUnderThePanelAndAFullMeterShowsItsDetail) {
    MissionInfoPanel* panel = MakePanel();
    MissionInfoPanel* attached = MakePanel();
    // Switched off by hand, so that seeing it on later proves the meter did it.
    attached->detailText->get_gameObject()->SetActive(false);
    panel->SetAttachedObject(attached->get_gameObject());
    EXPECT_EQ(attached->get_transform()->get_parent(), panel->get_transform());
    // The local position is set on attaching; -10 on z applies whatever position the object had
    // before.
    EXPECT_EQ(attached->get_transform()->get_localPosition(), engine::Vector3(0.0f, 0.0f, -10.0f));
    // Half full changes nothing on the attached panel; only the step to 1.0 brings up its detail
    // text.
    panel->SetMeter(0.5f);
    EXPECT_FALSE(attached->detailText->get_gameObject()->get_activeSelf());
    panel->SetMeter(1.0f);
    EXPECT_TRUE(attached->detailText->get_gameObject()->get_activeSelf()) << "the panel is enabled";

    engine::GameObject* other = engine::GameObject::Create("Other");
    panel->SetAttachedObject(other);
    // Replacing the object detaches the earlier one and does not destroy it: it can still be read
    // here, with no parent.
    EXPECT_EQ(attached->get_transform()->get_parent(), nullptr) << "the earlier object is let go";
    EXPECT_EQ(panel->get_AttachedObject(), other);
}

TEST_F(MissionInfoPanelTest, AnEmptySubtitleHidesTheDetailLine) {
    MissionInfoPanel* panel = MakePanel();
    panel->SetSubtitle("Dawn only");
    EXPECT_TRUE(panel->detailText->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->detailBackground->get_activeSelf());
    EXPECT_EQ(panel->detailText->get_Text(), "Dawn only");
    // An empty subtitle hides the background together with the text, so no blank strip is left
    // behind.
    panel->SetSubtitle("");
    EXPECT_FALSE(panel->detailText->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->detailBackground->get_activeSelf());
}

}  // namespace

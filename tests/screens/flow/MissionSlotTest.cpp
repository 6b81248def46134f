/*
 * Checks how a mission slot places its marker, names its mission and moves between its looks.
 * Setup clones the marker prefab, picks the variant for the slot's index, sets the label and
 * stores the colours; Apply then turns the position from 0 to 1 and the chosen scheme into colours
 * for marker and label. Play moves that position over the engine's frames, or at once when given
 * no time. The first fixture builds a slot by hand, while the second loads mission and animal
 * tables to check which name the label gets.
 */
#include "screens/flow/MissionSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MissionDatabaseFixture.h"
#include "engine/Engine.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionLocation.h"
#include "common/RecordFields.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/MissionDefinition.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::Color;
using game::MissionSlot;
using game::MissionSlotMarker;

const Color kWhite(1, 1, 1, 1);
const Color kBlack(0, 0, 0, 1);
// The done, locked and label colours differ from one another and from black and white, so a wrong
// source for a colour cannot pass by chance.
const Color kDone(0.1f, 0.8f, 0.2f, 1.0f);
const Color kLocked(0.4f, 0.4f, 0.4f, 1.0f);
const Color kOwnLabel(0.9f, 0.7f, 0.1f, 1.0f);

// Compares channel by channel with a small tolerance, because blended colours are seldom exact in
// floating point.
void ExpectColour(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// A slot with a label of its own colour, a done marker, a pending object and
// two legacy animations; the marker prefab has two variants, each a widget on
// a child object, and a scale of 2.
class MissionSlotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::UiHelpers::SetText("mission_title_marsh", "Marsh hunt");
        mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
        // The record's title is a text key, not the text itself; the label shows Marsh hunt
        // because that key was registered above.
        SetRecordField(*mission, "titleKey", std::string("mission_title_marsh"));

        slot = engine::GameObject::Create("Slot")->AddComponent<MissionSlot>();
        slot->label = engine::GameObject::Create("Label")->AddComponent<game::VromiText>();
        slot->label->set_Color(kOwnLabel);
        slot->doneMarker = engine::GameObject::Create("Done");
        slot->pendingObject = engine::GameObject::Create("Pending");
        slot->doneAnimation = engine::GameObject::Create("DoneAnimation")->AddComponent<engine::Animation>();
        slot->doneAnimation->AddClip(engine::AnimationClip::Create("pop", 1.0f), "pop");
        slot->doneHoldAnimation = engine::GameObject::Create("HoldAnimation")->AddComponent<engine::Animation>();
        // The length of 0.5 seconds matters later, when the held pose is checked close to the end
        // of this clip.
        slot->doneHoldAnimation->AddClip(engine::AnimationClip::Create("settle", 0.5f), "settle");

        prefab = engine::GameObject::Create("MarkerPrefab");
        // A scale other than 1 makes it visible whether Setup resets the clone's scale or keeps
        // the prefab's.
        prefab->get_transform()->set_localScale(engine::Vector3(2, 2, 2));
        auto* marker = prefab->AddComponent<MissionSlotMarker>();
        for (const char* name : {"First", "Second"}) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->get_transform()->SetParent(prefab->get_transform(), false);
            game::MissionSlotMarkerVariant variant;
            variant.widget = child->AddComponent<game::VromiWidget>();
            marker->variants.push_back(variant);
        }
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The registered texts are shared by the whole process, so they are cleared for the next
        // test.
        game::UiHelpers::ClearTexts();
    }

    // The variant widgets of the instance the slot made.
    std::vector<game::VromiWidget*> InstanceVariants() const {
        // Reads the marker clone, not the prefab. The list stays empty when the slot has no
        // marker, so callers check its size or know that Setup made one before they index it.
        std::vector<game::VromiWidget*> widgets;
        if (MissionSlotMarker* marker = slot->marker.get())
            for (const game::MissionSlotMarkerVariant& variant : marker->variants) widgets.push_back(variant.widget.get());
        return widgets;
    }

    // The fixture owns the mission; Setup is given only a plain pointer, so the record has to live
    // as long as the slot may use it.
    std::shared_ptr<game::MissionDefinition> mission;
    MissionSlot* slot = nullptr;
    engine::GameObject* prefab = nullptr;
};

TEST_F(MissionSlotTest, SetupShowsOnlyTheVariantOfItsIndexUnderTheParentAndLabelsTheMission) {
    struct Case {
        int index;
        bool withParent;
        bool resetScale;
    };
    // The prefab has variants 0 and 1, so index 2 is the case past the end. The rows also mix a
    // given parent with none, and a reset scale with a kept one.
    const Case cases[] = {{0, false, true}, {1, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        slot->prefabParent = c.withParent ? engine::GameObject::Create("Parent") : nullptr;
        // The three values left by the previous row are overwritten, so that the checks below can
        // only be met by what this Setup does. The done marker is switched on because Setup has to
        // hide it.
        slot->marker = nullptr;
        slot->markerVariant = nullptr;
        slot->doneMarker->SetActive(true);
        slot->Setup(c.index, mission.get(), prefab, c.resetScale, kLocked, 0.25f, kDone);

        ASSERT_NE(slot->marker.get(), nullptr);
        engine::Transform* instance = slot->marker->get_transform();
        EXPECT_NE(instance, prefab->get_transform()) << "a clone is placed, not the prefab";
        // Without a parent of its own the clone goes under the slot itself.
        engine::GameObject* parent = c.withParent ? slot->prefabParent.get() : slot->get_gameObject();
        EXPECT_EQ(instance->get_parent(), parent->get_transform());
        EXPECT_EQ(instance->get_localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_EQ(instance->get_localScale(), c.resetScale ? engine::Vector3(1, 1, 1) : engine::Vector3(2, 2, 2));

        const std::vector<game::VromiWidget*> widgets = InstanceVariants();
        ASSERT_EQ(widgets.size(), 2U);
        // For index 2 the comparison is false for both variants, so both must be inactive.
        for (int j = 0; j < 2; ++j) {
            ASSERT_NE(widgets[j], nullptr);
            EXPECT_EQ(widgets[j]->get_gameObject()->get_activeSelf(), j == c.index) << j;
        }
        if (c.index < 2) {
            ASSERT_NE(slot->markerVariant, nullptr);
            EXPECT_EQ(slot->markerVariant->widget.get(), widgets[c.index]);
        } else {
            EXPECT_EQ(slot->markerVariant, nullptr) << "no variant for an index past them";
            // Apply then leaves the marker alone.
            for (game::VromiWidget* widget : widgets) widget->set_Color(kOwnLabel);
            // At position 1 without the done scheme a chosen variant would turn black, so a marker
            // still in its old colour shows that Apply left it alone.
            slot->position = 1.0f;
            slot->Apply();
            for (game::VromiWidget* widget : widgets) ExpectColour(widget->get_Color(), kOwnLabel, "untouched");
            ExpectColour(slot->label->get_Color(), kLocked, "the label still follows");
        }
        EXPECT_FALSE(slot->doneMarker->get_activeSelf());
        EXPECT_EQ(slot->label->get_Text(), "Marsh hunt");
        EXPECT_FLOAT_EQ(slot->delay, 0.25f);
        ExpectColour(slot->baseLabelColour, kOwnLabel, "the label's own colour");
        ExpectColour(slot->lockedLabelColour, kLocked, "locked");
        ExpectColour(slot->doneColour, kDone, "done");
    }
}

TEST_F(MissionSlotTest, APrefabWithoutAMarkerIsPlacedDeactivatedAndNoPrefabPlacesNothing) {
    engine::GameObject* plain = engine::GameObject::Create("PlainPrefab");
    // The clone is made before it is known to lack a marker component, so it stays under the slot
    // as an inactive child.
    slot->Setup(0, mission.get(), plain, true, kLocked, 0.0f, kDone);
    EXPECT_EQ(slot->marker.get(), nullptr);
    EXPECT_EQ(slot->markerVariant, nullptr);
    ASSERT_EQ(slot->get_transform()->get_childCount(), 1);
    EXPECT_FALSE(slot->get_transform()->GetChild(0)->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(plain->get_activeSelf()) << "the prefab itself stays as it was";

    // Without a prefab, and without a label: white is the label colour taken.
    slot->label = nullptr;
    slot->Setup(0, mission.get(), nullptr, true, kLocked, 0.0f, kDone);
    // The one child is the clone from the first Setup: a second Setup adds nothing without a
    // prefab, and does not remove what an earlier one placed.
    EXPECT_EQ(slot->get_transform()->get_childCount(), 1);
    ExpectColour(slot->baseLabelColour, kWhite, "no label");
}

// A slot set up again takes only its new marker's variant, and colours no marker once it is gone.
TEST_F(MissionSlotTest, ASecondSetupForgetsTheFirstMarkersVariant) {
    slot->Setup(0, mission.get(), prefab, true, kLocked, 0.0f, kDone);
    // The first clone stays in the scene after the next Setup, so its widget can still be coloured
    // and compared below.
    game::VromiWidget* first = InstanceVariants()[0];
    // Index 2 has no variant, so the choice made for index 0 must be cleared and not kept.
    // Otherwise Apply would go on colouring the first marker.
    slot->Setup(2, mission.get(), prefab, true, kLocked, 0.0f, kDone);
    EXPECT_EQ(slot->markerVariant, nullptr);
    first->set_Color(kOwnLabel);
    slot->position = 1.0f;
    slot->Apply();
    ExpectColour(first->get_Color(), kOwnLabel, "the first marker is not this slot's any more");

    slot->Setup(1, mission.get(), prefab, true, kLocked, 0.0f, kDone);
    ASSERT_NE(slot->markerVariant, nullptr);
    engine::Object::Destroy(slot->marker->get_gameObject());
    // Destroy takes effect at the end of the frame, so a frame has to pass before the slot's
    // marker reads as null. The variant was chosen from that marker, so Apply has to leave it out
    // and still colour the label.
    Step();
    ASSERT_EQ(slot->marker.get(), nullptr);
    slot->Apply();
    ExpectColour(slot->label->get_Color(), kLocked, "the label still follows");
}

TEST_F(MissionSlotTest, TheFourLooksColourTheMarkerAndTheLabel) {
    struct Case {
        const char* name;
        bool doneScheme;
        float position;
        Color marker;
        Color label;
    };
    // Without the done scheme the marker runs from white to black and the label from its own
    // colour to the locked one. With it the marker runs from the done colour to white and the
    // label from done to locked. Half way, the label's red is (0.9 + 0.4) / 2 = 0.65, its green
    // 0.55 and its blue 0.25, while alpha stays 1.
    const Case cases[] = {
        {"done look", true, 0.0f, kDone, kDone},
        {"current look", false, 0.0f, kWhite, kOwnLabel},
        {"locked look", false, 1.0f, kBlack, kLocked},
        {"done scheme at 1", true, 1.0f, kWhite, kLocked},
        {"half way to locked", false, 0.5f, Color(0.5f, 0.5f, 0.5f, 1.0f),
         Color(0.65f, 0.55f, 0.25f, 1.0f)},
    };
    slot->Setup(1, mission.get(), prefab, true, kLocked, 0.0f, kDone);
    game::VromiWidget* markerWidget = InstanceVariants()[1];
    for (const Case& c : cases) {
        slot->set_UseDoneScheme(c.doneScheme);
        EXPECT_EQ(slot->get_UseDoneScheme(), c.doneScheme);
        slot->position = c.position;
        // Position is a plain field, so setting it changes no colour until Apply runs.
        slot->Apply();
        ExpectColour(markerWidget->get_Color(), c.marker, std::string(c.name) + ": marker");
        ExpectColour(slot->label->get_Color(), c.label, std::string(c.name) + ": label");
    }
}

TEST_F(MissionSlotTest, TheDoneMarkerPlaysOrHoldsItsLastPoseAndTheDefaultStateSwitchesItsObjects) {
    // The first argument shows or hides the done marker, the second chooses between playing the
    // show and going straight to its final pose.
    slot->PlayDone(true, true);
    EXPECT_TRUE(slot->doneMarker->get_activeSelf());
    EXPECT_TRUE(slot->doneAnimation->IsPlaying("pop"));
    EXPECT_TRUE(slot->pendingObject->get_activeSelf()) << "the animated show keeps the pending object";

    slot->PlayDone(false, true);
    EXPECT_FALSE(slot->doneMarker->get_activeSelf());

    // Without the animation the pending object goes at once and the hold clip is frozen: time 0.49
    // is 0.01 before the end of the 0.5 second clip, and a speed of 0 keeps it there.
    slot->PlayDone(true, false);
    EXPECT_TRUE(slot->doneMarker->get_activeSelf());
    EXPECT_FALSE(slot->pendingObject->get_activeSelf());
    engine::AnimationState* held = slot->doneHoldAnimation->GetState("settle");
    ASSERT_NE(held, nullptr);
    EXPECT_NEAR(held->get_time(), 0.49f, 1e-5f);
    EXPECT_EQ(held->get_speed(), 0.0f);

    slot->defaultObject = engine::GameObject::Create("Default");
    slot->justCompletedObject = engine::GameObject::Create("JustCompleted");
    // The two objects are opposites, and running both values checks that each is switched on as
    // well as off.
    for (const bool isDefault : {false, true}) {
        slot->SetDefaultState(isDefault);
        EXPECT_EQ(slot->defaultObject->get_activeSelf(), isDefault);
        EXPECT_EQ(slot->justCompletedObject->get_activeSelf(), !isDefault);
    }
    // Missing objects skip their step.
    slot->doneAnimation = nullptr;
    slot->doneHoldAnimation = nullptr;
    slot->justCompletedObject = nullptr;
    // Both ways of showing must get past their missing animation, and the default object must
    // still switch although its counterpart is gone.
    slot->PlayDone(true, true);
    slot->PlayDone(true, false);
    slot->SetDefaultState(false);
    EXPECT_FALSE(slot->defaultObject->get_activeSelf());
}

TEST_F(MissionSlotTest, AJumpOfNoTimeSkipsTheCallbackAndATransitionCallsBackOnceThroughTheFrames) {
    // No prefab is given, so the label alone shows the effect of the moves.
    slot->Setup(0, mission.get(), nullptr, true, kLocked, 0.0f, kDone);
    int ends = 0;
    slot->onTransitionEnd = [&ends] { ++ends; };
    // True heads for position 1 and false for 0. With a duration of 0 the position is set and
    // applied inside the call, and the direction stays 0 because nothing is left to move.
    slot->Play(true, 0.0f);
    EXPECT_EQ(slot->position, 1.0f);
    ExpectColour(slot->label->get_Color(), kLocked, "applied at once");
    EXPECT_EQ(slot->direction, 0.0f);
    // A few frames pass so that a callback put off to a later update would be noticed too.
    Step(3);
    EXPECT_EQ(ends, 0) << "a jump does not call back";
    ASSERT_TRUE(slot->onTransitionEnd) << "and keeps the callback";

    // Toward 0 over half a second of frame time, moved by the engine's frames.
    slot->Play(false, 0.5f);
    EXPECT_EQ(slot->direction, -1.0f);
    EXPECT_EQ(slot->position, 1.0f) << "Play itself does not move";
    // The 0.6 seconds go past the 0.5 second run on purpose: the position must stop at exactly 0,
    // and the spare frames must not call back again.
    StepSeconds(0.6f);
    EXPECT_EQ(slot->position, 0.0f);
    EXPECT_EQ(slot->direction, 0.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(slot->onTransitionEnd) << "called once, then cleared";

    // A second run reaches its end without a callback left to call.
    slot->Play(true, 0.2f);
    StepSeconds(0.3f);
    EXPECT_EQ(slot->position, 1.0f);
    EXPECT_EQ(ends, 1);
}

TEST(MissionSlotLerp, TheHelpersClampTheirParameter) {
    // A quarter of the way from 2 to 4 is 2.5. Parameters 3 and -1 are clamped to 1 and 0 and give
    // the ends; unclamped they would give 8 and 0.
    EXPECT_FLOAT_EQ(MissionSlot::LerpFloat(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(MissionSlot::LerpFloat(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(MissionSlot::LerpFloat(2.0f, 4.0f, -1.0f), 2.0f);
    const Color mid = MissionSlot::LerpColor(kWhite, kBlack, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);
    // A parameter of 2 counts as 1 and gives black; unclamped, the green would be -1.
    EXPECT_FLOAT_EQ(MissionSlot::LerpColor(kWhite, kBlack, 2.0f).g, 0.0f);
}

}  // namespace

namespace {

// Slots over a loaded database: at a kind-1 location the label names the
// mission's target animal, found by its target id.
class MissionSlotLabelTest : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        game::UiHelpers::SetText("mission_title_marsh", "Marsh hunt");
        // These rows only take effect when a test calls LoadDatabase, so they are set here, ahead
        // of it.
        extraAnimalRows = {{{"id", "fox"}, {"kind", "4"}, {"nameKey", "animal_fox"}}};
        game::UiHelpers::SetText("animal_fox", "Fox");
        record = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
        record->set_Kind(1);
        location = std::make_unique<game::MissionLocation>(record.get());
    }
    void TearDown() override {
        // The engine with the slots made in LabelAt goes first, while the mission tables those
        // slots were set up from are still loaded.
        world.reset();
        MissionDatabaseFixture::TearDown();
    }
    // Returns the text that Setup gives a fresh slot for this mission, with the fixture's location
    // attached as kind 1 or kind 0.
    std::string LabelAt(game::MissionDefinition* mission, bool kind1) {
        // The location was built on this record in SetUp and is not built again, so changing the
        // record's kind is enough to change the location's.
        record->set_Kind(kind1 ? 1 : 0);
        // One mission is used in two rows, so any earlier location is cleared before this one is
        // attached.
        mission->set_Location(nullptr);
        mission->AttachLocation(location.get());
        auto* slot = engine::GameObject::Create("Slot")->AddComponent<MissionSlot>();
        slot->label = engine::GameObject::Create("Label")->AddComponent<game::VromiText>();
        slot->Setup(0, mission, nullptr, false, kLocked, 0.0f, kDone);
        const std::string text = slot->label->get_Text();
        // The mission belongs to the database, the location to the fixture; detaching it keeps the
        // mission from pointing at a location that is gone.
        mission->set_Location(nullptr);
        return text;
    }
    std::unique_ptr<engine::Engine> world;
    // The location holds a plain pointer to the record. Members are destroyed in reverse order, so
    // declaring the record first lets it outlive the location.
    std::shared_ptr<game::MissionLocationDefinition> record;
    std::unique_ptr<game::MissionLocation> location;
};

// A target entry that asks for two foxes, in the markup the mission table uses for its targets.
std::string FoxEntry() { return "<animalId>fox</animalId><amount>2</amount>"; }

TEST_F(MissionSlotLabelTest, AKind1LocationNamesTheTargetIdsAnimalElseTheTitle) {
    LoadDatabase({
        // The counted fox comes first among the target animals; the label still names the target id's hare.
        {{"id", "named"}, {"titleKey", "mission_title_marsh"}, {"targetId", "hare"}, {"targetEntry1", FoxEntry()}},
        // No target id: the title, though a counted fox is among the targets.
        {{"id", "unnamed"}, {"titleKey", "mission_title_marsh"}, {"targetEntry1", FoxEntry()}},
        {{"id", "unknown"}, {"titleKey", "mission_title_marsh"}, {"targetId", "nobody"}},
    });
    // The fixture's hare (kind 0) has no name key: its display name is the fixed one of its id.
    const game::AnimalDefinition* hare = game::GameDatabase::get_Instance().GetAnimal("hare");
    ASSERT_NE(hare, nullptr);
    const std::string hareName = hare->GetDisplayName();
    // If the animal's name were the same as the title, the rows below could not tell which of the
    // two the label took.
    EXPECT_NE(hareName, "Marsh hunt");
    // The first two rows use the same mission and differ only in the location's kind, which
    // decides between animal and title. The last two show the fallback to the title at kind 1:
    // once without a target id, once with an id that no animal has.
    struct Case {
        const char* id;
        bool kind1;
        std::string expected;
    } cases[] = {{"named", true, hareName},
                 {"named", false, "Marsh hunt"},
                 {"unnamed", true, "Marsh hunt"},
                 {"unknown", true, "Marsh hunt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.kind1 ? " at a kind-1 location" : " elsewhere"));
        game::MissionDefinition* mission = Mission(c.id);
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(LabelAt(mission, c.kind1), c.expected);
    }
}

}  // namespace

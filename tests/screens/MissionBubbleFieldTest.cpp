/*
 * Checks the mission bubbles of the game flow screen, from plain segment geometry up to contents
 * that arrive from a download. A field takes missions with their target objects into a queue, and
 * FlushQueue turns the queue into bubbles, each with an anchor that follows its target and a body
 * on a spring. The field tests therefore queue first, flush next and look at bubbles last. The
 * content tests build a MissionBubbleContent by hand and call Setup, whose second argument chooses
 * between tracking and use in a bubble. Database records, options and the content loader are
 * shared between tests, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/CircleCollider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpringJoint2D.h"
#include "engine/Vector3.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "common/RecordFields.h"
#include "content/AssetReference.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "engine/ScriptableObject.h"
#include "screens/FlowFixture.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionBubbleContent.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionEndFlow.h"
#include "screens/TetheredBubble.h"
#include "debug/DebugOptionBool.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/ScriptedContentEntry.h"

namespace {

using engine::Vector3;

TEST(MissionBubbleSegments, CrossingIsJudgedInTheUiPlane) {
    struct Case {
        const char* name;
        Vector3 a, b, c, d;
        bool crossing;
    };
    // The last case shows why meeting lines are not enough: the first lies on y = x and the second
    // on x + y = 10, which meet at (5, 5), yet the segments stop at (1, 1) and (9, 1). The
    // collinear case is the opposite: 0 to 1 and 5 to 9 on the x axis share no point and still
    // count as crossing.
    const Case cases[] = {
        {"an X crosses", {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, true},
        {"touching at an end counts", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, true},
        {"apart", {0, 0, 0}, {1, 1, 0}, {5, 0, 0}, {6, -3, 0}, false},
        {"parallel, not collinear, never", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false},
        {"collinear always, even apart", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {9, 0, 0}, true},
        {"z plays no part", {0, 0, -50}, {10, 10, 50}, {0, 10, 3}, {10, 0, -3}, true},
        {"lines that would cross beyond the segments", {0, 0, 0}, {1, 1, 0}, {10, 0, 0}, {9, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::MissionBubbleField::SegmentsIntersect(c.a, c.b, c.c, c.d), c.crossing);
    }
}

class MissionBubbleFieldTest : public FlowFixture {
protected:
    // A field whose bubbles are made for the forest missions over these targets.
    game::MissionBubbleField& MakeField(const std::vector<std::pair<std::string, Vector3>>& targets) {
        // Replaces the field of an earlier call, so a reference returned before is dead after a
        // second call. The 80 is the rest length that the spring test reads back.
        field =
            std::make_unique<game::MissionBubbleField>(engine::GameObject::Create("Bubbles")->get_transform(), 80.0f);
        for (const auto& [missionId, position] : targets) {
            engine::GameObject* target = engine::GameObject::Create("Target_" + missionId);
            target->get_transform()->set_position(position);
            // Queueing makes no bubble yet. Targets are stored in the same order as the missions,
            // so with one mission targets[0] belongs to bubble 0.
            field->QueueMission(game::GameDatabase::get_Instance().GetMission(missionId), target);
            this->targets.push_back(target);
        }
        field->FlushQueue();
        return *field;
    }
    // Puts a bubble's anchor and body at UI points, with the physics at rest.
    static void Place(game::TetheredBubble& bubble, Vector3 anchor, Vector3 body) {
        // Writes both positions directly, so a test can lay out exact segments without waiting for
        // the springs.
        bubble.anchor->set_position(anchor);
        bubble.body->set_position(body);
    }

    // Owns the field for the whole test; MakeField hands out a plain reference to it.
    std::unique_ptr<game::MissionBubbleField> field;
    std::vector<engine::GameObject*> targets;
};

TEST_F(MissionBubbleFieldTest, OnePassSwapsEachBubbleAtMostOnceAndUncrossesAPair) {
    UnlockArea("forest");
    game::MissionBubbleField& bubbles = MakeField(
        {{"forest_deer_hunt", {0, 0, 0}}, {"forest_high_score", {1, 0, 0}}, {"canyon_wolf_time_trial", {2, 0, 0}}});
    ASSERT_EQ(bubbles.get_Count(), 3u);
    game::TetheredBubble& a = *bubbles.GetBubbleAt(0);
    game::TetheredBubble& b = *bubbles.GetBubbleAt(1);
    game::TetheredBubble& c = *bubbles.GetBubbleAt(2);
    // a and b cross; c crosses both but stays: each bubble swaps at most once a pass.
    Place(a, {0, 0, 0}, {100, 100, 0});
    // a runs from (0, 0) to (100, 100) and b from (100, 0) to (0, 100), so they meet at (50, 50).
    // The upright c at x = 50 passes through the same point.
    Place(b, {100, 0, 0}, {0, 100, 0});
    Place(c, {50, -20, 0}, {50, 200, 0});
    // Called without a Step before the checks, so the positions read below come from the pass
    // itself and not from the springs.
    bubbles.Untangle();
    EXPECT_FALSE(game::MissionBubbleField::SegmentsIntersect(a.GetEndPoints()[0], a.GetEndPoints()[1],
                                                             b.GetEndPoints()[0], b.GetEndPoints()[1]));
    // The bodies trade places while the anchors stay: a now goes from (0, 0) to (0, 100) and b
    // from (100, 0) to (100, 100). Those are parallel, and c at x = 50 lies between them without
    // touching either.
    EXPECT_NEAR(a.body->get_position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.body->get_position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(c.body->get_position().y, 200.0f, 1e-4f);
}

TEST_F(MissionBubbleFieldTest, ABubbleFollowsItsAnimalFrameByFrameAndStaysOnScreen) {
    UnlockArea("forest");
    game::MissionBubbleField& bubbles = MakeField({{"forest_deer_hunt", {0, 5, 10}}});
    ASSERT_EQ(bubbles.get_Count(), 1u);
    game::TetheredBubble& bubble = *bubbles.GetBubbleAt(0);
    engine::GameObject* animal = targets[0];
    for (int frame = 0; frame < 30; ++frame) {
        // The target moves right by 0.4 a frame, from x = -6 in frame 0 to x = 5.6 in frame 29.
        animal->get_transform()->set_position(Vector3(-6.0f + 0.4f * static_cast<float>(frame), 5.0f, 10.0f));
        // Tracking runs after the move and before the frame, so the anchor must already match this
        // frame's position and not trail one behind.
        bubbles.TrackTargets();
        Step();
        const Vector3 expected = bubbles.WorldToUi(animal->get_transform()->get_position());
        EXPECT_NEAR(bubble.anchor->get_position().x, expected.x, 1e-2f) << "frame " << frame;
        EXPECT_NEAR(bubble.anchor->get_position().y, expected.y, 1e-2f) << "frame " << frame;
        const Vector3 body = bubble.body->get_position();
        // The body hangs on a spring and may swing past its anchor, so it is checked against its
        // own bounds and not against the expected point.
        const game::ScreenBounds& bounds = bubble.get_BodyBounds();
        EXPECT_LE(body.x, bounds.right + 1e-2f);
        EXPECT_GE(body.x, bounds.left - 1e-2f);
        EXPECT_LE(body.y, bounds.top + 1e-2f);
        EXPECT_GE(body.y, bounds.bottom - 1e-2f);
    }
    // An animal behind the camera still gives an anchor on the screen, on its own side.
    animal->get_transform()->set_position(Vector3(1.0f, 5.0f, -40.0f));
    bubbles.TrackTargets();
    const Vector3 behind = bubble.anchor->get_position();
    // The target's x of 1 is right of the centre, so the anchor must be too; a plain projection of
    // a point behind a camera would come out mirrored to the left.
    EXPECT_GT(behind.x, 0.0f);
    EXPECT_LE(behind.x, bubble.get_AnchorBounds().right + 1e-2f);
    // A gone animal leaves its bubble where it was.
    const Vector3 before = bubble.anchor->get_position();
    // The field still knows this target, so tracking has to notice that the object is gone. The
    // next check is for exact equality, as nothing may move the anchor at all.
    engine::Object::DestroyImmediate(animal);
    bubbles.TrackTargets();
    EXPECT_EQ(bubble.anchor->get_position(), before);
}

TEST_F(MissionBubbleFieldTest, TheSpringPullsTheBodyBackTowardItsRestLength) {
    UnlockArea("forest");
    game::MissionBubbleField& bubbles = MakeField({{"forest_deer_hunt", {0, 5, 10}}});
    game::TetheredBubble& bubble = *bubbles.GetBubbleAt(0);
    ASSERT_NE(bubble.spring.get(), nullptr);
    EXPECT_FLOAT_EQ(bubble.spring->get_distance(), 80.0f);
    const Vector3 anchor = bubble.anchor->get_position();
    // 250 units is more than three times the rest length of 80, so the spring is clearly
    // stretched.
    bubble.body->set_position(anchor + Vector3(250.0f, 0.0f, 0.0f));
    StepSeconds(3.0f);
    const float distance = Vector3::Distance(bubble.body->get_position(), bubble.anchor->get_position());
    // After three seconds the body may still swing or sag a little, so a band of 40 either side of
    // 80 is accepted.
    EXPECT_LT(distance, 120.0f);
    EXPECT_GT(distance, 40.0f);
}

TEST_F(MissionBubbleFieldTest, TheContentSendsTheSelectActionAndShowsTheReadyLook) {
    UnlockArea("forest");
    game::MissionBubbleField& bubbles = MakeField({{"forest_deer_hunt", {0, 5, 10}}});
    ASSERT_EQ(bubbles.get_Count(), 1u);
    // The field returns its contents through a more general type, so the cast also proves which
    // kind of content was made.
    auto* content = dynamic_cast<game::MissionBubbleContent*>(bubbles.GetContentAt(0));
    ASSERT_NE(content, nullptr);
    game::TetheredBubble& bubble = *bubbles.GetBubbleAt(0);
    // The action carries the mission id behind a fixed prefix, which is how the briefing knows
    // what was chosen. Both the bubble's pin and the content's own button must send it, so a tap
    // on either selects the same mission.
    const std::string select = std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_deer_hunt";
    EXPECT_EQ(bubble.pinButton->clickActions, std::vector<std::string>{select});
    EXPECT_EQ(content->visualA.button->clickActions, std::vector<std::string>{select});
    EXPECT_FLOAT_EQ(bubble.get_Radius(), 40.0f);  // the content button's sphere

    // The new player's gun is ready for the mission.
    EXPECT_FALSE(content->HasWeaponWarning());
    EXPECT_TRUE(content->visualA.readyObject->get_activeSelf());
    EXPECT_EQ(content->GetColor(), content->readyColour);

    EXPECT_FALSE(content->visualA.warningObject->get_activeSelf());
}

TEST_F(MissionBubbleFieldTest, ContentWithoutACollidedButtonTakesTheDefaultSize) {
    auto* content = engine::GameObject::Create("Content")->AddComponent<game::MissionBubbleContent>();
    // The default must hold with no button at all, and again below with a button that was given no
    // collider.
    EXPECT_FLOAT_EQ(content->GetSize(), game::MissionBubbleContent::kDefaultSize);
    content->visualA.button = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
    EXPECT_FLOAT_EQ(content->GetSize(), game::MissionBubbleContent::kDefaultSize);
}

// While the mission-id option is on, a label under the content shows the
// mission's id; switching the option off removes it.
TEST_F(MissionBubbleFieldTest, TheMissionIdOptionShowsALabelUnderTheContent) {
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    auto* content = engine::GameObject::Create("Content")->AddComponent<game::MissionBubbleContent>();
    content->Setup(mission, false);
    // The content looks at the option as frames pass, so a frame is stepped after each change
    // before the label is looked for.
    Step();
    EXPECT_EQ(content->get_DebugLabel(), nullptr) << "off by default";
    game::MissionBubbleContent::get_MissionIdOption().SetValue(true);
    Step();
    game::VromiText* label = content->get_DebugLabel();
    // Switched off before the first assertion on the label, because a failed ASSERT leaves the
    // test at once and the option would stay on for later tests. No frame runs until the label has
    // been checked, so it is still there to read.
    game::MissionBubbleContent::get_MissionIdOption().SetValue(false);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->get_gameObject()->get_name(), game::MissionBubbleContent::kDebugMissionLabelName);
    EXPECT_EQ(label->get_transform()->get_parent(), content->get_transform());
    EXPECT_EQ(label->get_transform()->get_localPosition(), engine::Vector3());
    EXPECT_EQ(label->get_Size(), engine::Vector2(200.0f, 50.0f));
    EXPECT_EQ(label->get_Text(), "forest_deer_hunt");
    EXPECT_TRUE(label->get_UserFlag());
    // A Ref turns false once its object is destroyed, which lets the test ask about the label
    // after it has gone; a plain pointer could not.
    engine::Ref<engine::GameObject> labelObject = label->get_gameObject();
    // Two frames are allowed, so noticing the option and destroying the object need not fall in
    // the same one.
    Step();
    Step();
    EXPECT_EQ(content->get_DebugLabel(), nullptr);
    EXPECT_FALSE(labelObject) << "the label is destroyed";
}

// Counts each call to set_Selected, also one that repeats the current value. That is the point:
// reading the selected state alone could not tell one call from a call in every frame.
class CountingButton : public game::VromiButton {
public:
    void set_Selected(bool value) override {
        ++calls;
        game::VromiButton::set_Selected(value);
    }
    int calls = 0;
};

// A tracked content highlights its button only when the session's current
// mission starts or stops being its own, not every frame.
TEST_F(MissionBubbleFieldTest, TheHighlightIsSetOnlyWhenTheCurrentMissionChanges) {
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    auto* content = engine::GameObject::Create("Content")->AddComponent<game::MissionBubbleContent>();
    auto* button = engine::GameObject::Create("Button")->AddComponent<CountingButton>();
    // The counting button is put in before Setup, so calls made during Setup would be counted as
    // well.
    content->visualA.button = button;
    content->Setup(mission, true);
    Session().set_CurrentMissionId("forest_high_score");
    Step();
    Step();
    EXPECT_EQ(button->calls, 0) << "not current, as it started";
    Session().set_CurrentMissionId("forest_deer_hunt");
    Step();
    Step();
    Step();
    // Three frames passed with the mission current, but only the first of them may touch the
    // button.
    EXPECT_EQ(button->calls, 1);
    EXPECT_TRUE(content->get_IsCurrent());
    Session().set_CurrentMissionId("");
    Step();
    Step();
    // The counter is never reset: one call for becoming current and one for ceasing to be.
    EXPECT_EQ(button->calls, 2);
    EXPECT_FALSE(content->get_IsCurrent());
}

// The location content's badge marks missions not completed, and only on the
// game flow screen.
TEST_F(MissionBubbleFieldTest, TheNewBadgeMarksMissionsNotCompletedOnTheGameFlowScreen) {
    const struct {
        const char* name;
        bool completed;
        bool flowScreen;
        bool badge;
    } cases[] = {
        {"not completed, on the game flow screen", false, true, true},
        {"completed, on the game flow screen", true, true, false},
        {"not completed, on another screen", false, false, false},
    };
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each case, so the id added in the second case does not mark the
        // mission completed in the third.
        root->CreateProfile();
        if (c.completed) root->get_Profile()->AddId(mission->get_Id());
        engine::GameObject* flow = c.flowScreen ? engine::GameObject::Create("Flow") : nullptr;
        if (flow != nullptr) flow->AddComponent<game::GameFlowScreen>();
        auto* content = engine::GameObject::Create("Content")->AddComponent<game::LocationMissionBubbleContent>();
        content->newBadge = engine::GameObject::Create("NewBadge");
        // Starts in the opposite state, so the check passes only if Setup sets the badge itself,
        // in both directions.
        content->newBadge->SetActive(!c.badge);
        content->Setup(mission, false);
        EXPECT_EQ(content->newBadge->get_activeSelf(), c.badge);
        engine::Object::DestroyImmediate(content->get_gameObject());
        // Destroyed at once and not at some later point, because the third case needs a world
        // without a game flow screen.
        if (flow != nullptr) engine::Object::DestroyImmediate(flow);
    }
}

// Set up for tracking, a content with a second look uses it and hides the
// first; the static look is the first look's ready state, scaled and inert.
TEST_F(MissionBubbleFieldTest, TrackingPicksTheSecondLookAndTheStaticLookIsTheFirstScaled) {
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    auto* content = engine::GameObject::Create("Content")->AddComponent<game::MissionBubbleContent>();
    // Both looks get the same three objects, so a look left untouched can be told apart from one
    // that is missing.
    for (game::BubbleVisualSet* visual : {&content->visualA, &content->visualB}) {
        visual->button = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
        visual->readyObject = engine::GameObject::Create("Ready");
        visual->warningObject = engine::GameObject::Create("Warning");
    }
    // The same content is set up twice. The second turn must undo the first by bringing back the
    // look that tracking had hidden.
    for (const bool track : {true, false}) {
        SCOPED_TRACE(track ? "tracking" : "in a bubble");
        // Actions given in the turn before would otherwise still be there and fail the emptiness
        // check on the unused look.
        content->visualA.button->clickActions.clear();
        content->visualB.button->clickActions.clear();
        content->Setup(mission, track);
        game::BubbleVisualSet& used = track ? content->visualB : content->visualA;
        game::BubbleVisualSet& other = track ? content->visualA : content->visualB;
        EXPECT_TRUE(used.button->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(other.button->get_gameObject()->get_activeSelf());
        EXPECT_EQ(used.button->clickActions.size(), 1u) << "the used look takes the action";
        EXPECT_TRUE(other.button->clickActions.empty());
    }
    // Puts both objects in the wrong state first, so ShowStatic has to correct each of them.
    content->visualA.readyObject->SetActive(false);
    content->visualA.warningObject->SetActive(true);
    content->ShowStatic(2.0f);
    EXPECT_TRUE(content->visualA.readyObject->get_activeSelf());
    EXPECT_FALSE(content->visualA.warningObject->get_activeSelf());
    EXPECT_FALSE(content->visualA.button->get_Active());
    EXPECT_EQ(content->visualA.readyObject->get_transform()->get_localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
}

// A mission's bubble content comes through the mission's content reference;
// an object without the content component is destroyed, and a mission without
// an asset or whose asset is missing answers null.
TEST_F(MissionBubbleFieldTest, TheContentLoadsThroughTheMissionsReference) {
    struct Case {
        const char* what;
        const char* assetName;
        bool hasReference;
        bool content;
    };
    const game::MissionDefinition* shipped = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(shipped, nullptr);
    // A named copy, because the cases below keep only the pointer from c_str() and the string must
    // outlive them.
    const std::string shippedAsset = shipped->GetAssetReference().value;
    ASSERT_FALSE(shippedAsset.empty());
    const Case cases[] = {
        {"a bubble content prefab", shippedAsset.c_str(), true, true},
        {"a prefab without the content component", game::MissionBubbleField::kBubblePrefabPath, true, false},
        {"a missing prefab", "UI/NoSuchBubbleContent", true, false},
        {"no asset", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
        // Each case writes the asset name into a fresh record, so the shipped mission in the
        // database is left alone.
        SetRecordField(*mission, "assetName", std::string(c.assetName));
        EXPECT_EQ(mission->GetContentRef() != nullptr, c.hasReference);
        // Asking twice must give the same reference; for the case without an asset both answers
        // are null, which is equal too.
        EXPECT_EQ(mission->GetContentRef(), mission->GetContentRef()) << "made once";
        // Counting before and after shows that no stray content is left, without assuming that the
        // world started empty.
        const std::size_t before = engine::Object::FindObjectsOfType<game::MissionBubbleContent>().size();
        int answers = 0;
        game::MissionBubbleContent* arrived = nullptr;
        game::MissionBubbleField::LoadMissionContent(
            mission.get(),
            [&](game::MissionBubbleContent* content) {
                // Counts the answers, because a caller waiting on the load needs exactly one, also
                // when the content is null.
                ++answers;
                arrived = content;
            },
            false);
        Step();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(arrived != nullptr, c.content);
        if (arrived != nullptr) {
            EXPECT_EQ(arrived->get_Mission(), mission.get());
            EXPECT_NE(mission->GetContentRef()->get_Prefab(), nullptr) << "the reference holds the loaded prefab";
            // Removes the content that the load handed over, so the count below must return to its
            // starting value in each case.
            engine::Object::DestroyImmediate(arrived->get_gameObject());
        }
        EXPECT_EQ(engine::Object::FindObjectsOfType<game::MissionBubbleContent>().size(), before);
        // This prefab does hold a TetheredBubble, so a clone that was made and then forgotten
        // would be found by that type.
        if (std::string(c.assetName) == game::MissionBubbleField::kBubblePrefabPath) {
            EXPECT_TRUE(engine::Object::FindObjectsOfType<game::TetheredBubble>().empty()) << "the clone was destroyed";
        }
    }
}

// The offered missions' contents stack downwards under the parent, each
// taking twice its size, in the order they arrive.
TEST_F(MissionBubbleFieldTest, OfferedContentsStackDownwardsUnderTheParent) {
    game::MissionBubbleField::StackMissionContents(nullptr);  // nothing, and no failure
    auto& database = game::GameDatabase::get_Instance();
    // Offers left in the session would add children to the stack and break the count of two.
    Session().ClearOfferedMissions();
    for (const char* id : {"forest_deer_hunt", "forest_high_score"}) {
        game::MissionDefinition* mission = database.GetMission(id);
        ASSERT_NE(mission, nullptr) << id;
        ASSERT_NE(mission->GetContentRef(), nullptr) << id;
        Session().AddOfferedMission(mission);
    }
    engine::Transform* parent = engine::GameObject::Create("Stack")->get_transform();
    game::MissionBubbleField::StackMissionContents(parent);
    Step();
    ASSERT_EQ(parent->get_childCount(), 2);
    const auto* first = parent->GetChild(0)->get_gameObject()->GetComponent<game::MissionBubbleContent>();
    const auto* second = parent->GetChild(1)->get_gameObject()->GetComponent<game::MissionBubbleContent>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->get_Mission()->get_Id(), "forest_deer_hunt");
    EXPECT_EQ(second->get_Mission()->get_Id(), "forest_high_score");
    const float s1 = first->GetSize();
    const float s2 = second->GetSize();
    EXPECT_GT(s1, 0.0f);
    // Each content sits at the middle of its own space. With sizes 40 and 30 the first lies at -40
    // and takes 0 to -80, and the second lies at -(80 + 30) = -110.
    EXPECT_NEAR(parent->GetChild(0)->get_localPosition().y, -s1, 1e-4f);
    EXPECT_NEAR(parent->GetChild(1)->get_localPosition().y, -(2.0f * s1 + s2), 1e-4f);
    Session().ClearOfferedMissions();
}

TEST_F(MissionBubbleFieldTest, CancelledQueueMakesNothingAndClearRemovesEveryBubble) {
    UnlockArea("forest");
    field = std::make_unique<game::MissionBubbleField>(engine::GameObject::Create("Bubbles")->get_transform(), 80.0f);
    engine::GameObject* target = engine::GameObject::Create("Target");
    field->QueueMission(game::GameDatabase::get_Instance().GetMission("forest_deer_hunt"), target);
    field->QueueMission(game::GameDatabase::get_Instance().GetMission("forest_high_score"), nullptr);
    // One and not two: the mission without a target object is refused when it is queued, and not
    // later at the flush.
    EXPECT_EQ(field->get_QueuedCount(), 1u);
    field->CancelQueue();
    // Flushing after the cancel proves that the queue is really empty, and the second round shows
    // that the field still works afterwards.
    field->FlushQueue();
    EXPECT_EQ(field->get_Count(), 0u);
    field->QueueMission(game::GameDatabase::get_Instance().GetMission("forest_deer_hunt"), target);
    field->FlushQueue();
    ASSERT_EQ(field->get_Count(), 1u);
    field->Clear();
    EXPECT_EQ(field->get_Count(), 0u);
    EXPECT_FALSE(field->HasBubbleForMission("forest_deer_hunt"));
}

}  // namespace

namespace {

// Contents that come from a download arrive late. One that arrives after the
// field was cleared belonged to the bubbles of that clear: it makes no bubble,
// and its clone and the waiting bubble are destroyed.
TEST_F(MissionBubbleFieldTest, AContentArrivingAfterAClearMakesNoBubble) {
    UnlockArea("forest");
    const std::string asset = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt")->GetAssetReference().value;
    ASSERT_FALSE(asset.empty());
    // A guard object restores the loading mode on each way out of the test, including the early
    // return of a failed ASSERT.
    struct BundleMode {
        BundleMode() {
            game::ContentLoader::ResetLoadingMode();
            game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        }
        ~BundleMode() { game::ContentLoader::ResetLoadingMode(); }
    } bundleMode;
    auto catalog = std::make_shared<game::ContentCatalog>();
    game::ContentLoader::set_Catalog(catalog);
    game::ContentLoader::SetInitialized(true);
    // The scripted entry finishes only when the test tells it to, which makes the gap between
    // request and arrival long enough to clear the field in.
    auto entry = std::make_shared<ScriptedEntry>();
    entry->set_Kind(game::ContentKind::Bundle);
    entry->set_Name(asset);
    entry->set_AssetName(asset);
    catalog->Register(entry);

    field = std::make_unique<game::MissionBubbleField>(engine::GameObject::Create("Bubbles")->get_transform(), 80.0f);
    engine::GameObject* target = engine::GameObject::Create("Target");
    // The turn without a clear is the control: it shows that the same late arrival does make a
    // bubble, so the zeros of the first turn come from the clear.
    for (const bool cleared : {true, false}) {
        SCOPED_TRACE(cleared ? "cleared while downloading" : "not cleared");
        auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
        SetRecordField(*mission, "assetName", asset);
        // Both turns share one entry, so it is set back to not downloaded; otherwise the second
        // turn could be served without waiting.
        entry->available = false;
        entry->loaded = false;
        field->QueueMission(mission.get(), target);
        field->FlushQueue();
        ASSERT_NE(entry->fetch, nullptr) << "the content is being downloaded";
        EXPECT_EQ(field->get_Count(), 0u);
        // Falls between the request and its completion, the only moment at which the content can
        // arrive for a field that has moved on.
        if (cleared) field->Clear();
        entry->Complete(game::ContentRequestStatus::Ok);
        Step();
        EXPECT_EQ(field->get_Count(), cleared ? 0u : 1u);
        EXPECT_EQ(engine::Object::FindObjectsOfType<game::TetheredBubble>().size(), cleared ? 0u : 1u);
        EXPECT_EQ(engine::Object::FindObjectsOfType<game::MissionBubbleContent>().size(), cleared ? 0u : 1u);
        // Empties the field while this turn's mission still exists, and lets the counts of the
        // next turn start from zero.
        field->Clear();
        Step();
    }
}

}  // namespace

/*
 * Checks a bubble that hangs on a string from an anchor. Setup places anchor and body, seats the
 * content and fixes the limits the anchor may move in; MoveAnchor then drags the body along. Three
 * steps follow, run by hand here: one keeps the body in bounds, one stretches the string widget
 * over the gap, and one turns a body that is stuck far from its anchor. The numbers rest on the
 * fixture's view, radii and end offsets, so a change to SetUp changes the expected values.
 */
#include "screens/TetheredBubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/SpringJoint2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "screens/IBubbleContent.h"
#include "screens/RootObject.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::Vector3;
using game::TetheredBubble;

// Content that offers a colour and the actions of its pin.
class ColouredContent : public engine::MonoBehaviour, public game::IBubbleContent {
public:
    // Left public so that a test can change the colour after Setup and see when the bubble picks
    // it up.
    engine::Color colour{1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string> actions{"PickMe"};
    engine::Color GetColor() override { return colour; }
    std::vector<std::string> GetActionNames() override { return actions; }
};

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A bubble of the prefab's shape under a view of 1334 x 750 units (half
// width 667, half height 375), its body kept within 300 of the middle line and
// the whole width; the bubble's own frame steps are off, so each test runs
// them by hand. The anchor collider's radius is 20, the body's 40.
class TetheredBubbleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto settings = std::make_shared<game::GlobalSettings>();
        settings->set_BubbleBoundsText("300,300,0,0");
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        engine::GameObject* cameraObject = engine::GameObject::Create("ViewCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        // An orthographic size is half the height of the view, so 375 stands for 750 units. The
        // half width of 667 then follows from the screen's shape.
        camera->set_orthographicSize(375.0f);
        cameraObject->get_transform()->set_position(Vector3(0.0f, 0.0f, -100.0f));
        game::AppRoot* root = CreateRootObject();
        root->set_ViewCamera(camera);
        root->get_gameObject()->SetActive(false);  // its frames would boot the game

        engine::GameObject* object = engine::GameObject::Create("Bubble");
        bubble = object->AddComponent<TetheredBubble>();
        bubble->set_enabled(false);
        engine::GameObject* anchor = Child(object, "Anchor");
        bubble->anchor = anchor->get_transform();
        bubble->anchorCollider = anchor->AddComponent<engine::CircleCollider2D>();
        bubble->anchorCollider->set_radius(20.0f);
        engine::GameObject* body = Child(object, "Body");
        bubble->body = body->get_transform();
        bubble->bodyCollider = body->AddComponent<engine::CircleCollider2D>();
        bubble->bodyCollider->set_radius(40.0f);
        bubble->spring = body->AddComponent<engine::SpringJoint2D>();
        bubble->tintWidget = Child(body, "Tint")->AddComponent<game::VromiWidget>();
        // Grey and the action "Old" are starting values that no content in these tests offers, so
        // it shows whether Setup replaced them or left them alone.
        bubble->tintWidget->set_Color(kGrey);
        bubble->pinButton = Child(body, "Pin")->AddComponent<game::VromiButton>();
        bubble->pinButton->clickActions = {"Old"};
        engine::GameObject* string = Child(object, "String");
        bubble->stringWidget = string->AddComponent<game::VromiWidget>();
        bubble->stringWidget->set_Color(kGrey);
        bubble->stringWidget->set_Size({6.0f, 1.0f});
        // The renderer is given a raw pointer, so the fixture has to own the material for as long
        // as the string object exists.
        stringMaterial = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
        string->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(stringMaterial.get());
        bubble->anchorEndOffset = 10.0f;
        bubble->bodyEndOffset = 20.0f;
    }
    void TearDown() override {
        // The engine objects go first and the material after them; the other way round the
        // renderer would hold a pointer to a freed material.
        EngineFixture::TearDown();
        stringMaterial.reset();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }
    [[nodiscard]] Vector3 Anchor() const { return bubble->anchor->get_position(); }
    [[nodiscard]] Vector3 Body() const { return bubble->body->get_position(); }

    TetheredBubble* bubble = nullptr;
    std::unique_ptr<engine::Material> stringMaterial;
};

TEST_F(TetheredBubbleTest, SetupSeatsTheContentOnTheBodyAndTakesItsColourAndActions) {
    engine::GameObject* contentObject = engine::GameObject::Create("Content");
    // The content starts away from the body and at double size, so the zero position and unit
    // scale expected below can only come from Setup.
    contentObject->get_transform()->set_position(Vector3(300.0f, 300.0f, 5.0f));
    contentObject->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    auto* content = contentObject->AddComponent<ColouredContent>();
    bubble->Setup(contentObject, 80.0f, Vector3(10.0f, 20.0f, 0.0f), Vector3(60.0f, 70.0f, 0.0f));

    EXPECT_EQ(Anchor(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(Body(), Vector3(60.0f, 70.0f, 0.0f));
    EXPECT_FLOAT_EQ(bubble->spring->get_distance(), 80.0f);
    EXPECT_EQ(contentObject->get_transform()->get_parent(), bubble->body.get());
    EXPECT_EQ(contentObject->get_transform()->get_localPosition(), Vector3());
    EXPECT_EQ(contentObject->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(bubble->stringWidget->get_Color(), content->colour);
    EXPECT_EQ(bubble->tintWidget->get_Color(), content->colour);
    EXPECT_EQ(bubble->pinButton->clickActions, std::vector<std::string>{"PickMe"});
    EXPECT_EQ(bubble->GetContentComponent(), content);

    // A later colour change reaches the widgets when they are refreshed.
    content->colour = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    // The bubble does not watch its content: it asks for the colour in Setup and again here, so a
    // changed colour needs this call to be seen.
    bubble->RefreshColours();
    EXPECT_EQ(bubble->tintWidget->get_Color(), content->colour);
}

TEST_F(TetheredBubbleTest, ContentWithoutTheInterfaceLeavesColoursAndActionsAsTheyWere) {
    engine::GameObject* contentObject = engine::GameObject::Create("PlainContent");
    // This object has no component with the content interface. It is still seated on the body, but
    // there is nothing to ask for a colour or for actions, and GetContentComponent gives null.
    bubble->Setup(contentObject, 80.0f, Vector3(), Vector3(80.0f, 0.0f, 0.0f));
    EXPECT_EQ(contentObject->get_transform()->get_parent(), bubble->body.get());
    EXPECT_EQ(bubble->stringWidget->get_Color(), kGrey);
    EXPECT_EQ(bubble->tintWidget->get_Color(), kGrey);
    EXPECT_EQ(bubble->pinButton->clickActions, std::vector<std::string>{"Old"});
    EXPECT_EQ(bubble->GetContentComponent(), nullptr);
    bubble->RefreshColours();
    EXPECT_EQ(bubble->tintWidget->get_Color(), kGrey);
}

TEST_F(TetheredBubbleTest, AnAnchorStopsTheAnchorRadiusBeyondTheEdgeWhateverTheBubbleRadius) {
    bubble->Setup(nullptr, 80.0f, Vector3(), Vector3(80.0f, 0.0f, 0.0f));
    const game::ScreenBounds& limits = bubble->get_AnchorBounds();
    // The limits are the half view plus the anchor's radius: 667 + 20 = 687 across and 375 + 20 =
    // 395 up and down. The body's radius of 40 plays no part.
    EXPECT_NEAR(limits.right, 687.0f, 1e-2f);
    EXPECT_NEAR(limits.left, -687.0f, 1e-2f);
    EXPECT_NEAR(limits.top, 395.0f, 1e-2f);
    EXPECT_NEAR(limits.bottom, -395.0f, 1e-2f);

    // The target lies far outside, so x is held at 687 while z passes through unchanged.
    bubble->MoveAnchor(Vector3(5000.0f, 0.0f, 3.0f));
    EXPECT_NEAR(Anchor().x, 687.0f, 1e-2f);
    EXPECT_FLOAT_EQ(Anchor().z, 3.0f);
    // The body is dragged by the anchor's move, then kept in its own bounds.
    EXPECT_NEAR(Body().x, 667.0f, 1e-2f);

    bubble->set_Radius(100.0f);
    // The bubble's radius is that of the body collider, so the anchor's collider keeps its 20 and
    // the limits stay as they were.
    EXPECT_FLOAT_EQ(bubble->get_Radius(), 100.0f);
    EXPECT_FLOAT_EQ(bubble->anchorCollider->get_radius(), 20.0f);
    bubble->MoveAnchor(Vector3(-5000.0f, 0.0f, 0.0f));
    EXPECT_NEAR(Anchor().x, -687.0f, 1e-2f) << "the limit was fixed at set-up";

    // Without a body collider the radius reads as 0 and setting it does nothing, so neither call
    // may use the null pointer.
    bubble->bodyCollider = nullptr;
    EXPECT_FLOAT_EQ(bubble->get_Radius(), 0.0f);
    bubble->set_Radius(5.0f);  // nothing to set
}

TEST_F(TetheredBubbleTest, TheBoundsStepPullsAnOutsideBodyTowardTheCentreAndKeepsItsRotation) {
    bubble->Setup(nullptr, 80.0f, Vector3(), Vector3(100.0f, 50.0f, 0.0f));
    bubble->BoundsAndStringStep();
    EXPECT_EQ(Body(), Vector3(100.0f, 50.0f, 0.0f)) << "inside: not moved";

    // Outside on the right and at the top: scaled toward the origin along the
    // line to it, not clamped along one axis.
    bubble->body->set_position(Vector3(1334.0f, 300.0f, 4.0f));
    bubble->body->set_rotation(engine::Quaternion::AngleAxis(30.0f, Vector3(0.0f, 0.0f, 1.0f)));
    bubble->BoundsAndStringStep();
    EXPECT_NEAR(Body().x, 667.0f, 1e-2f);
    EXPECT_NEAR(Body().y, 150.0f, 1e-2f);
    EXPECT_FLOAT_EQ(Body().z, 4.0f);
    // The dot product of two equal unit quaternions is 1. The 30 degree turn given above would
    // yield about 0.966, so the step must have brought the rotation back to identity.
    EXPECT_GT(engine::Quaternion::Dot(bubble->body->get_rotation(), engine::Quaternion::identity), 0.999999f);
}

TEST_F(TetheredBubbleTest, TheStringSpansTheGapBetweenItsEndsAndPointsFromAnchorToBody) {
    bubble->Setup(nullptr, 80.0f, Vector3(), Vector3(0.0f, 100.0f, 0.0f));
    bubble->UpdateString();
    engine::Transform* string = bubble->stringWidget->get_transform();
    EXPECT_FLOAT_EQ(bubble->stringWidget->get_Size().x, 6.0f);
    // The ends stop short of both centres: 100 - 10 - 20 = 70. The string runs from y = 10 to y =
    // 80, which puts its middle at 45 and not halfway between the centres.
    EXPECT_FLOAT_EQ(bubble->stringWidget->get_Size().y, 70.0f);
    const Vector3 middle = string->get_position();
    EXPECT_NEAR(middle.x, 0.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 45.0f, 1e-3f);
    EXPECT_NEAR(middle.z, 10.0f, 1e-3f) << "drawn behind the bubbles";
    auto* renderer = bubble->stringWidget->get_gameObject()->GetComponent<engine::MeshRenderer>();
    // The texture repeats once for every 16 units of length, here 4.375 times, so its pattern
    // keeps its size when the string stretches.
    EXPECT_FLOAT_EQ(renderer->get_material()->get_mainTextureScale().y, 70.0f / 16.0f);

    // One direction lies along an axis and the other points down and left, where an angle taken
    // without regard to signs would come out wrong. The anchor is at the origin, so the normalized
    // body position is the expected direction, (-0.6, -0.8) for the second.
    for (const Vector3& body : {Vector3(100.0f, 0.0f, 0.0f), Vector3(-60.0f, -80.0f, 0.0f)}) {
        SCOPED_TRACE(body.x);
        bubble->body->set_position(body);
        bubble->UpdateString();
        const Vector3 up = string->get_rotation() * Vector3(0.0f, 1.0f, 0.0f);
        const Vector3 toward = body.get_normalized();
        EXPECT_NEAR(up.x, toward.x, 1e-4f);
        EXPECT_NEAR(up.y, toward.y, 1e-4f);
    }
}

TEST_F(TetheredBubbleTest, OnlyAFarBodyThatStaysPutIsTurnedAboutItsAnchor) {
    Step(2);  // a frame delta to turn by
    const float delta = engine::Time::get_deltaTime();
    ASSERT_GT(delta, 0.0f);
    // The rest length of 80 sets the limit for turning at 80 x 1.5 = 120, and the body at 100 is
    // inside it.
    bubble->Setup(nullptr, 80.0f, Vector3(), Vector3(100.0f, 0.0f, 0.0f));

    // Under 1.5 rest lengths (120) nothing turns, however long it stays.
    for (int i = 0; i < 3; ++i) bubble->UnstickStep();
    EXPECT_EQ(Body(), Vector3(100.0f, 0.0f, 0.0f));

    // Far away: the first check only notes the offset; a body that moved 1
    // unit or more since is not turned either.
    bubble->body->set_position(Vector3(200.0f, 0.0f, 0.0f));
    bubble->UnstickStep();
    EXPECT_EQ(Body(), Vector3(200.0f, 0.0f, 0.0f));
    // The body has moved 1.5 units since the last check, which counts as moving freely. This check
    // notes the new offset, and the next one compares against it.
    bubble->body->set_position(Vector3(201.5f, 0.0f, 0.0f));
    bubble->UnstickStep();
    EXPECT_EQ(Body(), Vector3(201.5f, 0.0f, 0.0f));

    // Stuck: turned by delta x 5 degrees about the anchor, its distance kept.
    bubble->UnstickStep();
    // The body is at rest since the last check, so it is turned. At a frame of 1/60 second that is
    // about 0.083 degrees, or 0.29 units at this distance, well above the tolerance used below.
    const Vector3 turned = engine::Quaternion::AngleAxis(delta * 5.0f, Vector3(0.0f, 0.0f, 1.0f)) *
                           Vector3(201.5f, 0.0f, 0.0f);
    EXPECT_NEAR(Body().x, turned.x, 1e-3f);
    EXPECT_NEAR(Body().y, turned.y, 1e-3f);
    // A positive angle about z takes a body on the right upward, which fixes the sense of the
    // turn.
    EXPECT_GT(Body().y, 0.0f);

    // Moving the anchor forgets the last offset: the next check only notes it.
    bubble->MoveAnchor(Vector3());
    const Vector3 before = Body();
    bubble->UnstickStep();
    EXPECT_EQ(Body(), before);
}

}  // namespace

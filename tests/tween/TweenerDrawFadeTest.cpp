/*
 * Exercises two static services: drawing polylines and curves through the gizmo calls, and the
 * screen fade. The drawing tests call a method and then read the recorded lines or the current
 * gizmo colour. The fade tests go through one shared object held in Tweener::cameraFadeObject,
 * which must be added before a fade can run and which, once removed, is gone only when the frame
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"
#include "common/LogCapture.h"
#include "engine/GUITexture.h"
#include "engine/Gizmos.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

using game::Tweener;
using C = engine::Color;
using V = engine::Vector3;

namespace {

class TweenerDraw : public TweenFixture {
protected:
    // The recorder is static and outlives a test, so it is cleared both here and in TearDown.
    // Recording is switched on after the reset and before the test draws.
    void SetUp() override {
        TweenFixture::SetUp();
        engine::Gizmos::Reset();
        engine::Gizmos::SetRecording(true);
    }
    void TearDown() override {
        engine::Gizmos::Reset();
        TweenFixture::TearDown();
    }
    static std::vector<engine::Gizmos::DrawCall> Lines() { return engine::Gizmos::GetRecorded(); }
};

using TweenerScreenFade = TweenFixture;

// Call it only while a fade object with its GUI texture exists.
C FadeColour() {
    return Tweener::cameraFadeObject.get()->GetComponent<engine::GUITexture>()->get_color();
}

}  // namespace

TEST_F(TweenerDraw, APolylineDrawsItsPiecesInTheColour) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::GameObject* c = engine::GameObject::Create("C");
    b->get_transform()->set_position({1, 0, 0});
    c->get_transform()->set_position({1, 1, 0});
    Tweener::DrawPolyline(std::vector<engine::Transform*>{a->get_transform(), b->get_transform(), c->get_transform()});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].a, V(0, 0, 0));
    EXPECT_EQ(lines[0].b, V(1, 0, 0));
    EXPECT_EQ(lines[1].a, V(1, 0, 0));
    EXPECT_EQ(lines[1].b, V(1, 1, 0));
    for (const auto& line : lines) EXPECT_EQ(line.color, C(1, 1, 1, 1));
}

TEST_F(TweenerDraw, OnePointOnlySetsTheColourAndNoneDoesNothing) {
    LogCapture log;
    const C red(1, 0, 0, 1);
    const C green(0, 1, 0, 1);
    Tweener::DrawPolyline(std::vector<V>{{1, 2, 3}}, red);
    EXPECT_EQ(engine::Gizmos::get_color(), red);
    // An empty list returns before the colour is set: had it been applied, the gizmo colour would
    // now be green and not red.
    Tweener::DrawPolyline(std::vector<V>{}, green);
    Tweener::DrawPathCurve(std::vector<engine::Transform*>{}, green);
    EXPECT_EQ(engine::Gizmos::get_color(), red);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(TweenerDraw, APathCurveDrawsTwentyPiecesPerPoint) {
    Tweener::DrawPathCurve(std::vector<V>{{0, 0, 0}, {10, 0, 0}});
    const auto lines = Lines();
    // Two points give 2 x 20 = 40 pieces, and 10 units over 40 pieces make 0.25 each.
    ASSERT_EQ(lines.size(), 40u);
    for (const auto& line : lines) {
        EXPECT_NEAR(V::Distance(line.a, line.b), 0.25f, 1e-4f);
        EXPECT_EQ(line.a.y, 0.0f);
        EXPECT_EQ(line.a.z, 0.0f);
    }
    // The end of the path is in `a` of the last line, so a piece runs from the newer sample back
    // to the one before it.
    EXPECT_NEAR(lines.back().a.x, 10.0f, 1e-4f);
}

TEST_F(TweenerDraw, TheOtherFormsOnlySetTheColour) {
    const C red(1, 0, 0, 1);
    Tweener::DrawPolylineOther(std::vector<V>{{0, 0, 0}, {1, 0, 0}}, red);
    Tweener::DrawPathCurveOther(std::vector<V>{{0, 0, 0}, {1, 0, 0}}, red);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(engine::Gizmos::get_color(), red);
    Tweener::DrawPolylineGizmo(std::vector<V>{{0, 0, 0}, {1, 0, 0}});
    Tweener::DrawPathCurveGizmo(std::vector<V>{{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(Lines().size(), 41u);
}

TEST_F(TweenerDraw, ACurveTheRefusedPathCannotFollowDrawsNothing) {
    LogCapture log;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    // The transforms are collected while both objects live, because the second one is destroyed
    // before the list is used.
    const std::vector<engine::Transform*> marks{a->get_transform(), gone->get_transform()};
    engine::Object::DestroyImmediate(gone);
    // A single point is too few for a curve and logs an error, unlike the empty list, which is
    // ignored in silence.
    Tweener::DrawPathCurve(std::vector<V>{{1, 0, 0}});
    Tweener::DrawPathCurve(marks);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 2) << log.Dump();
}

// ---- the screen fade

TEST_F(TweenerScreenFade, OneFadeObjectAtATime) {
    engine::GameObject* fade = Tweener::AddScreenFade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(Tweener::cameraFadeObject.get(), fade);
    EXPECT_EQ(fade->get_transform()->get_position(), V(0.5f, 0.5f, 999999.0f));
    auto* texture = fade->GetComponent<engine::GUITexture>();
    EXPECT_EQ(texture->get_color(), C(0.5f, 0.5f, 0.5f, 0.0f));
    auto* black = dynamic_cast<engine::Texture2D*>(texture->get_texture());
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->GetPixel(3, 3), C(0, 0, 0, 1));

    auto other = std::make_unique<engine::Texture2D>(2, 2);
    // While one fade exists, a second add returns null and leaves the black texture in place.
    // Changes to the existing fade go through the two setters below.
    EXPECT_EQ(Tweener::AddScreenFade(other.get(), 5), nullptr);
    EXPECT_EQ(texture->get_texture(), black);
    Tweener::SetScreenFadeTexture(other.get());
    Tweener::SetScreenFadeDepth(7);
    EXPECT_EQ(texture->get_texture(), other.get());
    EXPECT_EQ(fade->get_transform()->get_position(), V(0.5f, 0.5f, 7.0f));

    Tweener::RemoveScreenFade();
    EXPECT_EQ(Tweener::AddScreenFade(other.get()), nullptr);  // gone only at the end of the frame
    // Ending the frame carries out the removal and empties the handle, so that a new fade can be
    // added.
    Step(1);
    EXPECT_EQ(Tweener::cameraFadeObject.get(), nullptr);
    EXPECT_NE(Tweener::AddScreenFade(other.get()), nullptr);
}

TEST_F(TweenerScreenFade, FadingToAndFromBlack) {
    Tweener::ScreenFadeTo(1.0f, 2.0f);
    Tweener::ScreenFadeFrom(1.0f, 2.0f);
    Tweener::SetScreenFadeDepth(3);
    EXPECT_EQ(Tweener::CountAll(), 0);

    ASSERT_NE(Tweener::AddScreenFade(), nullptr);
    Tweener::ScreenFadeTo(1.0f, 2.0f);
    Step(61);
    EXPECT_NEAR(FadeColour().a, 0.5f, 1e-3f);
    Step(70);
    EXPECT_EQ(FadeColour(), C(0.5f, 0.5f, 0.5f, 1.0f));

    // Alpha goes back to 0 first, because ScreenFadeFrom takes the present colour as the place to
    // return to: it jumps to 1 at once and runs down to 0.
    Tweener::cameraFadeObject.get()->GetComponent<engine::GUITexture>()->set_color({0.5f, 0.5f, 0.5f, 0.0f});
    Tweener::ScreenFadeFrom(1.0f, 2.0f);
    EXPECT_EQ(FadeColour().a, 1.0f);
    Step(61);
    EXPECT_NEAR(FadeColour().a, 0.5f, 1e-3f);
    Step(70);
    EXPECT_EQ(FadeColour(), C(0.5f, 0.5f, 0.5f, 0.0f));
}

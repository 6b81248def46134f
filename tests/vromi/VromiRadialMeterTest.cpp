/*
 * Checks the mesh that a ring-shaped meter computes from its value: vertex positions, triangle
 * indices, texture coordinates and colours. The tests set the meter's fields and value, have the
 * mesh computed, and compare it with angles worked out by hand. They rely on one vertex layout:
 * four vertices for the start cap, one inner and outer pair per body step, then four for the end
 * cap, which makes 2n + 8 for n body pairs. The last test reads the mesh filter instead, to see
 * when the shown mesh is replaced.
 */
#include "vromi/VromiRadialMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture2D.h"

using engine::Color;
using game::VromiRadialColorMode;
using game::VromiRadialMeter;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class VromiRadialMeterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The width of 200 matters: the U coordinates of the caps are the cap width divided by it.
        // The meter gets a plain pointer, so the fixture owns the texture and keeps it until after
        // TearDown.
        texture = std::make_unique<engine::Texture2D>(200, 32);
        auto* object = engine::GameObject::Create("Ring");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        meter = object->AddComponent<VromiRadialMeter>();
        meter->set_Texture(texture.get());
    }

    VromiRadialMeter::MeshData Build() {
        VromiRadialMeter::MeshData mesh;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(meter->ComputeMesh(mesh));
        return mesh;
    }

    // The angle of a vertex before the left-right mirror of direction 0.
    static float AngleOf(const engine::Vector3& v) { return std::atan2(v.y, -v.x); }

    std::unique_ptr<engine::Texture2D> texture;
    VromiRadialMeter* meter = nullptr;
};

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

}  // namespace

TEST_F(VromiRadialMeterTest, AnEmptyMeterBuildsBothCapsBackToBackAndThreeQuads) {
    meter->set_Value(0.0f);
    const auto mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.triangles.size(), 24u);
    const int quads[] = {0, 3, 1, 0, 2, 3, 2, 5, 3, 2, 4, 5, 4, 7, 5, 4, 6, 7};
    // With no body pairs the three quads are the start cap, the join between the caps and the end
    // cap. Even indices lie on the inner edge and odd ones on the outer edge.
    for (int k = 0; k < 18; ++k) EXPECT_EQ(mesh.triangles[k], quads[k]) << k;
    // The last six indices all name vertex 0, so they form two triangles without area that draw
    // nothing.
    for (int k = 18; k < 24; ++k) EXPECT_EQ(mesh.triangles[k], 0) << k;
    // capSize 0: the caps collapse onto the start of the arc.
    const float start = 105.0f * kPi / 180.0f;
    for (const auto& v : mesh.vertices) EXPECT_NEAR(AngleOf(v), start, 1e-4f);
    EXPECT_NEAR(mesh.vertices[0].x, -0.8f * std::cos(start), 1e-5f);  // mirrored: direction 0
    EXPECT_FLOAT_EQ(mesh.uvs[0].y, 0.0f);
    EXPECT_FLOAT_EQ(mesh.uvs[1].y, 1.0f);
}

TEST_F(VromiRadialMeterTest, AFullMeterEndsItsBodyAtTheSweepLessBothCaps) {
    meter->capSize = 0.5f;
    meter->capWidth = 20;
    meter->direction = 1;
    meter->set_Value(1.0f);
    const auto mesh = Build();
    const int n = 33;  // floor(330 / 360 x 36)
    ASSERT_EQ(mesh.vertices.size(), static_cast<std::size_t>(2 * n + 8));
    const float mid = 0.9f;
    // Half the cap's length, measured as a chord at the middle radius: 0.5 x 0.1 = 0.05. The angle
    // it spans is then about 0.111 radians, or 6.4 degrees.
    const float c = 0.5f * (1.0f - mid);
    const float capAngle = 2.0f * std::acos(std::sqrt(mid * mid - c * c) / mid);
    EXPECT_NEAR(meter->GetCapAngle(), capAngle, 1e-6f);
    const float start = 105.0f * kPi / 180.0f;
    const float last = start + capAngle + (330.0f * kPi / 180.0f - 2.0f * capAngle);
    // Body pairs start at index 4, after the start cap, so pair 32 begins at 68. It sits exactly
    // at the end of the sweep less both caps, about 317.3 degrees past the cap-less start, rather
    // than on the even spacing of the other pairs.
    const auto& lastPair = mesh.vertices[4 + 2 * (n - 1)];
    EXPECT_NEAR(lastPair.x, 0.8f * std::cos(last), 1e-4f);
    EXPECT_NEAR(lastPair.y, 0.8f * std::sin(last), 1e-4f);
    // The spacing comes from a full turn less both caps over 36 - 1 steps, about 9.92 degrees, and
    // not from the 330 degree sweep. Vertex 7 is the outer vertex of the second pair.
    const float second = start + capAngle + (2.0f * kPi - 2.0f * capAngle) / 35.0f;
    EXPECT_NEAR(mesh.vertices[7].x, std::cos(second), 1e-4f);
    // U: caps of 20 of 200 texels at each end, the body between.
    EXPECT_FLOAT_EQ(mesh.uvs[2].x, 0.1f);
    // The body's first pair repeats the U of the cap's inner end, 20 / 200 = 0.1, so the texture
    // runs on without a break.
    EXPECT_FLOAT_EQ(mesh.uvs[4].x, 0.1f);
    EXPECT_FLOAT_EQ(mesh.uvs[2 * n + 4].x, 0.9f);
    EXPECT_FLOAT_EQ(mesh.uvs[2 * n + 7].x, 1.0f);
    // The start cap reaches back from the arc by the cap's length.
    const float capLength = 0.2f * 0.5f;
    EXPECT_NEAR((mesh.vertices[0] - mesh.vertices[2]).get_magnitude(), capLength, 1e-5f);
}

TEST_F(VromiRadialMeterTest, ColoursFollowTheModeAndTheRawValue) {
    const Color black{0, 0, 0, 1};
    const Color white{1, 1, 1, 1};
    const Color widget{0.2f, 0.4f, 0.6f, 1.0f};
    meter->colorA = black;
    meter->colorB = white;
    meter->set_Color(widget);
    const auto grey = [](float v) { return Color{v, v, v, 1.0f}; };
    struct Case {
        VromiRadialColorMode mode;
        float value;
        Color first;  // the start cap and the first body pair
        Color last;   // the outer end of the end cap
    };
    const Case cases[] = {
        {VromiRadialColorMode::WidgetColor, 0.0f, widget, widget},
        {VromiRadialColorMode::WidgetColor, 0.25f, widget, widget},
        {VromiRadialColorMode::WidgetColor, 1.0f, widget, widget},
        {VromiRadialColorMode::GradientToValue, 0.0f, black, black},
        {VromiRadialColorMode::GradientToValue, 0.25f, black, grey(0.25f)},
        {VromiRadialColorMode::GradientToValue, 1.0f, black, white},
        {VromiRadialColorMode::GradientFull, 0.0f, black, black},
        {VromiRadialColorMode::GradientFull, 0.25f, black, white},
        {VromiRadialColorMode::GradientFull, 1.0f, black, white},
        {VromiRadialColorMode::ValueBlend, 0.0f, black, black},
        {VromiRadialColorMode::ValueBlend, 0.25f, grey(0.25f), grey(0.25f)},
        {VromiRadialColorMode::ValueBlend, 1.0f, white, white},
        // Above 1 the ring draws as full but colours with the raw value.
        {VromiRadialColorMode::ValueBlend, 1.5f, grey(1.5f), grey(1.5f)},
        {static_cast<VromiRadialColorMode>(7), 0.5f, black, black},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.mode) << " at " << test.value);
        meter->colorMode = static_cast<int>(test.mode);
        meter->set_Value(test.value);
        const auto mesh = Build();
        // Recovers the number of body pairs from the 2n + 8 layout. At value 0 it is 0, and vertex
        // 4 is then the first one of the end cap.
        const std::size_t n = (mesh.vertices.size() - 8) / 2;
        ExpectColor(mesh.colors[0], test.first);
        ExpectColor(mesh.colors[4], test.first);
        ExpectColor(mesh.colors[2 * n + 7], test.last);
        if (test.value >= 1.0f) {
            EXPECT_EQ(n, 33u);
        }
    }
}

TEST_F(VromiRadialMeterTest, CenteredPutsTheArcsMiddleOppositeTheStart) {
    meter->centered = true;
    meter->direction = 1;
    // Arcs below half a turn, so the two ends' bisector is the arc's middle.
    for (float value : {0.3f, 0.5f}) {
        SCOPED_TRACE(value);
        meter->set_Value(value);
        const auto mesh = Build();
        const std::size_t n = (mesh.vertices.size() - 8) / 2;
        const float a = std::atan2(mesh.vertices[3].y, mesh.vertices[3].x);
        const float e = std::atan2(mesh.vertices[2 * n + 5].y, mesh.vertices[2 * n + 5].x);
        // The sum of two unit vectors points along their bisector. At half a turn it would vanish
        // and beyond that point the other way; the larger value here sweeps 0.5 x 330 = 165
        // degrees.
        const engine::Vector3 middle(std::cos(a) + std::cos(e), std::sin(a) + std::sin(e), 0.0f);
        const float opposite = 105.0f * kPi / 180.0f - kPi;
        // Both angles pass through atan2 so that they are compared in the same range; the expected
        // one is 105 - 180 = -75 degrees.
        EXPECT_NEAR(std::atan2(middle.y, middle.x), std::atan2(std::sin(opposite), std::cos(opposite)), 1e-4f);
    }
}

TEST_F(VromiRadialMeterTest, EverySetterRebuildsAndNoTextureKeepsTheLastMesh) {
    meter->set_Value(0.5f);
    auto* filter = meter->get_gameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter->get_sharedMesh(), nullptr);
    const std::size_t before = filter->get_sharedMesh()->get_vertices().size();
    meter->set_Segments(72);
    EXPECT_GT(filter->get_sharedMesh()->get_vertices().size(), before);
    meter->set_Texture(nullptr);
    VromiRadialMeter::MeshData mesh;
    EXPECT_FALSE(meter->ComputeMesh(mesh));
    const std::size_t kept = filter->get_sharedMesh()->get_vertices().size();
    // Four segments would give a much smaller mesh, so an unchanged vertex count shows that
    // nothing was rebuilt.
    meter->set_Segments(4);
    EXPECT_EQ(filter->get_sharedMesh()->get_vertices().size(), kept);
}

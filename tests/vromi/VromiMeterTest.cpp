/*
 * Drives two kinds of meter through set_Value and checks what would be seen. VromiMeter cuts one
 * quad and its sprite rectangle to the value, so its tests read the mesh from the MeshFilter.
 * VromiMeterSegment rounds the value down to whole segments and switches game objects on and off,
 * so its tests read the active flags. In both, a new value is first limited to the meter's range,
 * and the output is updated inside the setter, with no frame step in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiMeterSegment.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using game::VromiMeter;

constexpr float kTolerance = 1e-5f;

// The tests work on this one size and sprite rectangle, so the expected edges below are plain
// arithmetic on them.
class VromiMeterTest : public EngineFixture {
protected:
    // A 100 x 40 meter showing the sprite rectangle (0.5, 0.25, 0.25, 0.5).
    VromiMeter* MakeMeter() {
        GameObject* object = engine::GameObject::Create("Meter");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* meter = object->AddComponent<VromiMeter>();
        meter->set_Size({100, 40});
        meter->set_UVRect(Rect(0.5f, 0.25f, 0.25f, 0.5f));
        return meter;
    }
    // Reads the mesh from the filter, so the checks see what is handed on for drawing and not a
    // value the meter merely reports.
    static const engine::Mesh* MeshOf(const VromiMeter* meter) {
        return meter->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    }
    void TearDown() override {
        // The bypass is static and outlives a test; left on, it would switch off the filters of
        // meters in later tests.
        game::VromiWidget::set_FilterBypass(false);
        EngineFixture::TearDown();
    }
    using GameObject = engine::GameObject;
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.get_xMin(), expected.get_xMin(), kTolerance);
    EXPECT_NEAR(actual.get_yMin(), expected.get_yMin(), kTolerance);
    EXPECT_NEAR(actual.get_xMax(), expected.get_xMax(), kTolerance);
    EXPECT_NEAR(actual.get_yMax(), expected.get_yMax(), kTolerance);
}

// Directions 0 to 3 keep the left, bottom, right and top edge in place and move the opposite one.
// Geometry and sprite are cut by the same fraction, so the picture is cropped and not squeezed.
TEST_F(VromiMeterTest, FillRectanglesCutTheQuadAndTheSpriteInEachDirection) {
    struct Case {
        int direction;
        float value;
        Rect geometry;  // as min/max
        Rect texture;
    };
    const auto mm = [](float x0, float y0, float x1, float y1) { return Rect::MinMaxRect(x0, y0, x1, y1); };
    // The quad is centred, so it spans x -50 to 50 and y -20 to 20. Direction 2 at 0.5 moves the
    // left edge to 50 - 0.5 * 100 = 0 and the sprite's left edge to 0.75 - 0.5 * 0.25 = 0.625.
    const Case cases[] = {
        {0, 0.0f, mm(-50, -20, -50, 20), mm(0.5f, 0.25f, 0.5f, 0.75f)},
        {0, 0.5f, mm(-50, -20, 0, 20), mm(0.5f, 0.25f, 0.625f, 0.75f)},
        {0, 1.0f, mm(-50, -20, 50, 20), mm(0.5f, 0.25f, 0.75f, 0.75f)},
        {1, 0.25f, mm(-50, -20, 50, -10), mm(0.5f, 0.25f, 0.75f, 0.375f)},
        {1, 1.0f, mm(-50, -20, 50, 20), mm(0.5f, 0.25f, 0.75f, 0.75f)},
        {2, 0.5f, mm(0, -20, 50, 20), mm(0.625f, 0.25f, 0.75f, 0.75f)},
        {2, 0.0f, mm(50, -20, 50, 20), mm(0.75f, 0.25f, 0.75f, 0.75f)},
        {3, 0.5f, mm(-50, 0, 50, 20), mm(0.5f, 0.5f, 0.75f, 0.75f)},
        {3, 1.0f, mm(-50, -20, 50, 20), mm(0.5f, 0.25f, 0.75f, 0.75f)},
        {7, 0.1f, mm(-50, -20, 50, 20), mm(0.5f, 0.25f, 0.75f, 0.75f)},  // no such direction: uncut
    };
    VromiMeter* meter = MakeMeter();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " at " << c.value);
        meter->set_FillDirection(c.direction);
        meter->set_Value(c.value);
        Rect geometry;
        Rect texture;
        meter->ComputeFillRects(geometry, texture);
        ExpectRect(geometry, c.geometry);
        ExpectRect(texture, c.texture);
        const engine::Mesh* mesh = MeshOf(meter);
        ASSERT_NE(mesh, nullptr);
        // The count stays at four even at value 0, where the quad has no width.
        ASSERT_EQ(mesh->get_vertexCount(), 4);
        // Vertex 2 is the upper right corner and vertex 0 the lower left, so the two checks cover
        // opposite ends of the cut.
        EXPECT_NEAR(mesh->get_vertices()[2].x, c.geometry.get_xMax(), kTolerance);
        EXPECT_NEAR(mesh->get_vertices()[2].y, c.geometry.get_yMax(), kTolerance);
        EXPECT_NEAR(mesh->get_uv()[0].x, c.texture.get_xMin(), kTolerance);
        EXPECT_NEAR(mesh->get_uv()[0].y, c.texture.get_yMin(), kTolerance);
    }
}

TEST_F(VromiMeterTest, ValuesAreClampedFilteredAndUnchangedValuesDoNotRebuild) {
    VromiMeter* meter = MakeMeter();
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);  // a meter starts full
    meter->set_Value(1.5f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);
    meter->set_Value(-1.0f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.0f);

    // The emptied mesh serves as a marker: a rebuild would put four vertices back, so a count of 0
    // shows that setting 0 over the clamped -1 did no work.
    auto* mesh = meter->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    mesh->Clear();
    meter->set_Value(0.0f);
    EXPECT_EQ(mesh->get_vertexCount(), 0);  // the same value: no rebuild

    std::vector<float> seen;
    // The filter gets the value by reference and may replace it. Its 2.0 must pass through the
    // clamp too, or the fill would run past the quad.
    meter->Filter = [&](float& value) {
        seen.push_back(value);
        value = 2.0f;
    };
    meter->set_Value(0.3f);
    EXPECT_EQ(seen, std::vector<float>{0.3f});
    EXPECT_FLOAT_EQ(meter->get_Value(), 1.0f);  // a filter result outside 0..1 is clamped again

    // With the bypass on, the filter isn't called: the list keeps its one entry and 0.4 arrives
    // unchanged.
    game::VromiWidget::set_FilterBypass(true);
    meter->set_Value(0.4f);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.4f);
}

TEST_F(VromiMeterTest, TheFillEdgeFollowsTheValue) {
    VromiMeter* meter = MakeMeter();
    meter->get_transform()->set_position(Vector3(10, 5, 2));
    meter->set_Value(0.25f);
    // The edge lies at -50 + 0.25 * 100 = -25 from the centre; the transform's x of 10 brings it
    // to -15, while y and z stay those of the transform.
    const Vector3 edge = meter->GetFillEdgePosition();
    EXPECT_NEAR(edge.x, 10.0f - 25.0f, kTolerance);
    EXPECT_NEAR(edge.y, 5.0f, kTolerance);
    EXPECT_NEAR(edge.z, 2.0f, kTolerance);
}

class VromiMeterSegmentTest : public EngineFixture {
protected:
    // Five segment widgets, hidden; the meter starts at its constructed value of 1.
    game::VromiMeterSegment* MakeMeter() {
        GameObject* object = GameObject::Create("Segments");
        // The object stays inactive until the list is filled, because on waking the meter takes
        // its normal colour from the first segment.
        object->SetActive(false);
        auto* meter = object->AddComponent<game::VromiMeterSegment>();
        for (int i = 0; i < 5; ++i) {
            GameObject* segment = GameObject::Create("Segment");
            segment->SetActive(false);
            auto* widget = segment->AddComponent<game::VromiWidget>();
            widget->set_Color(engine::Color(0, 0, 1, 1));
            meter->segments.emplace_back(widget);
            // Kept in the order of the meter's segments, so an index returned by Shown is also a
            // segment index.
            objects.push_back(segment);
        }
        object->SetActive(true);
        return meter;
    }
    [[nodiscard]] std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->get_activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    using GameObject = engine::GameObject;
    std::vector<GameObject*> objects;
};

TEST_F(VromiMeterSegmentTest, WholeSegmentsShowForEachValue) {
    game::VromiMeterSegment* meter = MakeMeter();
    EXPECT_EQ(meter->get_SegmentCount(), 5);
    meter->set_Value(3.7f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 3.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));  // from 1: segments 0, 1 and 2 entered
    meter->set_Value(9.0f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 5.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    meter->set_Value(2.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    std::vector<int> steps;
    // A rise from 2 to 4 steps through indices 2 - 1 to 4 - 1. It starts at a segment that is
    // already lit, so showing a segment twice has to be harmless.
    game::VromiMeterSegment::StepSegments(
        2.0f, 4.0f, [&](std::int32_t i) { steps.push_back(i); }, nullptr);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(VromiMeterSegmentTest, RisingFromNoSegmentsLightsTheFirstOnesAndStepsOutsideTheRowAreIgnored) {
    game::VromiMeterSegment* meter = MakeMeter();
    // Going up to 5 first makes the fall to 0 hide a full row, so the empty result comes from
    // hiding and not from segments that were never lit.
    meter->set_Value(5.0f);
    meter->set_Value(0.0f);
    EXPECT_TRUE(Shown().empty());
    // The step up from 0 begins one index before the first segment.
    std::vector<int> steps;
    game::VromiMeterSegment::StepSegments(
        0.0f, 2.0f, [&](std::int32_t i) { steps.push_back(i); }, nullptr);
    EXPECT_EQ(steps, (std::vector<int>{-1, 0, 1}));
    // -1 and 5 are the nearest indices outside a row of five. The first one really occurs, on a
    // rise from 0.
    meter->ShowSegment(-1);
    meter->ShowSegment(5);
    EXPECT_TRUE(Shown().empty());
    meter->set_Value(2.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    meter->HideSegment(-1);
    meter->HideSegment(5);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
}

TEST_F(VromiMeterSegmentTest, TheFirstSegmentsTakeTheLowColourAtTheThreshold) {
    game::VromiMeterSegment* meter = MakeMeter();
    meter->lowThreshold = 2;
    meter->lowColor = engine::Color(1, 0, 0, 1);
    EXPECT_EQ(meter->normalColor, engine::Color(0, 0, 1, 1));  // the first segment's, on wake
    // The threshold is inclusive: at 2 the first two segments turn red, and at 3 the first is blue
    // again.
    meter->set_Value(2.0f);
    EXPECT_EQ(meter->segments[0]->get_Color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(meter->segments[1]->get_Color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(meter->segments[2]->get_Color(), engine::Color(0, 0, 1, 1));
    meter->set_Value(3.0f);
    EXPECT_EQ(meter->segments[0]->get_Color(), engine::Color(0, 0, 1, 1));

    // The list holds a plain transform, so switching works through the component's game object.
    // With one entry, -1 and 1 are both out of range and must leave segment 0 active.
    const std::vector<engine::Ref<engine::Component>> components = {objects[0]->get_transform()};
    game::VromiMeterSegment::SetSegmentActive(components, -1, false);
    game::VromiMeterSegment::SetSegmentActive(components, 1, false);
    EXPECT_TRUE(objects[0]->get_activeSelf());
    game::VromiMeterSegment::SetSegmentActive(components, 0, false);
    EXPECT_FALSE(objects[0]->get_activeSelf());
}

}  // namespace

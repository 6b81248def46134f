/*
 * Checks how a rectangle gizmo is drawn for a probe object that is alive, destroyed or null. The
 * fixture turns on the recording of Gizmos calls, the test draws, and the recorded shapes, points
 * and matrix are compared. Recorder, matrix and colour are static state shared by the whole
 * program, which is why the fixture resets them on both sides of a test.
 */
#include "vromi/VromiGizmos.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/MeshRenderer.h"
#include "engine/Quaternion.h"

namespace {

using engine::Gizmos;
using engine::Vector3;
using game::VromiGizmos;

class VromiGizmosTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Gizmos::Reset();
        Gizmos::SetRecording(true);
    }
    void TearDown() override {
        Gizmos::Reset();
        EngineFixture::TearDown();
    }
    // A translation away from the origin makes it visible whether the matrix is stored beside the
    // points or multiplied into them.
    const engine::Matrix4x4 matrix =
        engine::Matrix4x4::TRS(Vector3(5.0f, 2.0f, 0.0f), engine::Quaternion::identity, Vector3::one);
    const engine::Color colour{1.0f, 0.5f, 0.0f, 1.0f};
};

TEST_F(VromiGizmosTest, ALiveProbeGetsAWireBoxAtTheCentreAndNoneACrossThroughTheOrigin) {
    engine::GameObject* object = engine::GameObject::Create("Widget");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    const Vector3 centre(3.0f, 1.0f, 0.0f);

    VromiGizmos::DrawRect(renderer, matrix, colour, 4.0f, 2.0f, centre);
    std::vector<Gizmos::DrawCall> calls = Gizmos::GetRecorded();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].shape, Gizmos::Shape::WireCube);
    // The centre is recorded as passed, (3, 1, 0), and not moved by the matrix to (8, 3, 0).
    EXPECT_EQ(calls[0].a, centre);
    EXPECT_EQ(calls[0].b, Vector3(4.0f, 2.0f, 0.0f));
    EXPECT_EQ(calls[0].matrix, matrix);

    engine::Object::DestroyImmediate(renderer);  // a destroyed probe counts as none
    const engine::Object* destroyed = renderer;
    // The cast gives both list elements the same type, which the braced list needs to be deduced.
    for (const engine::Object* probe : {destroyed, static_cast<const engine::Object*>(nullptr)}) {
        // The recording keeps growing, so new calls are found from the old size: 1 on the first
        // pass, 3 on the second.
        const std::size_t before = Gizmos::GetRecorded().size();
        VromiGizmos::DrawRect(probe, matrix, colour, 4.0f, 2.0f, centre);
        calls = Gizmos::GetRecorded();
        ASSERT_EQ(calls.size(), before + 2);
        const Gizmos::DrawCall& first = calls[before];
        const Gizmos::DrawCall& second = calls[before + 1];
        EXPECT_EQ(first.shape, Gizmos::Shape::Line);
        // Half of 4 x 2 is 2 x 1, so the diagonals run between the corners at plus and minus 2 and
        // 1.
        EXPECT_EQ(first.a, Vector3(-2.0f, -1.0f, 0.0f)) << "the centre is not used for the cross";
        EXPECT_EQ(first.b, Vector3(2.0f, 1.0f, 0.0f));
        EXPECT_EQ(second.a, Vector3(-2.0f, 1.0f, 0.0f));
        EXPECT_EQ(second.b, Vector3(2.0f, -1.0f, 0.0f));
    }
    EXPECT_EQ(Gizmos::get_matrix(), matrix) << "the matrix stays set";
    EXPECT_EQ(Gizmos::get_color(), colour) << "the colour stays set";
}

}  // namespace

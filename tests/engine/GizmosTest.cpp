/*
 * Checks that the static Gizmos state is captured per draw call: shapes drawn while recording keep
 * the matrix and color that were current at that moment, and Reset empties the list and restores
 * the identity matrix and white.
 */
#include <gtest/gtest.h>

#include "engine/Color.h"
#include "engine/Gizmos.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"

namespace {

using engine::Color;
using engine::Gizmos;
using engine::Matrix4x4;
using engine::Vector3;

TEST(Gizmos, DrawCallsAreKeptWithTheirStateOnlyWhileRecording) {
    Gizmos::Reset();
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(Gizmos::GetRecorded().empty());

    Gizmos::SetRecording(true);
    const Matrix4x4 moved = Matrix4x4::Translate({1, 2, 3});
    Gizmos::set_matrix(moved);
    Gizmos::set_color(Color::red);
    Gizmos::DrawCube({0, 1, 0}, {2, 2, 2});
    Gizmos::set_color(Color::blue);
    // The color changed between the two draws, so finding red in the first entry afterwards shows
    // that an entry holds its own state and not the latest one.
    Gizmos::DrawWireCube({0, 0, 0}, {1, 1, 1});

    const auto calls = Gizmos::GetRecorded();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].shape, Gizmos::Shape::Cube);
    EXPECT_EQ(calls[0].matrix, moved);
    EXPECT_EQ(calls[0].color, Color::red);
    EXPECT_EQ(calls[0].a, Vector3(0, 1, 0));
    EXPECT_EQ(calls[0].b, Vector3(2, 2, 2));
    EXPECT_EQ(calls[1].shape, Gizmos::Shape::WireCube);
    EXPECT_EQ(calls[1].color, Color::blue);

    Gizmos::Reset();
    EXPECT_TRUE(Gizmos::GetRecorded().empty());
    EXPECT_EQ(Gizmos::get_matrix(), Matrix4x4::identity);
    EXPECT_EQ(Gizmos::get_color(), Color::white);
}

}  // namespace

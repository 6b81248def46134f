/*
 * Checks the nine-slice mesh a frame component builds: 16 vertices in a 4 x 4 grid, their UVs and
 * the triangles of up to nine quads. The fixture puts the filter, renderer and frame on one
 * object. Tests change the frame through its setters and read the result back from the filter's
 * shared mesh, so the filter is the one link between input and check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture2D.h"
#include "vromi/VromiFrame.h"

namespace {

using game::VromiFrame;

class VromiFrameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* object = engine::GameObject::Create("Border");
        filter = object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        frame = object->AddComponent<VromiFrame>();
    }
    // Dereferences the filter's mesh unchecked, so a rebuild must have put one there before this
    // or the two helpers below are called.
    [[nodiscard]] const engine::Mesh& Mesh() const { return *filter->get_sharedMesh(); }
    [[nodiscard]] std::vector<float> Xs() const {
        std::vector<float> xs;
        // Vertices are stored row by row, four to a row, so the first four give the column
        // positions.
        for (int c = 0; c < 4; ++c) xs.push_back(Mesh().get_vertices()[static_cast<std::size_t>(c)].x);
        return xs;
    }
    [[nodiscard]] std::vector<float> Ys() const {
        std::vector<float> ys;
        // Row r starts at vertex r * 4, so 0, 4, 8 and 12 give the row heights from the bottom up.
        for (int r = 0; r < 4; ++r) ys.push_back(Mesh().get_vertices()[static_cast<std::size_t>(r * 4)].y);
        return ys;
    }

    engine::MeshFilter* filter = nullptr;
    VromiFrame* frame = nullptr;
};

TEST_F(VromiFrameTest, NineQuadsWithFixedBordersAndTexelUVs) {
    auto texture = std::make_unique<engine::Texture2D>(64, 64);
    frame->set_Texture(texture.get());
    frame->set_Size({100.0f, 200.0f});
    frame->Rebuild();
    ASSERT_EQ(Mesh().get_vertices().size(), 16u);
    // The frame is centred on its origin and its borders start at 32: the left edge is -50, the
    // inner column -50 + 32 = -18, mirrored on the right.
    EXPECT_EQ(Xs(), (std::vector<float>{-50.0f, -18.0f, 18.0f, 50.0f}));
    EXPECT_EQ(Ys(), (std::vector<float>{-100.0f, -68.0f, 68.0f, 100.0f}));
    const auto& uv = Mesh().get_uv();
    // A 32 border on a 64 texel texture ends at 32 / 64 = 0.5, from either side.
    EXPECT_FLOAT_EQ(uv[1].x, 0.5f);  // the centre column samples one texel column
    EXPECT_FLOAT_EQ(uv[2].x, 0.5f);
    EXPECT_FLOAT_EQ(uv[3].x, 1.0f);
    EXPECT_FLOAT_EQ(uv[4].y, 0.5f);
    EXPECT_FLOAT_EQ(uv[12].y, 1.0f);
    const auto& triangles = Mesh().get_triangles();
    ASSERT_EQ(triangles.size(), 54u);
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.begin() + 6), (std::vector<int>{0, 4, 1, 1, 4, 5}));
    // Six indices make a quad, so offset 24 is the fifth quad: row 1, column 1, whose lower left
    // vertex is 1 * 4 + 1 = 5.
    EXPECT_EQ(std::vector<int>(triangles.begin() + 24, triangles.begin() + 30), (std::vector<int>{5, 9, 6, 6, 9, 10}));
}

TEST_F(VromiFrameTest, HollowLeavesOutTheCentreAndUnevenBordersFoldWhenTooLarge) {
    frame->set_Size({40.0f, 40.0f});
    frame->set_Hollow(true);
    const auto& triangles = Mesh().get_triangles();
    // Eight quads of six indices remain. No explicit Rebuild comes before this read, because the
    // setter has already refreshed the mesh.
    ASSERT_EQ(triangles.size(), 48u);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const bool centre = triangles[i] == 5 && triangles[i + 1] == 9 && triangles[i + 2] == 6;
        EXPECT_FALSE(centre);
    }
    // Smaller than its borders: the middle column and row fold over.
    frame->set_LeftBorder(10.0f);
    // Each inner line is measured from its own edge and isn't clamped: -20 + 10 = -10 on the left,
    // 20 - 32 = -12 on the right, so the two cross.
    EXPECT_EQ(Xs(), (std::vector<float>{-20.0f, -10.0f, -12.0f, 20.0f}));
    EXPECT_EQ(Ys(), (std::vector<float>{-20.0f, 12.0f, -12.0f, 20.0f}));
    // No texture: the border UVs fall on the edges.
    EXPECT_FLOAT_EQ(Mesh().get_uv()[1].x, 0.0f);
    EXPECT_FLOAT_EQ(Mesh().get_uv()[2].x, 0.0f);
    EXPECT_FLOAT_EQ(Mesh().get_uv()[3].x, 1.0f);
}

TEST_F(VromiFrameTest, SettingABorderToItsValueStillRebuilds) {
    frame->Rebuild();
    // Taking the mesh away makes the rebuild visible: only a setter that skips the check for an
    // unchanged value brings it back.
    filter->set_sharedMesh(nullptr);
    frame->set_TopBorder(frame->get_TopBorder());
    ASSERT_NE(filter->get_sharedMesh(), nullptr);
    EXPECT_EQ(Mesh().get_vertices().size(), 16u);
}

}  // namespace

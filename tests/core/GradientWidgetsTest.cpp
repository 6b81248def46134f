/*
 * Checks the meshes that the quad and triangle gradient widgets build: vertex positions, vertex
 * colours and triangle indices. The fixture adds a reset of the Vromi core around the engine
 * fixture, creates a widget beside its mesh filter and renderer, and steps a frame so that the
 * widget has started. The tests then change colours, size, anchor or triangle order and read the
 * result back from the mesh filter's shared mesh.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/EngineFixture.h"
#include "core/GradientWidgets.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "vromi/VromiCore.h"

namespace {

using engine::Color;
using engine::Vector3;

class GradientWidgetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::VromiCore::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::VromiCore::Reset();
    }
    // The object stays inactive until the filter, the renderer and the widget are all attached, so
    // the widget first becomes active with both mesh components already beside it.
    template <class W>
    W* Make() {
        engine::GameObject* object = engine::GameObject::Create("Gradient");
        object->SetActive(false);
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        W* widget = object->AddComponent<W>();
        object->SetActive(true);
        Step();  // the widget initialises when it starts
        return widget;
    }
    static const engine::Mesh& MeshOf(const game::VromiWidget& widget) {
        const engine::Mesh* mesh = widget.GetComponent<engine::MeshFilter>()->get_sharedMesh();
        EXPECT_NE(mesh, nullptr);
        return *mesh;
    }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1};

TEST_F(GradientWidgetsTest, ANewQuadSpansItsDefaultSizeWithTheFourDefaultColours) {
    auto* quad = Make<game::GradientQuadWidget>();
    const engine::Mesh& mesh = MeshOf(*quad);
    EXPECT_EQ(mesh.get_vertices(), (std::vector<Vector3>{{-50, 50, 0}, {50, 50, 0}, {-50, -50, 0}, {50, -50, 0}}));
    EXPECT_EQ(mesh.get_colors(), (std::vector<Color>{kRed, kGreen, kBlue, kYellow}));
    EXPECT_EQ(quad->GetColors(), mesh.get_colors());
    // Vertices run top left, top right, bottom left, bottom right. These indices share the edge
    // 1-2; with triangleOrder 1 the shared edge is 0-3 instead, which changes how the four colours
    // blend across the quad.
    EXPECT_EQ(mesh.get_triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    quad->triangleOrder = 1;
    quad->set_Size(engine::Vector2(20, 10));
    EXPECT_EQ(MeshOf(*quad).get_triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2}));
    EXPECT_EQ(MeshOf(*quad).get_vertices()[3], Vector3(10, -5, 0));
}

TEST_F(GradientWidgetsTest, TwoColoursOnTheQuadChangeOnlyTheTopCorners) {
    auto* quad = Make<game::GradientQuadWidget>();
    const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    // The list fills vertices from index 0, so two colours replace red and green while blue and
    // yellow stay. An empty list therefore changes nothing.
    quad->SetColors({white, black});
    EXPECT_EQ(MeshOf(*quad).get_colors(), (std::vector<Color>{white, black, kBlue, kYellow}));
    quad->SetColors({});
    EXPECT_EQ(MeshOf(*quad).get_colors(), (std::vector<Color>{white, black, kBlue, kYellow}));
}

TEST_F(GradientWidgetsTest, TheTriangleSitsByItsAnchorWithTheApexInItsOwnColour) {
    auto* triangle = Make<game::GradientTriangleWidget>();
    const Color tint{0.2f, 0.4f, 0.6f, 1}, apex{1, 0, 1, 1};
    triangle->SetColors({tint, apex});
    EXPECT_EQ(triangle->GetColors(), (std::vector<Color>{tint, apex}));
    struct Case {
        int anchor;
        std::vector<Vector3> vertices;
    };
    // For a size of 40 by 20 the base always reaches x = -20 and 20, and the anchor shifts y
    // alone: mode 0 puts the apex at 0, mode 2 the base at 0, and mode 1 centres the height, from
    // -10 to 10.
    const Case cases[] = {{0, {{0, 0, 0}, {-20, -20, 0}, {20, -20, 0}}},
                          {2, {{0, 20, 0}, {-20, 0, 0}, {20, 0, 0}}},
                          {1, {{0, 10, 0}, {-20, -10, 0}, {20, -10, 0}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        triangle->anchorMode = c.anchor;
        triangle->BuildMesh(engine::Vector2(40, 20));
        const engine::Mesh& mesh = MeshOf(*triangle);
        EXPECT_EQ(mesh.get_vertices(), c.vertices);
        // SetColors takes the base colour first and the apex second, but the apex is vertex 0, so
        // the mesh holds them the other way round.
        EXPECT_EQ(mesh.get_colors(), (std::vector<Color>{apex, tint, tint}));
        EXPECT_EQ(mesh.get_triangles(), (std::vector<int>{0, 2, 1}));
    }
}

TEST_F(GradientWidgetsTest, TheTrianglesBaseColourGoesStraightIntoTheFieldLeavingTheMaterialsTint) {
    auto* triangle = Make<game::GradientTriangleWidget>();
    const engine::Material* material = triangle->get_Material();
    ASSERT_NE(material, nullptr);
    const Color before = material->get_color();
    // Read after the widget has started, so that a later difference could come from SetColors
    // alone.
    const std::uint64_t version = game::VromiWidget::get_ColorVersion();
    const Color tint{0.2f, 0.4f, 0.6f, 1};
    triangle->SetColors({tint});
    EXPECT_EQ(triangle->get_Color(), tint);
    EXPECT_EQ(MeshOf(*triangle).get_colors()[1], tint);
    EXPECT_EQ(triangle->get_Material(), material);
    EXPECT_EQ(material->get_color(), before);
    EXPECT_EQ(game::VromiWidget::get_ColorVersion(), version);
}

}  // namespace

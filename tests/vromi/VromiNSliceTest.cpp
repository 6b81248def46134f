/*
 * Builds sliced panels and compares their cell rectangles, mesh, sub-meshes and materials with
 * figures worked out by hand or with a full rebuild. Cells are stored column by column from the
 * bottom left. Drawn quads are packed at the front of the mesh with four vertices each, and the
 * room reserved for cells that draw nothing stays zero at the end. Changes to a cell's fields
 * reach the mesh on Rebuild, while setting a colour, texture, grid or picture rectangle on the
 * panel refreshes the output by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/Material.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiNSlice.h"

namespace {

using engine::Rect;
using game::VromiNSlice;

constexpr float kTolerance = 1e-4f;

// The two textures belong to the fixture, because panels are handed plain pointers to them and the
// textures have to outlive the test body.
class VromiNSliceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        texture = std::make_unique<engine::Texture2D>(8, 8, engine::TextureFormat::RGBA32, false);
        other = std::make_unique<engine::Texture2D>(8, 8, engine::TextureFormat::RGBA32, false);
    }
    // A 100 x 100 panel with the default nine cells and borders of 32.
    VromiNSlice* MakePanel() {
        engine::GameObject* object = engine::GameObject::Create("Panel");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* panel = object->AddComponent<VromiNSlice>();
        Step();  // started: initialised with the default grid
        panel->set_Texture(texture.get());
        panel->set_Size({100, 100});
        panel->set_LeftBorder(32);
        panel->set_RightBorder(32);
        panel->set_TopBorder(32);
        panel->set_BottomBorder(32);
        return panel;
    }
    // Reads the mesh through the filter, as the renderer would, and not through the panel's own
    // get_GeneratedMesh.
    static const engine::Mesh* MeshOf(const VromiNSlice* panel) {
        return panel->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    }

    std::unique_ptr<engine::Texture2D> texture;
    std::unique_ptr<engine::Texture2D> other;
};

TEST_F(VromiNSliceTest, CellRectanglesFollowTheBordersAndTheSize) {
    VromiNSlice* panel = MakePanel();
    struct Case {
        engine::Vector2 size;
        float spans[4];  // column edges
    };
    // The outer columns keep the border width of 32 and the middle one takes the rest: at 100 the
    // inner edges are -50 + 32 = -18 and 50 - 32 = 18. At 40 they are 12 and -12, so the middle
    // column has a negative width of -24.
    const Case cases[] = {
        {{100, 100}, {-50, -18, 18, 50}},
        {{200, 100}, {-100, -68, 68, 100}},
        {{40, 100}, {-20, 12, -12, 20}},  // below the minimum: the borders overlap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.x);
        panel->set_Size(c.size);
        for (int column = 0; column < 3; ++column) {
            const Rect rect = panel->GetCellRect(*panel->GetCell(column, 1), column, 1);
            const float from = column == 0 ? c.spans[0] : column == 1 ? c.spans[1] : c.spans[2];
            const float to = column == 0 ? c.spans[1] : column == 1 ? c.spans[2] : c.spans[3];
            EXPECT_NEAR(rect.get_xMin(), from, kTolerance) << column;
            EXPECT_NEAR(rect.get_xMax(), to, kTolerance) << column;
        }
        // Row 0 is the bottom row. The height stays 100 in the three cases, so its edges don't
        // change with the width.
        const Rect bottom = panel->GetCellRect(*panel->GetCell(0, 0), 0, 0);
        EXPECT_NEAR(bottom.get_yMin(), -50.0f, kTolerance);
        EXPECT_NEAR(bottom.get_yMax(), -18.0f, kTolerance);
    }
    // The result tells whether the size had to change. The width grows to 32 + 32 = 64, the height
    // is already large enough and stays, and a second call finds nothing left to do.
    EXPECT_TRUE(panel->EnforceMinimumSize());  // 40 wide against 64 of borders
    EXPECT_EQ(panel->get_Size(), engine::Vector2(64, 100));
    EXPECT_FALSE(panel->EnforceMinimumSize());

    // With two columns the panel is split in the middle, at x 0, although the borders are still
    // 32. A single row takes the full height, so its top is at 50 / 2 = 25.
    panel->CreateGrid(2, 1);
    panel->set_Size({100, 50});
    EXPECT_NEAR(panel->GetCellRect(*panel->GetCell(1, 0), 1, 0).get_xMin(), 0.0f, kTolerance);
    EXPECT_NEAR(panel->GetCellRect(*panel->GetCell(0, 0), 0, 0).get_yMax(), 25.0f, kTolerance);
}

TEST_F(VromiNSliceTest, TiledCellsRepeatWholeOrClippedTiles) {
    VromiNSlice* panel = MakePanel();
    // The centre cell is 100 - 2 * 32 = 36 units wide and high, so a tile height of 36 gives
    // exactly one row.
    game::VromiNSliceCell* centre = panel->GetCell(1, 1);
    centre->tile = true;
    centre->tileWidth = 10.0f;
    centre->tileHeight = 36.0f;
    for (bool clip : {false, true}) {
        SCOPED_TRACE(clip);
        // Without clipping the four tiles shrink to 36 / 4 = 9 so that they fit whole; with
        // clipping they keep their 10 and the last one is cut to 6.
        centre->clipTiles = clip;
        panel->Rebuild();
        EXPECT_EQ(centre->quadCount, 4);  // ceil(36 / 10) across, one up
        // Cells column by column: the centre comes after the three of column 0 and the bottom of column 1.
        std::size_t first = 0;
        // Adds up the vertices of the cells before the centre. Their quad counts are read and not
        // taken as one, since an edge cell may be tiled as well.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) {
                // The goto leaves both loops at once; a break would end just the inner one and go
                // on adding the cells of column 2.
                if (c == 1 && r == 1) goto found;
                first += static_cast<std::size_t>(panel->GetCell(c, r)->quadCount) * 4;
            }
    found:
        const auto& v = MeshOf(panel)->get_vertices();
        const auto& uv = MeshOf(panel)->get_uv();
        const float width = clip ? 10.0f : 9.0f;
        for (int t = 0; t < 4; ++t) {
            const std::size_t k = first + static_cast<std::size_t>(t) * 4;
            const float left = -18.0f + width * t;
            // The last tile has to end exactly on the cell's edge at 18 in both modes: -18 + 3 * 9
            // + 9, or -18 + 3 * 10 + 6.
            const float right = t == 3 ? 18.0f : left + width;
            EXPECT_NEAR(v[k].x, left, kTolerance) << t;
            EXPECT_NEAR(v[k + 1].x, right, kTolerance) << t;
            EXPECT_NEAR(v[k + 2].y, 18.0f, kTolerance) << t;
        }
        // The centre shows the middle third of the picture; a clipped last tile shows 0.6 of it.
        const float uEnd = clip ? 1.0f / 3.0f + 0.6f / 3.0f : 2.0f / 3.0f;
        // Twelve vertices belong to the first three tiles, so first + 12 + 1 is the lower right
        // corner of the last one.
        EXPECT_NEAR(uv[first + 12 + 1].x, uEnd, kTolerance);
        EXPECT_NEAR(uv[first].x, 1.0f / 3.0f, kTolerance);
    }
}

TEST_F(VromiNSliceTest, CellTexturesMakeSubMeshesAndMaterialsThatAreReleased) {
    VromiNSlice* panel = MakePanel();
    // Tiling is turned off so that a cell is a single quad and the counts below depend on the
    // cells alone.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) panel->GetCell(c, r)->tile = false;
    // A cell with a texture of its own can't share the panel's material, so it gets a second
    // sub-mesh.
    panel->GetCell(1, 1)->image->texture = other.get();
    panel->GetCell(0, 0)->hidden = true;
    panel->Rebuild();
    const engine::Mesh* mesh = MeshOf(panel);
    ASSERT_EQ(mesh->get_subMeshCount(), 2);
    // The eight cells with the panel's texture keep 8 * 6 = 48 indices although one of them is
    // hidden, so hiding a cell doesn't change the size of the arrays.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 8u * 6u - 6u + 6u);  // eight cells reserved, one hidden (zeros)
    EXPECT_EQ(mesh->GetTriangles(1).size(), 6u);
    // The hidden corner draws nothing: the drawn quads come first, its reserved one stays zero at the end.
    const auto& vertices = mesh->get_vertices();
    ASSERT_EQ(vertices.size(), 9u * 4u);
    // The first quad is that of cell (0, 1), whose lower left corner is at -50, -18; the hidden
    // cell (0, 0) below it leaves no gap.
    EXPECT_EQ(vertices[0], engine::Vector3(-50, -18, 0));
    for (std::size_t k = 8u * 4u; k < vertices.size(); ++k) EXPECT_EQ(vertices[k], engine::Vector3(0, 0, 0)) << k;
    EXPECT_EQ(panel->get_Materials().size(), 2u);
    const auto* renderer = panel->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->get_sharedMaterials().size(), 2u);
    // Copied before the panel is destroyed, so the reference counts can still be read afterwards.
    const auto records = panel->get_Materials();
    for (const auto& record : records) EXPECT_GE(record->refCount, 1);
    engine::Object::Destroy(panel->get_gameObject());
    // Destroy takes effect at the end of the frame, so the materials are released only after this
    // step.
    Step();
    for (const auto& record : records) EXPECT_EQ(record->refCount, 0);  // nothing else held them
}

TEST_F(VromiNSliceTest, CellMaterialsDrawWithTheStandardShaderWhateverTheDisplayMode) {
    engine::Shader* standard = game::VromiCore::GetShaderMode1();
    ASSERT_NE(standard, nullptr);
    engine::Texture2D alphaOnly(8, 8, engine::TextureFormat::Alpha8, false);
    const struct {
        int displayMode;
        engine::Texture2D* texture;
    } cases[] = {{1, texture.get()}, {2, texture.get()}, {10, texture.get()}, {4, &alphaOnly}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.displayMode);
        VromiNSlice* panel = MakePanel();
        panel->set_DisplayMode(each.displayMode);
        panel->set_Texture(each.texture);
        // The second texture makes a second material, so the shader is checked for a cell's own
        // texture as well as for the panel's.
        panel->GetCell(1, 1)->image->texture = other.get();
        panel->Rebuild();
        ASSERT_EQ(panel->get_Materials().size(), 2u);
        for (const auto& record : panel->get_Materials()) {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->material->get_shader(), standard);
        }
        // The panel is gone before the next round starts, and in the last round before the local
        // alpha texture goes out of scope.
        engine::Object::Destroy(panel->get_gameObject());
        Step();
    }
}

// A new colour or texture rebuilds the panel, so its own per-texture materials
// (not one material of the widget's) are what the renderer draws with.
TEST_F(VromiNSliceTest, AColourOrTextureChangeRebuildsThePanelsOwnMaterials) {
    VromiNSlice* panel = MakePanel();
    panel->GetCell(1, 1)->image->texture = other.get();
    panel->Rebuild();
    const auto* renderer = panel->GetComponent<engine::MeshRenderer>();
    // Collects the panel's materials anew on every call, since a change may replace them. The
    // order counts too: the comparison with the renderer's list goes position by position, as the
    // sub-meshes do.
    const auto drawnWith = [&] {
        std::vector<engine::Material*> own;
        for (const auto& record : panel->get_Materials()) own.push_back(record->material.get());
        return own;
    };
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    panel->set_Color(red);
    ASSERT_EQ(renderer->get_sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->get_sharedMaterials(), drawnWith());
    for (engine::Material* material : renderer->get_sharedMaterials()) EXPECT_EQ(material->get_color(), red);

    engine::Texture2D third(8, 8, engine::TextureFormat::RGBA32, false);
    // Only the first material changes its texture. The centre cell has its own, so the second one
    // must still show that after the panel gets a new one.
    panel->set_Texture(&third);
    ASSERT_EQ(renderer->get_sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->get_sharedMaterials(), drawnWith());
    EXPECT_EQ(renderer->get_sharedMaterials()[0]->get_mainTexture(), &third);
    EXPECT_EQ(renderer->get_sharedMaterials()[1]->get_mainTexture(), other.get());
}

// A colour change recolours the panel's materials and leaves its mesh as built.
TEST_F(VromiNSliceTest, AColourChangeLeavesTheBuiltMeshAlone) {
    VromiNSlice* panel = MakePanel();
    panel->Rebuild();
    engine::Mesh* mesh = panel->get_GeneratedMesh();
    ASSERT_NE(mesh, nullptr);
    // The picture coordinates are overwritten with -7, which the panel wouldn't produce here. A
    // rebuild would write the real ones back, so finding the marks again shows that the mesh was
    // left alone.
    std::vector<engine::Vector2> marked = mesh->get_uv();
    // Without this check an empty list would equal itself later and the test would prove nothing.
    ASSERT_FALSE(marked.empty());
    for (engine::Vector2& uv : marked) uv = engine::Vector2(-7.0f, -7.0f);
    mesh->set_uv(marked);

    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    panel->set_Color(red);
    // The same mesh object must remain too, since a newly made one would escape the marks.
    EXPECT_EQ(panel->get_GeneratedMesh(), mesh);
    EXPECT_EQ(mesh->get_uv(), marked);
    const auto* renderer = panel->GetComponent<engine::MeshRenderer>();
    ASSERT_FALSE(renderer->get_sharedMaterials().empty());
    for (engine::Material* material : renderer->get_sharedMaterials()) EXPECT_EQ(material->get_color(), red);
}

TEST_F(VromiNSliceTest, EveryCellDrawsAtItsRectangleEvenAfterAnEmptyCell) {
    VromiNSlice* panel = MakePanel();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) panel->GetCell(c, r)->tile = false;
    // At 40 the borders overlap and the middle column's three cells draw nothing, which leaves
    // gaps in the middle of the cell order and not just at its end.
    for (float width : {100.0f, 40.0f}) {  // at 40 the middle column has no width
        SCOPED_TRACE(width);
        panel->set_Size({width, 100});
        panel->Rebuild();
        const engine::Mesh* mesh = MeshOf(panel);
        const auto& v = mesh->get_vertices();
        const auto& triangles = mesh->GetTriangles(0);
        ASSERT_EQ(v.size(), 9u * 4u);
        // Drawn quads follow each other, each with its six indices; empty cells leave zeros at the end.
        std::size_t k = 0;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) {
                const Rect rect = panel->GetCellRect(*panel->GetCell(c, r), c, r);
                // k doesn't move for an empty cell, so the next drawn cell is expected directly
                // behind the previous one.
                if (rect.width <= 0.0f) continue;
                EXPECT_NEAR(v[k].x, rect.get_xMin(), kTolerance) << c << "," << r;
                EXPECT_NEAR(v[k + 2].y, rect.get_yMax(), kTolerance) << c << "," << r;
                ASSERT_GE(triangles.size(), k / 4 * 6 + 6);
                // Quad k / 4 owns six indices from k / 4 * 6 on. For the second quad k is 4:
                // indices 6 to 11, the first of them pointing to vertex 4 and the last to vertex
                // 6. Indices that counted the empty cells would point at the zero vertices.
                EXPECT_EQ(triangles[k / 4 * 6], static_cast<int>(k)) << c << "," << r;
                EXPECT_EQ(triangles[k / 4 * 6 + 5], static_cast<int>(k) + 2) << c << "," << r;
                k += 4;
            }
        // Nine quads are drawn at 100 and six at 40, while the vertex array holds 36 entries both
        // times.
        EXPECT_EQ(k, width == 100.0f ? 9u * 4u : 6u * 4u);
        for (; k < v.size(); ++k) EXPECT_EQ(v[k], engine::Vector3(0, 0, 0)) << k;
    }
}

TEST_F(VromiNSliceTest, WithoutAMeshFilterRebuildDoesNothing) {
    engine::GameObject* object = engine::GameObject::Create("Bare");
    auto* panel = object->AddComponent<VromiNSlice>();
    // Removed at once and not at the end of the frame, so the calls below already run without a
    // filter.
    engine::Object::DestroyImmediate(object->GetComponent<engine::MeshFilter>());
    ASSERT_EQ(object->GetComponent<engine::MeshFilter>(), nullptr);
    panel->set_Texture(texture.get());
    panel->Rebuild();
    EXPECT_EQ(panel->get_GeneratedMesh(), nullptr);
    // These answers depend on a cell's place in the grid alone, so they hold without a mesh.
    EXPECT_TRUE(panel->IsCorner(2, 0));
    EXPECT_TRUE(panel->IsEdge(1, 0));
    EXPECT_TRUE(panel->IsCentre(1, 1));
}

TEST_F(VromiNSliceTest, ANewGridReplacesTheCellsAndAlwaysRebuilds) {
    VromiNSlice* panel = MakePanel();
    ASSERT_EQ(panel->get_Grid().size(), 9u);
    game::VromiNSliceCell whole;
    // The cell covers the whole panel and shows the whole picture, so the mesh must be one quad
    // with the panel's corners at plus and minus 50.
    whole.area = {0.0f, 1.0f, 0.0f, 1.0f};
    whole.uv = {0.0f, 1.0f, 0.0f, 1.0f};
    panel->set_Grid(1, 1, {whole});
    EXPECT_EQ(panel->get_Columns(), 1);
    EXPECT_EQ(panel->get_Rows(), 1);
    ASSERT_EQ(panel->get_Grid().size(), 1u);
    EXPECT_EQ(panel->get_Grid()[0], panel->GetCell(0, 0));
    EXPECT_FALSE(panel->GetCell(0, 0)->tile) << "a lone cell is a corner and never tiles";
    const std::vector<engine::Vector3> quad = {{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}};
    EXPECT_EQ(MeshOf(panel)->get_vertices(), quad);

    // With the mesh emptied, a setter that skipped an equal grid would leave it empty; the quad's
    // return shows that it rebuilds regardless.
    panel->get_GeneratedMesh()->Clear();
    // The braces copy the cell before the call, so the argument stays valid while the panel
    // replaces the grid it came from.
    panel->set_Grid(1, 1, {*panel->GetCell(0, 0)});  // the same grid again
    EXPECT_EQ(MeshOf(panel)->get_vertices(), quad);

    // The number of cells has to be columns * rows, here 4 and not 1. A grid with 0 columns is
    // refused as well, even though its empty list matches 0 * 1.
    EXPECT_THROW(panel->set_Grid(2, 2, {whole}), engine::ArgumentException);
    EXPECT_THROW(panel->set_Grid(0, 1, {}), engine::ArgumentException);
    EXPECT_EQ(panel->get_Columns(), 1) << "a refused grid changes nothing";
}

// Setting the picture rectangle must give exactly what a full build from the current fields gives,
// whatever was changed before without a rebuild. Where a shortcut is taken for the picture
// coordinates alone, it has to notice stale positions, indices and bounds.
TEST_F(VromiNSliceTest, AMovedPictureRectangleLeavesTheMeshAWholeRebuildWouldMake) {
    VromiNSlice* panel = MakePanel();
    game::VromiNSliceCell* centre = panel->GetCell(1, 1);
    centre->tileWidth = 10.0f;
    centre->tileHeight = 12.0f;
    centre->image->texture = other.get();
    // The centre has its own texture, rectangle and tiles, so the comparison also covers
    // coordinates in a second sub-mesh.
    centre->image->uvRect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    panel->GetCell(0, 1)->tileHeight = 8.0f;
    panel->Rebuild();
    game::VromiAlignment topLeft;
    topLeft.horizontal = game::VromiAlignment::Left;
    topLeft.vertical = game::VromiAlignment::Top;
    // What changes before the picture rectangle moves: nothing, or what the panel's
    // fields hold without a rebuild of their own.
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"a tile's width", [&] { centre->tileWidth = 7.0f; }},
        {"a cell's own picture rectangle", [&] { centre->image->uvRect = Rect(0.0f, 0.25f, 0.5f, 0.5f); }},
        {"a hidden cell", [&] { panel->GetCell(2, 2)->hidden = true; }},
        {"a border", [&] { panel->leftBorder = 20.0f; }},
        {"the alignment", [&] { panel->set_Alignment(topLeft); }},
        {"the generated mesh emptied", [&] { panel->get_GeneratedMesh()->Clear(); }},
    };
    float shift = 0.0f;
    // The changes add up and aren't undone between steps, so the later ones are tested on a panel
    // that also carries the earlier ones.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The rectangle differs in every step, so no call can be skipped as unchanged. After eight
        // steps the shift is 1 and the rectangle has no width left, which tests that limit too.
        shift += 0.125f;
        panel->set_UVRect(Rect(shift, 0.0f, 1.0f - shift, 0.5f));
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<std::vector<int>> triangles;
        ASSERT_TRUE(panel->BuildGeometry(vertices, uvs, triangles));
        // BuildGeometry leaves the alignment out, so it is added here before the vertices are
        // compared.
        panel->get_Alignment().ApplyOffset(vertices, panel->get_Size());
        const engine::Mesh* mesh = MeshOf(panel);
        EXPECT_EQ(mesh->get_vertices(), vertices);
        ASSERT_EQ(mesh->get_uv().size(), uvs.size());
        for (std::size_t k = 0; k < uvs.size(); ++k) {  // exactly, not within Vector2's tolerance
            EXPECT_EQ(mesh->get_uv()[k].x, uvs[k].x) << k;
            EXPECT_EQ(mesh->get_uv()[k].y, uvs[k].y) << k;
        }
        ASSERT_EQ(mesh->get_subMeshCount(), static_cast<int>(triangles.size()));
        for (std::size_t k = 0; k < triangles.size(); ++k) EXPECT_EQ(mesh->GetTriangles(static_cast<int>(k)), triangles[k]);
        // A new mesh with the same vertices gives the bounds to expect. Bounds kept from an
        // earlier size or alignment would differ.
        engine::Mesh fresh;
        fresh.set_vertices(vertices);
        fresh.RecalculateBounds();
        EXPECT_EQ(mesh->get_bounds().get_min(), fresh.get_bounds().get_min());
        EXPECT_EQ(mesh->get_bounds().get_max(), fresh.get_bounds().get_max());
    }
}

TEST_F(VromiNSliceTest, APrefabsStoredCellsAreTheGridOfEveryCopy) {
    const TempAssets assets;
    // The picture has to exist as a real file, because the prefab names it as an asset and it is
    // loaded from there.
    const auto png = engine::Texture2D(4, 4).EncodeToPNG();
    assets.Write("Resources/UI/Frame.png", std::string(png.begin(), png.end()));
    // Nine cells column by column; the centre one hidden, the top-left one with its own texture.
    std::string cells;
    for (int i = 0; i < 9; ++i) {
        // The index runs up a column first: 4 is column 1, row 1, the centre, and 2 is column 0,
        // row 2, the top left. A mix-up of rows and columns would put the texture on the wrong
        // corner.
        const int c = i / 3;
        const int r = i % 3;
        std::string cell = R"({"tile": false, "area": {"xMin": )" + std::to_string(c / 3.0) + R"(, "xMax": )" +
                           std::to_string((c + 1) / 3.0) + R"(, "yMin": )" + std::to_string(r / 3.0) +
                           R"(, "yMax": )" + std::to_string((r + 1) / 3.0) + "}";
        if (i == 4) cell += R"(, "hidden": true)";
        if (i == 2) cell += R"(, "image": {"texture": {"asset": "UI/Frame"}})";
        cells += (i > 0 ? ", " : "") + cell + "}";
    }
    assets.Write("Resources/UI/Panel.prefab.json", R"({"objects": [{"id": 1, "name": "Panel", "active": true,
      "components": [{"id": 2, "type": "engine.Transform"}, {"id": 3, "type": "engine.MeshFilter"},
        {"id": 4, "type": "engine.MeshRenderer"},
        {"id": 5, "type": "VromiNSlice", "fields": {"leftBorder": 10, "cells": [)" + cells + "]}}]}]}");
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/Panel");
    ASSERT_NE(prefab, nullptr);
    // The test looks at a copy and not at the loaded prefab, so the cells have to survive being
    // copied.
    auto* panel = engine::Object::Instantiate(prefab)->GetComponent<VromiNSlice>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->cells.size(), 9u);
    panel->set_Texture(texture.get());
    panel->set_Size({100, 100});
    panel->Rebuild();
    EXPECT_FLOAT_EQ(panel->get_LeftBorder(), 10.0f) << "the stored grid is used, not a new one";
    EXPECT_TRUE(panel->GetCell(1, 1)->hidden);
    EXPECT_FALSE(panel->GetCell(0, 1)->hidden);
    // std::to_string writes six decimals, so 2/3 comes back as 0.666667 and needs a tolerance.
    EXPECT_NEAR(panel->GetCell(2, 0)->area.xMin, 2.0f / 3.0f, 1e-4f);
    const engine::Texture2D* own = panel->GetCell(0, 2)->OwnTexture();
    ASSERT_NE(own, nullptr);
    // The cell must refer to the very texture that Resources returns, not to a second copy of it.
    EXPECT_EQ(own, engine::Resources::Load("UI/Frame"));
    EXPECT_EQ(panel->GetCell(1, 0)->OwnTexture(), nullptr) << "each cell has an image of its own";
    EXPECT_EQ(MeshOf(panel)->get_subMeshCount(), 2);
    // The image references: the widget's own, then the nine cells', each once.
    const auto refs = panel->GetTextureRefs();
    ASSERT_EQ(refs.size(), 10u);
    EXPECT_EQ(refs[0], panel->get_TextureRef());
    // The widget's reference takes place 0, so cell number 2, the top left one, is found at 1 + 2
    // = 3.
    EXPECT_EQ(refs[3], panel->GetCell(0, 2)->image);
}

}  // namespace

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "vromi/VromiMaterialRecord.h"
#include "vromi/VromiTextureRef.h"
#include "vromi/VromiWidget.h"

namespace game {

// One cell of a sliced panel: its share of the grid and of the picture, how it
// tiles, and optionally a texture of its own.
class VromiNSliceCell {
public:
    struct Area {
        float xMin = 0.0f, xMax = 1.0f, yMin = 0.0f, yMax = 1.0f;
        friend bool operator==(const Area&, const Area&) = default;
    };
    struct UV {
        float uMin = 0.0f, uMax = 1.0f, vMin = 0.0f, vMax = 1.0f;
        friend bool operator==(const UV&, const UV&) = default;
    };

    // Old stored data kept its texture here; moved into `image` on wake.
    engine::Ref<engine::Texture2D> legacyTexture;
    std::shared_ptr<VromiTextureRef> image = std::make_shared<VromiTextureRef>();
    std::uint8_t subMesh = 0;
    std::int16_t quadCount = 1;
    Area area;
    UV uv;
    float tileWidth = 1.0f;
    float tileHeight = 1.0f;
    bool cellFlag = true;
    bool tile = true;
    bool clipTiles = false;
    bool hidden = false;

    VromiNSliceCell() = default;
    // A copy has an image of its own.
    VromiNSliceCell(const VromiNSliceCell& other) { *this = other; }
    VromiNSliceCell& operator=(const VromiNSliceCell& other);
    VromiNSliceCell(VromiNSliceCell&&) noexcept = default;
    VromiNSliceCell& operator=(VromiNSliceCell&&) noexcept = default;

    [[nodiscard]] engine::Texture2D* OwnTexture() const { return image != nullptr ? image->texture.get() : nullptr; }
};

// A resizable panel from a picture cut into a grid of cells (three by three by
// default): corners keep their size, borders stretch or tile along their edge,
// inner cells fill the rest. Cells with their own texture go to their own
// sub-mesh and material.
class VromiNSlice : public VromiWidget {
public:
    static constexpr const char* kMenuPath = "Vromi/nSlice";
    VromiNSlice();
    ~VromiNSlice() override;

    [[nodiscard]] float get_LeftBorder() const { return leftBorder; }
    void set_LeftBorder(float value) { SetBorder(leftBorder, value); }
    [[nodiscard]] float get_RightBorder() const { return rightBorder; }
    void set_RightBorder(float value) { SetBorder(rightBorder, value); }
    [[nodiscard]] float get_TopBorder() const { return topBorder; }
    void set_TopBorder(float value) { SetBorder(topBorder, value); }
    [[nodiscard]] float get_BottomBorder() const { return bottomBorder; }
    void set_BottomBorder(float value) { SetBorder(bottomBorder, value); }
    [[nodiscard]] int get_Columns() const { return columns; }
    [[nodiscard]] int get_Rows() const { return rows; }
    // The cell at (column, row); null outside the grid.
    [[nodiscard]] VromiNSliceCell* GetCell(int column, int row);
    // The cells in use, column by column: cell (c, r) at c * rows + r; empty
    // until the first rebuild restores or creates them.
    [[nodiscard]] const std::vector<VromiNSliceCell*>& get_Grid() const { return grid; }
    // Takes a whole grid of columnCount x rowCount cells, column by column, and
    // rebuilds, also when nothing changed. ArgumentException when the counts
    // are not positive or do not match the cells.
    void set_Grid(int columnCount, int rowCount, std::vector<VromiNSliceCell> value);

    void CreateGrid(int columnCount, int rowCount);
    [[nodiscard]] bool IsCorner(int column, int row) const;
    [[nodiscard]] bool IsEdge(int column, int row) const;
    [[nodiscard]] bool IsCentre(int column, int row) const;
    // Enlarges the widget to hold its borders; true when the size changed.
    bool EnforceMinimumSize();
    [[nodiscard]] std::vector<engine::Texture2D*> GetTextureList();
    // The widget's own texture reference, then each cell's image, each once.
    [[nodiscard]] std::vector<std::shared_ptr<VromiTextureRef>> GetTextureRefs() const override;
    // The cell's rectangle, centred on the widget's origin (before the alignment offset).
    [[nodiscard]] engine::Rect GetCellRect(const VromiNSliceCell& cell, int column, int row) const;
    // Vertices, texture coordinates and one triangle list per texture; false without a grid or a texture.
    bool BuildGeometry(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                       std::vector<std::vector<int>>& triangles);
    void ApplyMaterials(bool recreate);
    void ReleaseMaterials();
    [[nodiscard]] const std::vector<std::shared_ptr<VromiMaterialRecord>>& get_Materials() const { return materials; }
    [[nodiscard]] engine::Mesh* get_GeneratedMesh() const { return mesh.get(); }

    void Rebuild() override;
    void BuildMesh(const engine::Vector2&) override { Rebuild(); }
    // Colour, texture and display changes give the renderer the panel's own
    // per-texture materials in place of the widget's single one; the mesh is
    // rebuilt only when its layout changed since it was built.
    void ApplyMaterial(bool) override;
    void Awake() override;
    void OnDestroy() override;

    int columns = 3;
    int rows = 3;
    float leftBorder = 32.0f;
    float rightBorder = 32.0f;
    float topBorder = 32.0f;
    float bottomBorder = 32.0f;
    // The stored cells, column by column: cell (c, r) at c * rows + r.
    std::vector<VromiNSliceCell> cells;

private:
    static const bool registered;

    // A vertex whose texture coordinates are the point (u, v) of the widget's picture rectangle.
    struct RectMappedVertex {
        std::size_t vertex;
        float u, v;
    };
    // What a rebuild reads of a cell and of the panel to place its vertices and triangles,
    // and the texture coordinates of the cells with a picture of their own.
    struct CellLayout {
        const VromiNSliceCell* cell;
        VromiNSliceCell::Area area;
        VromiNSliceCell::UV uv;
        float tileWidth, tileHeight;
        std::int16_t quadCount;
        std::uint8_t subMesh;
        bool tile, clipTiles, hidden;
        const engine::Texture2D* texture;
        engine::Rect imageRect;
        friend bool operator==(const CellLayout&, const CellLayout&) = default;
    };
    struct PanelLayout {
        int columns, rows;
        float width, height, left, right, top, bottom;
        int horizontal, vertical;
        const engine::Texture2D* texture;
        friend bool operator==(const PanelLayout&, const PanelLayout&) = default;
    };

    void SetBorder(float& border, float value);
    bool RestoreGrid();
    void CreateMaterials();
    bool BuildGeometry(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                       std::vector<std::vector<int>>& triangles, std::vector<RectMappedVertex>* rectMapped);
    [[nodiscard]] PanelLayout CurrentPanelLayout() const;
    [[nodiscard]] static CellLayout LayoutOf(const VromiNSliceCell& cell);
    // Whether nothing but the widget's picture rectangle changed since the mesh was built.
    [[nodiscard]] bool LayoutUnchanged() const;
    // When only the picture rectangle moved: its cells' texture coordinates mapped again,
    // the mesh otherwise as it was. False (nothing done) when a full rebuild is needed.
    bool RemapRectUVs();

    // The cells in use (into `cells`); empty until restored or created.
    std::vector<VromiNSliceCell*> grid;
    std::vector<std::shared_ptr<VromiMaterialRecord>> materials;
    bool materialsCreated = false;
    std::unique_ptr<engine::Mesh> mesh;
    // The layout the mesh was last built from, and its vertices that show the picture rectangle.
    bool layoutKnown = false;
    PanelLayout builtPanel{};
    std::vector<CellLayout> builtCells;
    std::vector<RectMappedVertex> rectMapped;
    std::size_t builtVertexCount = 0;
};

}  // namespace game

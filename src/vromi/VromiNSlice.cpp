/*
 * Turns a grid of cells into one mesh with a submesh and a material for each distinct texture.
 * Rebuild is the centre: it makes sure `grid`, the pointers into `cells`, is filled, then either
 * rewrites texture coordinates in the present mesh or has BuildGeometry lay out the cells, and
 * ends with the materials. GetTextureList sets the order that submeshes and materials share. A
 * full build records the panel and cell layout, and later calls compare against that record to
 * choose the cheaper path. Cells lie column by column, and `grid` must be refilled whenever
 * `cells` gets new storage.
 */
#include "vromi/VromiNSlice.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Exceptions.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiCore.h"

namespace game {
namespace {

// Where one tile along an axis ends, whether it is the last, and how much of
// the picture's range it shows (a clipped last tile shows only its part).
struct TileSpan {
    float to;
    float fractionEnd;
    bool last;
};

// `step` is the nominal tile size and decides which tile is last; `advance` is the distance really
// moved, smaller than `step` when unclipped tiles are squeezed to fit. The last tile ends exactly
// on `cellEnd`, so rounding leaves no gap at the cell's edge.
TileSpan SpanOfTile(float from, float cellEnd, float step, float advance, float rangeMin, float rangeMax, bool clip) {
    // A remainder under 0.001 is merged into this tile instead of getting a sliver of its own.
    const bool last = cellEnd - (step + from) < 0.001f;
    float end = rangeMax;
    // A cell of 100 with clipped tiles of 40 has its third tile at 80: 20 of 40 remain, so it
    // shows half of the range. The clamp matters when a tiny remainder was merged, which makes the
    // ratio slightly more than 1.
    if (clip && last) end = rangeMin + std::clamp((cellEnd - from) / step, 0.0f, 1.0f) * (rangeMax - rangeMin);
    return {last ? cellEnd : from + advance, end, last};
}

// The point (u, v) of the picture rectangle `rect`.
engine::Vector2 Texel(const engine::Rect& rect, float u, float v) {
    // `u` and `v` are shares of the rectangle, so the same pair can be mapped again when the
    // rectangle moves; RemapRectUVs relies on this.
    return {rect.x + u * rect.width, rect.y + v * rect.height};
}

}  // namespace

// The initialiser runs during static initialisation and registers the types as its side effect;
// the constant itself only holds true.
const bool VromiNSlice::registered = [] {
    engine::TypeRegistry::Register<VromiNSliceCell::Area>("VromiNSliceCell.Area")
        .Field("xMin", &VromiNSliceCell::Area::xMin)
        .Field("xMax", &VromiNSliceCell::Area::xMax)
        .Field("yMin", &VromiNSliceCell::Area::yMin)
        .Field("yMax", &VromiNSliceCell::Area::yMax);
    engine::TypeRegistry::Register<VromiNSliceCell::UV>("VromiNSliceCell.UV")
        .Field("uMin", &VromiNSliceCell::UV::uMin)
        .Field("uMax", &VromiNSliceCell::UV::uMax)
        .Field("vMin", &VromiNSliceCell::UV::vMin)
        .Field("vMax", &VromiNSliceCell::UV::vMax);
    engine::TypeRegistry::Register<VromiNSliceCell>("VromiNSliceCell")
        .Field("legacyTexture", &VromiNSliceCell::legacyTexture)
        .Field("image", +[](VromiNSliceCell& cell) -> VromiTextureRef& {
            // The accessor returns a reference, so a cell without an image gets an empty one here
            // before it is dereferenced.
            if (cell.image == nullptr) cell.image = std::make_shared<VromiTextureRef>();
            return *cell.image;
        })
        .Field("area", &VromiNSliceCell::area)
        .Field("uv", &VromiNSliceCell::uv)
        .Field("tileWidth", &VromiNSliceCell::tileWidth)
        .Field("tileHeight", &VromiNSliceCell::tileHeight)
        .Field("cellFlag", &VromiNSliceCell::cellFlag)
        .Field("tile", &VromiNSliceCell::tile)
        .Field("clipTiles", &VromiNSliceCell::clipTiles)
        .Field("hidden", &VromiNSliceCell::hidden);
    engine::TypeRegistry::Register<VromiNSlice, VromiWidget>("VromiNSlice")
        .Field("columns", &VromiNSlice::columns)
        .Field("rows", &VromiNSlice::rows)
        .Field("leftBorder", &VromiNSlice::leftBorder)
        .Field("rightBorder", &VromiNSlice::rightBorder)
        .Field("topBorder", &VromiNSlice::topBorder)
        .Field("bottomBorder", &VromiNSlice::bottomBorder)
        .Field("cells", &VromiNSlice::cells)
        .RequireComponent<engine::MeshFilter>()
        .RequireComponent<engine::MeshRenderer>();
    return true;
}();

// Copies the image object rather than the pointer, so that changing the picture of one cell does
// not change the cell it was copied from.
VromiNSliceCell& VromiNSliceCell::operator=(const VromiNSliceCell& other) {
    // Self-assignment leaves the image object in place, so references handed out by GetTextureRefs
    // still belong to this cell.
    if (this == &other) return *this;
    legacyTexture = other.legacyTexture;
    image = other.image != nullptr ? std::make_shared<VromiTextureRef>(*other.image) : nullptr;
    subMesh = other.subMesh;
    quadCount = other.quadCount;
    area = other.area;
    uv = other.uv;
    tileWidth = other.tileWidth;
    tileHeight = other.tileHeight;
    cellFlag = other.cellFlag;
    tile = other.tile;
    clipTiles = other.clipTiles;
    hidden = other.hidden;
    return *this;
}

VromiNSlice::VromiNSlice() = default;

VromiNSlice::~VromiNSlice() = default;

// An equal value returns early and spares a rebuild; a changed border alters the panel layout and
// so leads to a full build.
void VromiNSlice::SetBorder(float& border, float value) {
    if (border == value) return;
    border = value;
    Rebuild();
}

// Fills the grid on first use, from the stored cells if their number fits, else with fresh ones.
// The pointer leads into `cells` and goes stale once set_Grid or CreateGrid replaces them. Edits
// made through it reach the mesh at the next Rebuild or ApplyMaterial, not at once.
VromiNSliceCell* VromiNSlice::GetCell(int column, int row) {
    if (grid.empty() && !RestoreGrid()) CreateGrid(columns, rows);
    if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
    // Column by column: with 3 rows, column 1 and row 2 give index 5.
    return grid[static_cast<std::size_t>(column * rows + row)];
}

void VromiNSlice::set_Grid(int columnCount, int rowCount, std::vector<VromiNSliceCell> value) {
    // Checked before anything is stored, so a refused grid leaves the panel as it was. The product
    // is taken in size_t, which keeps large counts from overflowing int.
    if (columnCount < 1 || rowCount < 1 ||
        value.size() != static_cast<std::size_t>(columnCount) * static_cast<std::size_t>(rowCount))
        throw engine::ArgumentException("A grid of " + std::to_string(columnCount) + " x " + std::to_string(rowCount) +
                                        " cells cannot hold " + std::to_string(value.size()));
    columns = columnCount;
    rows = rowCount;
    cells = std::move(value);
    // The old pointers refer to the replaced storage. Restoring cannot fail here, since the size
    // was checked above.
    grid.clear();
    (void)RestoreGrid();
    Rebuild();
}

// The first and last index coincide when there is one column or row, and a 2 x 2 grid consists of
// corners alone.
bool VromiNSlice::IsCorner(int column, int row) const {
    return (column == 0 || column == columns - 1) && (row == 0 || row == rows - 1);
}

bool VromiNSlice::IsEdge(int column, int row) const {
    return !IsCorner(column, row) && (column == 0 || column == columns - 1 || row == 0 || row == rows - 1);
}

// Needs at least three columns and three rows; in a smaller grid no cell qualifies.
bool VromiNSlice::IsCentre(int column, int row) const {
    return !IsCorner(column, row) && !IsEdge(column, row);
}

// Discards the present cells and divides the panel evenly. It also overwrites the four borders
// from that division: three columns on a width of 300 give left and right borders of 100. They are
// written directly, not through SetBorder, so no rebuild starts from a half-filled grid.
void VromiNSlice::CreateGrid(int columnCount, int rowCount) {
    columns = std::max(columnCount, 1);
    rows = std::max(rowCount, 1);
    const float w = get_Size().x;
    const float h = get_Size().y;
    cells.assign(static_cast<std::size_t>(columns * rows), VromiNSliceCell());
    // Sized after `cells` has its final length; the pointers set below stay valid only as long as
    // that vector does not reallocate.
    grid.assign(cells.size(), nullptr);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            VromiNSliceCell* cell = &cells[static_cast<std::size_t>(c * rows + r)];
            cell->area = {static_cast<float>(c) / columns, static_cast<float>(c + 1) / columns,
                          static_cast<float>(r) / rows, static_cast<float>(r + 1) / rows};
            // Each cell first shows the part of the picture that matches its place in the panel.
            cell->uv = {cell->area.xMin, cell->area.xMax, cell->area.yMin, cell->area.yMax};
            // One tile starts out as large as the cell, rounded to whole units. Corners do not
            // tile and get a neutral size of 1.
            if (!IsCorner(c, r) && cell->tile) {
                cell->tileWidth = std::nearbyint(w * (cell->area.xMax - cell->area.xMin));
                cell->tileHeight = std::nearbyint(h * (cell->area.yMax - cell->area.yMin));
            } else {
                cell->tile = false;
                cell->tileWidth = cell->tileHeight = 1.0f;
            }
            if (c == 0) leftBorder = cell->area.xMax * w;
            if (r == 0) bottomBorder = cell->area.yMax * h;
            if (c == columns - 1) rightBorder = w - cell->area.xMin * w;
            if (r == rows - 1) topBorder = h - cell->area.yMin * h;
            grid[static_cast<std::size_t>(c * rows + r)] = cell;
        }
    }
}

// Rebuilds the pointers from the stored cells and returns false, changing nothing, when there are
// none or their number does not match columns times rows. Callers then fall back on CreateGrid.
bool VromiNSlice::RestoreGrid() {
    if (cells.empty() || cells.size() != static_cast<std::size_t>(columns * rows)) return false;
    grid.clear();
    for (VromiNSliceCell& cell : cells) {
        // Stored cells may come without an image; afterwards each cell in the grid has one.
        if (cell.image == nullptr) cell.image = std::make_shared<VromiTextureRef>();
        grid.push_back(&cell);
    }
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (IsCorner(c, r)) {
                VromiNSliceCell& cell = *grid[static_cast<std::size_t>(c * rows + r)];
                // Stored data may ask for tiling in a corner. Clearing it also makes BuildGeometry
                // reserve just one quad there.
                cell.tile = false;
                cell.tileWidth = cell.tileHeight = 1.0f;
            }
    return true;
}

// The base widget's references come first, and one shared by several holders is listed once.
// Comparison is by reference object, so two cells with separate objects for the same texture both
// appear.
std::vector<std::shared_ptr<VromiTextureRef>> VromiNSlice::GetTextureRefs() const {
    std::vector<std::shared_ptr<VromiTextureRef>> refs = VromiWidget::GetTextureRefs();
    const auto add = [&refs](const std::shared_ptr<VromiTextureRef>& ref) {
        if (ref != nullptr && std::find(refs.begin(), refs.end(), ref) == refs.end()) refs.push_back(ref);
    };
    for (const VromiNSliceCell& cell : cells) add(cell.image);
    for (const VromiNSliceCell* cell : grid)
        if (cell != nullptr) add(cell->image);
    return refs;
}

// Widens each axis on its own until the opposite borders fit: borders of 40 and 30 raise a width
// of 50 to 70. Returns whether the size changed.
bool VromiNSlice::EnforceMinimumSize() {
    const engine::Vector2 size = get_Size();
    const engine::Vector2 enlarged(std::max(size.x, leftBorder + rightBorder), std::max(size.y, topBorder + bottomBorder));
    if (enlarged == size) return false;
    set_Size(enlarged);
    return true;
}

// The order is a contract: position k is submesh k in BuildGeometry and material k in
// CreateMaterials. The panel's own texture, if set, comes first, followed by the cells' textures
// in grid order without repeats.
std::vector<engine::Texture2D*> VromiNSlice::GetTextureList() {
    // This cannot recurse endlessly, because Rebuild fills the grid before it asks for the
    // textures.
    if (grid.empty()) Rebuild();
    std::vector<engine::Texture2D*> textures;
    if (engine::Texture2D* own = get_Texture()) textures.push_back(own);
    for (const auto& cell : grid) {
        engine::Texture2D* texture = cell != nullptr ? cell->OwnTexture() : nullptr;
        if (texture != nullptr && std::find(textures.begin(), textures.end(), texture) == textures.end())
            textures.push_back(texture);
    }
    return textures;
}

// The result is centred on the origin; Rebuild applies the alignment offset later. One column or
// row fills the whole length and two take half each, with the borders ignored. From three on, the
// borders fix the outer cells and their neighbours, while cells further in keep their stored
// shares. A width of 100 with borders 20 and 30 gives three columns from -50 to -30, -30 to 20 and
// 20 to 50.
engine::Rect VromiNSlice::GetCellRect(const VromiNSliceCell& cell, int column, int row) const {
    const float w = get_Size().x;
    const float h = get_Size().y;
    const auto span = [](int index, int count, float length, float minShare, float maxShare, float lowBorder,
                         float highBorder, float& from, float& to) {
        if (count == 1) {
            from = 0.0f;
            to = length;
        } else if (count == 2) {
            from = index == 0 ? 0.0f : length / 2.0f;
            to = index == 0 ? length / 2.0f : length;
        } else {
            from = index == 0 ? minShare * length : index == 1 ? lowBorder
                             : index == count - 1 ? length - highBorder : minShare * length;
            to = index == 0 ? lowBorder : index == count - 1 ? maxShare * length
                             : index == count - 2 ? length - highBorder : maxShare * length;
        }
    };
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(column, columns, w, cell.area.xMin, cell.area.xMax, leftBorder, rightBorder, x0, x1);
    span(row, rows, h, cell.area.yMin, cell.area.yMax, bottomBorder, topBorder, y0, y1);
    return engine::Rect::MinMaxRect(x0 - w / 2.0f, y0 - h / 2.0f, x1 - w / 2.0f, y1 - h / 2.0f);
}

bool VromiNSlice::BuildGeometry(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                                std::vector<std::vector<int>>& triangles) {
    return BuildGeometry(vertices, uvs, triangles, nullptr);
}

// Works in two passes: the first counts quads per submesh so the arrays can be sized once, the
// second writes them. Outputs are emptied even when it returns false for lack of a grid or a
// texture. `rectMapped`, if given, collects the corners that depend on the panel's picture
// rectangle.
bool VromiNSlice::BuildGeometry(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                                std::vector<std::vector<int>>& triangles, std::vector<RectMappedVertex>* rectMapped) {
    if (rectMapped != nullptr) rectMapped->clear();
    vertices.clear();
    uvs.clear();
    triangles.clear();
    if (grid.empty()) return false;
    const std::vector<engine::Texture2D*> textures = GetTextureList();
    if (textures.empty()) return false;

    int totalQuads = 0;
    std::vector<int> quadsPerSubMesh(textures.size(), 0);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            VromiNSliceCell& cell = *grid[static_cast<std::size_t>(c * rows + r)];
            const engine::Rect rect = GetCellRect(cell, c, r);
            int quads = 1;
            // An upper bound: tiles are counted along both axes, although an edge cell is later
            // tiled only along its inner axis. A left edge of 20 x 100 with tiles of 10 x 10
            // reserves 20 quads and walks 10.
            if (cell.tile && cell.tileWidth > 0.0f && cell.tileHeight > 0.0f)
                quads = std::max(1, static_cast<int>(std::ceil(rect.width / cell.tileWidth)) *
                                        static_cast<int>(std::ceil(rect.height / cell.tileHeight)));
            // The count is stored in 16 bits, so a cell is capped at 32767 quads; the walk below
            // stops at the same number.
            cell.quadCount = static_cast<std::int16_t>(std::min(quads, 32767));
            const auto own = std::find(textures.begin(), textures.end(), cell.OwnTexture());
            // Cells without a texture of their own are not found in the list and fall to submesh
            // 0.
            cell.subMesh = static_cast<std::uint8_t>(own == textures.end() ? 0 : own - textures.begin());
            quadsPerSubMesh[cell.subMesh] += cell.quadCount;
            totalQuads += cell.quadCount;
        }
    }
    vertices.assign(static_cast<std::size_t>(totalQuads) * 4, engine::Vector3(0.0f, 0.0f, 0.0f));
    uvs.assign(vertices.size(), engine::Vector2(0.0f, 0.0f));
    triangles.resize(textures.size());
    // Unwritten indices stay 0, which makes triangles without area.
    for (std::size_t k = 0; k < textures.size(); ++k) triangles[k].assign(static_cast<std::size_t>(quadsPerSubMesh[k]) * 6, 0);
    std::vector<std::size_t> written(textures.size(), 0);

    // Drawn quads follow each other from the start; what hidden and empty cells
    // reserved, and what a walk did not use, stays zero at the end.
    int vertex = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const VromiNSliceCell& cell = *grid[static_cast<std::size_t>(c * rows + r)];
            // Tiles walked in this cell, drawn or hidden: never more than it reserved.
            int walked = 0;
            const bool ownPicture = cell.OwnTexture() != nullptr;
            const engine::Rect T = ownPicture ? cell.image->uvRect : get_UVRect();
            const engine::Rect rect = GetCellRect(cell, c, r);
            const float x0 = rect.get_xMin(), x1 = rect.get_xMax(), y0 = rect.get_yMin(), y1 = rect.get_yMax();
            const float cw = x1 - x0;
            const float ch = y1 - y0;
            const bool tiling = cell.tile && !IsCorner(c, r) && cell.tileWidth > 0.0f && cell.tileHeight > 0.0f;
            const bool innerColumn = c > 0 && c < columns - 1;
            const bool innerRow = r > 0 && r < rows - 1;
            // Tiling runs only along an inner axis; across the border an edge cell keeps its full
            // thickness.
            const float stepW = tiling && innerColumn ? cell.tileWidth : cw;
            const float stepH = tiling && innerRow ? cell.tileHeight : ch;
            // Unclipped tiles are shrunk so that a whole number fits: 100 with tiles of 40 gives
            // three tiles of 33.3. Clipped tiles keep their size and the last one is cut.
            const float advanceW = tiling && !cell.clipTiles && innerColumn ? cw / std::ceil(cw / cell.tileWidth) : stepW;
            const float advanceH = tiling && !cell.clipTiles && innerRow ? ch / std::ceil(ch / cell.tileHeight) : stepH;
            // Borders wider than the panel make a middle cell negative: width 50 with borders 40
            // and 30 puts it between 40 and 20. Such a cell draws nothing.
            const bool drawable = cw > 0.0f && ch > 0.0f && stepW > 0.0f && stepH > 0.0f;
            const auto& uv = cell.uv;
            float left = x0;
            // The loop counts in nominal steps while `left` moves by the real advance, so squeezed
            // tiles are still walked as often as they were counted.
            for (float acrossDone = 0.0f; drawable && acrossDone < cw; acrossDone += stepW, left += advanceW) {
                const TileSpan across = SpanOfTile(left, x1, stepW, advanceW, uv.uMin, uv.uMax,
                                                   tiling && cell.clipTiles && innerColumn);
                const float right = across.to;
                const float uEnd = across.fractionEnd;
                const bool lastAcross = across.last;
                float bottom = y0;
                for (float upDone = 0.0f; upDone < ch; upDone += stepH, bottom += advanceH) {
                    const TileSpan up = SpanOfTile(bottom, y1, stepH, advanceH, uv.vMin, uv.vMax,
                                                   tiling && cell.clipTiles && innerRow);
                    const float top = up.to;
                    const float vEnd = up.fractionEnd;
                    const bool lastUp = up.last;
                    // Rounding or the 32767 cap could make the walk longer than the reservation,
                    // and the writes would then run past the arrays. Once reached, the limit also
                    // stops each remaining column of tiles at its first step.
                    if (walked++ >= cell.quadCount) break;
                    if (!cell.hidden) {
                        const auto at = static_cast<std::size_t>(vertex);
                        vertices[at] = engine::Vector3(left, bottom, 0.0f);
                        vertices[at + 1] = engine::Vector3(right, bottom, 0.0f);
                        vertices[at + 2] = engine::Vector3(right, top, 0.0f);
                        vertices[at + 3] = engine::Vector3(left, top, 0.0f);
                        const RectMappedVertex corners[4] = {
                            {at, uv.uMin, uv.vMin}, {at + 1, uEnd, uv.vMin}, {at + 2, uEnd, vEnd}, {at + 3, uv.uMin, vEnd}};
                        for (const RectMappedVertex& corner : corners) {
                            uvs[corner.vertex] = Texel(T, corner.u, corner.v);
                            // Corners of cells with their own picture are left out, since a change
                            // of the panel's rectangle does not move them.
                            if (rectMapped != nullptr && !ownPicture) rectMapped->push_back(corner);
                        }
                        std::vector<int>& list = triangles[cell.subMesh];
                        std::size_t& w = written[cell.subMesh];
                        // Corners run from bottom left to bottom right, top right and top left;
                        // both triangles go clockwise with x to the right and y up.
                        for (int offset : {0, 2, 1, 0, 3, 2}) list[w++] = vertex + offset;
                        vertex += 4;
                    }
                    if (lastUp) break;
                }
                if (lastAcross) break;
            }
        }
    }
    return true;
}

// Gathers the panel values that shape the geometry. The picture rectangle is not among them, so a
// change of it alone still counts as unchanged and can be handled by RemapRectUVs.
VromiNSlice::PanelLayout VromiNSlice::CurrentPanelLayout() const {
    return {columns,     rows,     get_Size().x,          get_Size().y,        leftBorder, rightBorder, topBorder,
            bottomBorder, get_Alignment().horizontal, get_Alignment().vertical, get_Texture()};
}

// Unlike the panel's, a cell's own picture rectangle is part of its layout, so changing it forces
// a full build. Without an own texture an empty rectangle stands in, because the cell then follows
// the panel's.
VromiNSlice::CellLayout VromiNSlice::LayoutOf(const VromiNSliceCell& cell) {
    const engine::Texture2D* texture = cell.OwnTexture();
    return {&cell,          cell.area,      cell.uv,        cell.tileWidth, cell.tileHeight,
            cell.quadCount, cell.subMesh,   cell.tile,      cell.clipTiles, cell.hidden,
            texture,        texture != nullptr ? cell.image->uvRect : engine::Rect()};
}

bool VromiNSlice::LayoutUnchanged() const {
    if (!layoutKnown || grid.size() != builtCells.size() || !(CurrentPanelLayout() == builtPanel)) return false;
    for (std::size_t k = 0; k < grid.size(); ++k)
        if (grid[k] == nullptr || !(LayoutOf(*grid[k]) == builtCells[k])) return false;
    return true;
}

// Rewrites only the recorded corners and copies the other coordinates as they are. Returns false,
// with the mesh untouched, when the layout differs from the last full build.
bool VromiNSlice::RemapRectUVs() {
    if (mesh == nullptr || !LayoutUnchanged()) return false;
    // The recorded vertex numbers are valid only for a mesh of the size that was built.
    if (static_cast<std::size_t>(mesh->get_vertexCount()) != builtVertexCount ||
        mesh->get_uv().size() != builtVertexCount)
        return false;
    std::vector<engine::Vector2> uvs = mesh->get_uv();
    const engine::Rect rect = get_UVRect();
    for (const RectMappedVertex& mapped : rectMapped) uvs[mapped.vertex] = Texel(rect, mapped.u, mapped.v);
    mesh->set_uv(std::move(uvs));
    return true;
}

// Without a mesh filter only the grid is prepared. If no texture is available, the build stops
// early and the filter and materials keep what they had.
void VromiNSlice::Rebuild() {
    if (grid.empty() && !RestoreGrid()) CreateGrid(columns, rows);
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    // A tweened picture rectangle rebuilds every frame: its texture coordinates are all that move.
    if (!RemapRectUVs()) {
        // Cleared before building, so that a build that fails cannot leave a record that matches
        // an emptied corner list.
        layoutKnown = false;
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<std::vector<int>> triangles;
        if (!BuildGeometry(vertices, uvs, triangles, &rectMapped)) return;
        if (mesh == nullptr) mesh = std::make_unique<engine::Mesh>();
        mesh->Clear();
        get_Alignment().ApplyOffset(vertices, get_Size());
        // Taken before the vertices are moved into the mesh, which leaves the local vector
        // unspecified.
        builtVertexCount = vertices.size();
        mesh->set_vertices(std::move(vertices));
        mesh->set_uv(std::move(uvs));
        // The submeshes must exist before their triangles are set.
        mesh->set_subMeshCount(static_cast<int>(triangles.size()));
        for (std::size_t k = 0; k < triangles.size(); ++k)
            mesh->SetTriangles(std::move(triangles[k]), static_cast<int>(k));
        // Recorded after the build, because BuildGeometry itself writes each cell's quad count and
        // submesh, and both are compared.
        builtPanel = CurrentPanelLayout();
        builtCells.clear();
        for (const VromiNSliceCell* cell : grid) builtCells.push_back(LayoutOf(*cell));
        layoutKnown = true;
    }
    filter->set_sharedMesh(mesh.get());
    ApplyMaterials(true);
}

// The flag is ignored. If the filter shows another mesh or the layout has changed, Rebuild runs
// and applies the materials itself; otherwise the mesh stays and just the materials are renewed.
void VromiNSlice::ApplyMaterial(bool) {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (mesh == nullptr || filter == nullptr || filter->get_sharedMesh() != mesh.get() || !LayoutUnchanged()) {
        Rebuild();
        return;
    }
    ApplyMaterials(true);
}

// Gives back each record taken with AcquireMaterial. Emptying the list makes a second call do
// nothing, so no record is released twice.
void VromiNSlice::ReleaseMaterials() {
    for (const auto& record : materials)
        if (record != nullptr) VromiCore::ReleaseMaterial(record);
    materials.clear();
}

void VromiNSlice::CreateMaterials() {
    const std::vector<engine::Texture2D*> textures = GetTextureList();
    // With no textures the present materials are kept, so this check has to come before the
    // release.
    if (textures.empty()) return;
    ReleaseMaterials();
    // The per-texture materials draw with the standard shader whatever the display mode.
    engine::Shader* shader = VromiCore::GetShaderMode1();
    for (engine::Texture2D* texture : textures)
        materials.push_back(VromiCore::AcquireMaterial(texture, shader, get_RenderQueue(), get_Color()));
}

// Display mode 0 leaves the materials and the renderer untouched. Otherwise the set is made anew
// on request, or when it is empty or has a missing record.
void VromiNSlice::ApplyMaterials(bool recreate) {
    if (get_DisplayMode() == 0) return;
    const bool allThere = !materials.empty() &&
                          std::all_of(materials.begin(), materials.end(), [](const auto& record) { return record != nullptr; });
    if (allThere && recreate) materialsCreated = true;
    if (!allThere || recreate) CreateMaterials();
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    std::vector<engine::Material*> shared;
    // A missing record becomes an empty slot, so the later materials still line up with their
    // submeshes.
    for (const auto& record : materials) shared.push_back(record != nullptr ? record->material.get() : nullptr);
    // The renderer is written only when the list differs from what it already holds.
    if (renderer->get_sharedMaterials() != shared) renderer->set_sharedMaterials(shared);
}

// Moves each cell's legacy texture into its image, replacing the one there, before the base widget
// wakes. The old field is cleared, so a later wake does not overwrite a texture set in the
// meantime.
void VromiNSlice::Awake() {
    for (VromiNSliceCell& cell : cells) {
        if (cell.legacyTexture.get() == nullptr) continue;
        if (cell.image == nullptr) cell.image = std::make_shared<VromiTextureRef>();
        cell.image->texture = cell.legacyTexture.get();
        cell.legacyTexture = nullptr;
    }
    VromiWidget::Awake();
}

// The cell materials are held by this class, so they are released here before the base widget does
// its own teardown.
void VromiNSlice::OnDestroy() {
    ReleaseMaterials();
    VromiWidget::OnDestroy();
}

}  // namespace game

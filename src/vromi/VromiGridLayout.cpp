/*
 * Computes entry positions for a scroll list and accumulates the size of its content area. Setup
 * supplies the measures and the owning list; Arrange then walks the entries once with a running
 * cursor, writing positions into the items and the size into the list. PlaceNeighbour works on
 * single entries afterwards, shifting one beside another, so a later Arrange overwrites its effect
 * on placed kinds.
 */
#include "vromi/VromiGridLayout.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "vromi/VromiScrollList.h"

namespace game {

const bool VromiGridLayout::registered = [] {
    engine::TypeRegistry::Register<VromiGridLayout, engine::MonoBehaviour>("VromiGridLayout")
        .Field("cellWidth", &VromiGridLayout::cellWidth)
        .Field("cellHeight", &VromiGridLayout::cellHeight)
        .Field("spacingX", &VromiGridLayout::spacingX)
        .Field("spacingY", &VromiGridLayout::spacingY)
        .Field("rows", &VromiGridLayout::rows)
        .Field("columns", &VromiGridLayout::columns);
    return true;
}();

void VromiGridLayout::Setup(const std::array<float, 2>& margins, int rowCount, int columnCount, VromiScrollList* owner,
                            float width, float height, float gapX, float gapY) {
    rowMargins = margins;
    rows = rowCount;
    columns = columnCount;
    list = owner;
    cellWidth = width;
    cellHeight = height;
    spacingX = gapX;
    spacingY = gapY;
}

VromiGridLayout::ItemList VromiGridLayout::ListOf(const Items& items) {
    ItemList list;
    list.reserve(items.size());
    for (const auto& item : items) list.push_back(item.get());
    return list;
}

bool VromiGridLayout::IsFull(const ItemList& items) const {
    // Widened before multiplying so that large settings cannot overflow int. Zero rows or columns
    // give a capacity of 0, which makes even an empty list full.
    return static_cast<long long>(items.size()) >= static_cast<long long>(rows) * columns;
}

void VromiGridLayout::Arrange(const ItemList& items) {
    VromiScrollList* owner = list.get();
    if (owner == nullptr) return;
    Cursor cursor;
    cursor.layout = this;
    cursor.listWidth = owner->get_Size().x;
    cursor.listHeight = owner->get_Size().y;
    cursor.rowStep = cellHeight + spacingY;
    cursor.columnStep = cellWidth + spacingX;
    // Positions are cell centres: a list 400 wide with a gap of 10 and cells of 80 starts at -200
    // + 10 + 40 = -150.
    cursor.startX = -cursor.listWidth / 2.0f + spacingX + cellWidth / 2.0f;
    // The height is built up by additions below, so without this reset each new arrangement would
    // add to the previous one.
    owner->set_ContentHeight(0.0f);
    owner->set_ContentWidth(0.0f);
    if (items.empty()) return;
    const auto addHeight = [owner](float amount) { owner->set_ContentHeight(owner->get_ContentHeight() + amount); };
    // With a column step of 90, 2 entries in a 4-column grid give 180; the closing gap of 10 at
    // the end makes it 190.
    owner->set_ContentWidth(cursor.columnStep * static_cast<float>(std::min<long long>(columns, items.size())));
    const bool headingFirst = items.front() != nullptr && items.front()->kind == VromiItemCatalog::FullRow;
    cursor.x = cursor.startX;
    cursor.y = headingFirst ? cursor.listHeight / 2.0f - rowMargins[0]
                            : cursor.listHeight / 2.0f - (cellHeight / 2.0f + spacingY);
    for (VromiItemCatalog::Item* item : items) {
        if (item == nullptr) continue;
        if (item->kind == VromiItemCatalog::FullRow) {
            // A completed row has already moved y down and reset the column, so only a partly
            // filled row has to be closed here.
            if (cursor.column != 0) {
                cursor.y -= rowMargins[0] + cellHeight / 2.0f;
                addHeight(cellHeight / 2.0f + rowMargins[0] / 2.0f);
            }
            // The list width cancels out and leaves x = spacingX: -150 + 200 - 40 = 10 with the
            // numbers above.
            item->SetPosition(cursor.startX + cursor.listWidth / 2.0f - cellWidth / 2.0f, cursor.y);
            cursor.x = cursor.startX;
            cursor.y -= spacingY / 2.0f + cellHeight / 2.0f + rowMargins[1];
            cursor.column = 0;
            addHeight(spacingY / 2.0f + cellHeight / 2.0f + rowMargins[0] + rowMargins[1]);
        } else if (item->kind == VromiItemCatalog::GridCell) {
            item->SetPosition(cursor.x, cursor.y);
            item->cellSize = engine::Vector2(cellWidth, cellHeight);
            // The first cell pays for the whole row, so a partly filled row counts at full height
            // and its later cells add nothing.
            if (cursor.column == 0) addHeight(cursor.rowStep);
            cursor.x += cursor.columnStep;
            cursor.column += 1;
            if (cursor.column >= columns) {
                cursor.column = 0;
                cursor.row += 1;
                cursor.x = cursor.startX;
                cursor.y -= cursor.rowStep;
            }
        }
    }
    // Each row brought one gap with it; this adds the closing one, so two rows of step 90 with a
    // gap of 10 come to 190.
    addHeight(spacingY);
    owner->set_ContentWidth(owner->get_ContentWidth() + spacingX);
}

void VromiGridLayout::PlaceNeighbour(const ItemList& items, const VromiItemCatalog::Item& item, float direction) const {
    if (direction == 0.0f || items.empty()) return;
    const auto found = std::find(items.begin(), items.end(), &item);
    const auto count = static_cast<int>(items.size());
    // An item that is not in the list gets the index count, which selects the last entry for a
    // positive direction and the first for a negative one.
    const int i = found == items.end() ? count : static_cast<int>(found - items.begin());
    const engine::Vector2 at = item.get_Position();
    if (direction > 0.0f) {
        const int before = i < 1 ? count - 1 : i - 1;
        if (VromiItemCatalog::Item* neighbour = items[static_cast<std::size_t>(before)])
            neighbour->SetPosition(at.x - item.cellSize.x - spacingX, at.y);
    } else {
        const int after = i + 1 >= count ? 0 : i + 1;
        if (VromiItemCatalog::Item* neighbour = items[static_cast<std::size_t>(after)])
            neighbour->SetPosition(at.x + item.cellSize.x + spacingX, at.y);
    }
}

}  // namespace game

#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiItemCatalog.h"

namespace game {

class VromiScrollList;

// Places a list's entries in rows and columns of its content area (origin at
// the list's centre, rows running downwards) and sets the content's width and
// height to what it holds. Cells (kind 0) fill the rows; full-width rows (kind
// 1) end the current row and take one of their own; other kinds are not placed.
class VromiGridLayout : public engine::MonoBehaviour {
public:
    using Items = std::vector<std::unique_ptr<VromiItemCatalog::Item>>;

    // The running position of one arrangement, made by each Arrange and dropped after it.
    struct Cursor {
        float x = 0.0f;
        float y = 0.0f;
        // cells placed in the current row
        int column = 0;
        float rowStep = 0.0f;
        float columnStep = 0.0f;
        // completed rows
        int row = 0;
        // the x of the first column
        float startX = 0.0f;
        float listWidth = 0.0f;
        float listHeight = 0.0f;
        const VromiGridLayout* layout = nullptr;
    };

    // The entries as a list reports them (a pager's placeholders left out).
    using ItemList = std::vector<VromiItemCatalog::Item*>;

    void Setup(const std::array<float, 2>& rowMargins, int rows, int columns, VromiScrollList* list, float cellWidth,
               float cellHeight, float spacingX, float spacingY);
    [[nodiscard]] bool IsFull(const ItemList& items) const;
    [[nodiscard]] bool IsFull(const Items& items) const { return IsFull(ListOf(items)); }
    void Arrange(const ItemList& items);
    void Arrange(const Items& items) { Arrange(ListOf(items)); }
    // Moves the entry before (direction > 0: to the item's left) or after
    // (direction < 0: to its right) the item, wrapping around the ends.
    void PlaceNeighbour(const ItemList& items, const VromiItemCatalog::Item& item, float direction) const;
    void PlaceNeighbour(const Items& items, const VromiItemCatalog::Item& item, float direction) const {
        PlaceNeighbour(ListOf(items), item, direction);
    }
    [[nodiscard]] static ItemList ListOf(const Items& items);

    std::array<float, 2> rowMargins{0.0f, 0.0f};
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    int rows = 0;
    int columns = 0;
    engine::Ref<VromiScrollList> list;

private:
    static const bool registered;
};

}  // namespace game

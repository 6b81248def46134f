#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class StoreItemDefinition;
class VromiText;

// The view of one store item inside a list cell.
class StoreItemView : public engine::MonoBehaviour {
public:
    // the object the view builds its widgets under
    engine::Ref<engine::GameObject> generatedRoot;
    bool compact = false;

    virtual void Bind(StoreItemDefinition* item) { this->item = item; }
    [[nodiscard]] StoreItemDefinition* get_Item() const { return item; }

private:
    static const bool registered;
    StoreItemDefinition* item = nullptr;
};

// A store list cell: its item view and a selected highlight.
class StoreItemCell : public engine::MonoBehaviour {
public:
    engine::Ref<StoreItemView> itemView;
    engine::Ref<engine::GameObject> selectedMark;

    void SetSelected(bool selected);
    [[nodiscard]] bool get_IsSelected() const { return isSelected; }

private:
    static const bool registered;
    bool isSelected = false;
};

// The granted items of a bundle as cells at the designer's anchors; cells are
// made on demand and reused, never removed.
class BundleItemLayout : public engine::MonoBehaviour {
public:
    engine::Ref<StoreItemCell> cellPrefab;
    std::vector<engine::Ref<engine::Transform>> anchors;
    engine::Ref<VromiText> descriptionText;

    // Drops bundles and kind-0 items from the list (the caller's list), then
    // binds one cell per item; with dimmed every widget of a cell is greyed.
    void Fill(std::vector<StoreItemDefinition*>* items, bool compact, bool dimmed);
    void FillFromStoreItem(StoreItemDefinition* item, bool compact, bool dimmed);
    // Highlights the (last) cell that shows this item.
    void Select(const StoreItemDefinition* item);
    [[nodiscard]] StoreItemDefinition* get_SelectedItem() const { return selectedItem; }
    [[nodiscard]] const std::vector<engine::Ref<StoreItemCell>>& get_Cells() const { return cells; }

private:
    static const bool registered;
    std::vector<engine::Ref<StoreItemCell>> cells;
    engine::Ref<StoreItemCell> selectedCell;
    StoreItemDefinition* selectedItem = nullptr;
};

}  // namespace game

/*
 * Shows store items as cells cloned from a prefab under fixed anchors. Fill filters the list,
 * grows the pool of cells when it is too small and binds each item to the cell of the same index.
 * Select searches that pool by bound item and moves the single highlight.
 */
#include "screens/BundleItemLayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/StoreItemDefinition.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool StoreItemView::registered = [] {
    engine::TypeRegistry::Register<StoreItemView, engine::MonoBehaviour>("StoreItemView")
        .Field("generatedRoot", &StoreItemView::generatedRoot)
        .Field("compact", &StoreItemView::compact);
    return true;
}();

const bool StoreItemCell::registered = [] {
    engine::TypeRegistry::Register<StoreItemCell, engine::MonoBehaviour>("StoreItemCell")
        .Field("itemView", &StoreItemCell::itemView)
        .Field("selectedMark", &StoreItemCell::selectedMark);
    return true;
}();

const bool BundleItemLayout::registered = [] {
    engine::TypeRegistry::Register<BundleItemLayout, engine::MonoBehaviour>("BundleItemLayout")
        .Field("cellPrefab", &BundleItemLayout::cellPrefab)
        .Field("anchors", &BundleItemLayout::anchors)
        .Field("descriptionText", &BundleItemLayout::descriptionText);
    return true;
}();

namespace {

constexpr int kDimmedDisplayMode = 5;

bool IsGranted(const StoreItemDefinition* item) {
    return item != nullptr && item->get_Kind() != 0 && item->get_Kind() != 2;
}

}  // namespace

void StoreItemCell::SetSelected(bool selected) {
    isSelected = selected;
    // The selected flag is kept even without a mark, and SetActive is called only when the mark's
    // state really changes.
    if (engine::GameObject* mark = selectedMark.get(); mark != nullptr && mark->get_activeSelf() != selected)
        mark->SetActive(selected);
}

void BundleItemLayout::Fill(std::vector<StoreItemDefinition*>* items, bool compact, bool dimmed) {
    if (items == nullptr) return;
    // Filtering comes before the count is read, so shown items take consecutive cells: kinds 1, 0
    // and 3 leave two items, for cells 0 and 1.
    std::erase_if(*items, [](const StoreItemDefinition* item) { return !IsGranted(item); });
    const std::size_t count = items->size();
    if (count > cells.size()) {
        // Growth needs an anchor for every item. With two cells and four anchors, a list of five
        // returns here, and the two cells keep the items they had.
        if (count > anchors.size() || cellPrefab.get() == nullptr) return;
        for (std::size_t i = 0; i < count; ++i) {
            engine::Transform* anchor = anchors[i].get();
            // Stops instead of skipping, because cells[i] has to sit at anchors[i]; a skipped
            // anchor would shift every later cell by one.
            if (anchor == nullptr) break;
            if (i < cells.size()) continue;
            auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(
                cellPrefab->get_gameObject(), anchor->get_position(), engine::Quaternion::identity));
            if (clone == nullptr) break;
            clone->get_transform()->SetParent(anchor, true);
            cells.emplace_back(clone->GetComponent<StoreItemCell>());
        }
    }
    // Bounded by both sizes, since the growth above may have stopped early; items beyond the last
    // cell are not shown.
    for (std::size_t i = 0; i < count && i < cells.size(); ++i) {
        StoreItemCell* cell = cells[i].get();
        StoreItemView* view = cell != nullptr ? cell->itemView.get() : nullptr;
        if (view == nullptr) continue;
        view->Bind((*items)[i]);
        view->compact = compact;
        // The root is looked up after Bind, so widgets that an overriding Bind builds under it are
        // reached too.
        if (engine::GameObject* generated = view->generatedRoot.get(); dimmed && generated != nullptr)
            for (VromiWidget* widget : generated->GetComponentsInChildren<VromiWidget>(true))
                widget->set_DisplayMode(kDimmedDisplayMode);
    }
}

void BundleItemLayout::FillFromStoreItem(StoreItemDefinition* item, bool compact, bool dimmed) {
    if (item == nullptr) return;
    // The vector is local, so the filtering in Fill works on it and not on a list of the caller.
    std::vector<StoreItemDefinition*> items = item->GetBundleItems();
    Fill(&items, compact, dimmed);
}

void BundleItemLayout::Select(const StoreItemDefinition* item) {
    for (const auto& ref : cells) {
        StoreItemCell* cell = ref.get();
        const StoreItemView* view = cell != nullptr ? cell->itemView.get() : nullptr;
        // The loop runs on after a match: with the item in cells 1 and 3, cell 1 is highlighted
        // first, then cleared in favour of cell 3. An item that no cell shows leaves the selection
        // as it was.
        if (view == nullptr || view->get_Item() != item || cell == selectedCell.get()) continue;
        if (StoreItemCell* previous = selectedCell.get()) previous->SetSelected(false);
        selectedCell = cell;
        selectedItem = view->get_Item();
        cell->SetSelected(true);
    }
}

}  // namespace game

/*
 * Remembers the store item it is given and passes it to a bundle layout to be filled.
 */
#include "screens/RewardItemsView.h"

#include "engine/TypeRegistry.h"
#include "gamedata/StoreItemDefinition.h"
#include "screens/BundleItemLayout.h"

namespace game {

const bool RewardItemsView::registered = [] {
    engine::TypeRegistry::Register<RewardItemsView, engine::MonoBehaviour>("RewardItemsView")
        .Field("layout", &RewardItemsView::layout);
    return true;
}();

void RewardItemsView::ShowStoreItem(StoreItemDefinition* item) {
    shownItem = item;
    // A null item still replaces the remembered one, but the layout is not refilled then.
    if (layout != nullptr && item != nullptr) layout->FillFromStoreItem(item, false, false);
}

}  // namespace game

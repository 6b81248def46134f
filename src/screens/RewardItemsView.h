#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class StoreItemDefinition;

// Shows the contents of a reward store item; the layout inside belongs to the
// view's prefab.
class RewardItemsView : public engine::MonoBehaviour {
public:
    void ShowStoreItem(StoreItemDefinition* item) { shownItem = item; }
    [[nodiscard]] StoreItemDefinition* get_ShownItem() const { return shownItem.get(); }

private:
    static const bool registered;
    engine::Ref<StoreItemDefinition> shownItem;
};

}  // namespace game

#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class BundleItemLayout;
class StoreItemDefinition;

// Shows the contents of a reward store item through its layout (optional).
class RewardItemsView : public engine::MonoBehaviour {
public:
    engine::Ref<BundleItemLayout> layout;

    void ShowStoreItem(StoreItemDefinition* item);
    [[nodiscard]] StoreItemDefinition* get_ShownItem() const { return shownItem.get(); }

private:
    static const bool registered;
    engine::Ref<StoreItemDefinition> shownItem;
};

}  // namespace game

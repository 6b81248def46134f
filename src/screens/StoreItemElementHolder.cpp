/*
 * Passes a store item on to its target element and remembers the item for get_Item.
 */
#include "screens/StoreItemElementHolder.h"

#include "core/AnyPointer.h"
#include "engine/TypeRegistry.h"
#include "gamedata/StoreItemDefinition.h"
#include "vromi/VromiElement.h"

namespace game {

const bool StoreItemElementHolder::registered = [] {
    engine::TypeRegistry::Register<StoreItemElementHolder, engine::MonoBehaviour>("StoreItemElementHolder")
        .Field("targetElement", &StoreItemElementHolder::targetElement);
    return true;
}();

void StoreItemElementHolder::SetItem(const std::any& data) {
    StoreItemDefinition* given = AnyPointer<StoreItemDefinition>(data);
    if (given == nullptr) return;
    // Kept as a plain pointer that this class never deletes, and kept even when there is no
    // element to bind.
    item = given;
    if (targetElement != nullptr) targetElement->SetItem(std::any(item));
}

}  // namespace game

#pragma once

#include <any>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace game {

class StoreItemDefinition;
class VromiElementBase;

// Hands a store item to a data-bound element.
class StoreItemElementHolder : public MonoSingleton<StoreItemElementHolder> {
public:
    engine::Ref<VromiElementBase> targetElement;

    // A StoreItemDefinition* is kept and bound to the element; anything else is ignored.
    void SetItem(const std::any& data);
    [[nodiscard]] StoreItemDefinition* get_Item() const { return item; }

private:
    static const bool registered;
    StoreItemDefinition* item = nullptr;
};

}  // namespace game

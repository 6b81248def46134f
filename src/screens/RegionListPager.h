#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "store/IndexActionListPager.h"

namespace game {

// The region list's source: a region entry's prefab follows its location's
// group (2 the second prefab, 3 the third, any other the default one).
class RegionListPager : public IndexActionListPager {
public:
    engine::Ref<engine::GameObject> secondPrefab;
    engine::Ref<engine::GameObject> thirdPrefab;

    // Null at or beyond the item count; anything but a region entry gets the default prefab.
    engine::GameObject* GetItemPrefab(int item) override;

private:
    static const bool registered;
};

}  // namespace game

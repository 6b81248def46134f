#include "screens/RewardItemsView.h"

#include "engine/TypeRegistry.h"
#include "gamedata/StoreItemDefinition.h"

namespace game {

const bool RewardItemsView::registered = [] {
    engine::TypeRegistry::Register<RewardItemsView, engine::MonoBehaviour>("RewardItemsView");
    return true;
}();

}  // namespace game

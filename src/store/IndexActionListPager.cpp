/*
 * Reacts to one configured action by scrolling the pager's list to the given index and then
 * storing that index; other input is reported as unhandled.
 */
#include "store/IndexActionListPager.h"

#include "engine/TypeRegistry.h"
#include "screens/BouncyScrollList.h"

namespace game {

const bool IndexActionListPager::registered = [] {
    engine::TypeRegistry::Register<IndexActionListPager, ProviderListPager>("IndexActionListPager")
        .Field("actionName", &IndexActionListPager::actionName);
    return true;
}();

IndexActionListPager::IndexActionListPager() : active(true) {}

bool IndexActionListPager::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    // The pointer form of any_cast gives null unless the box holds exactly an int, so a boxed
    // string ends in false.
    const int* item = std::any_cast<int>(&data);
    if (!active || action.empty() || action != actionName || item == nullptr) return false;
    if (BouncyScrollList* list = get_List()) list->ScrollToItem(*item);
    set_Index(*item);
    return true;
}

}  // namespace game

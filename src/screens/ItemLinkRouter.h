#pragma once

namespace game {

class StoreItemDefinition;

// Takes the player from a store item to where the menus show it: a goal to its
// location, a weapon to the weapon purchase screen, anything else to the first
// listing group with a visible listing of it. Each route first closes what is
// open over the menus and returns to the menu; a missing link changes nothing.
class ItemLinkRouter {
public:
    // actions sent (without a sender)
    static constexpr const char* HideOverlaysAction = "HideOverlays";
    static constexpr const char* OpenWeaponScreenAction = "OpenWeaponScreen";
    static constexpr const char* OpenStoreListingGroupAction = "OpenStoreListingGroup";
    static constexpr const char* OpenMenuLayoutScreenAction = "OpenMenuLayoutScreen";

    // Callers pass (false, false) or (true, true).
    static void OpenItem(StoreItemDefinition* item, bool optionFlag, bool fromSaleOffer);
    // Nothing without a menu layout manager that has entries.
    static void OpenMenuLayout();

    ItemLinkRouter() = delete;
};

}  // namespace game

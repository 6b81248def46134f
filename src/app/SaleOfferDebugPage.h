#pragma once

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace game {

// A debug page, rebuilt on every opening: a back button, then one option per
// sale offer of the game data, named by the offer's key. The offer options
// act as a radio group: switching one on switches the one selected before
// off; switching one off forgets the selection. Static; main thread only.
class SaleOfferDebugPage {
public:
    static constexpr const char* kPageButtonName = "Sale offer list";
    static constexpr const char* kBackName = "< Back";

    // The button on the root page that opens the page (created at start-up).
    [[nodiscard]] static DebugOptionBool& get_PageButton();
    // The page of the last opening; null before the first.
    [[nodiscard]] static DebugOptionGroup* get_Page();
    // The offer option switched on last; null when none is.
    [[nodiscard]] static DebugOptionBool* get_Selected();

    // option callbacks
    static void OpenPage(bool value, DebugOptionBool& option);
    static void SelectOffer(bool value, DebugOptionBool& option);

    // A new page over the game data's sale offers (only the back button
    // without a database); the selection is forgotten.
    static DebugOptionGroup* BuildPage();

    SaleOfferDebugPage() = delete;
};

}  // namespace game

/*
 * Builds a debug page with one switch per sale offer and remembers which switch is on. The root
 * button calls OpenPage, which switches the button back off and shows a freshly built page; the
 * offer switches then report to SelectOffer.
 */
#include "app/SaleOfferDebugPage.h"

#include <any>
#include <optional>

#include "debug/DebugPageSet.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"

namespace game {

namespace {

DebugPageSet& Pages() {
    static DebugPageSet pages;
    return pages;
}

DebugOptionBool* selected = nullptr;

// Calling the getter during static initialisation constructs the button before anything asks for
// it.
const bool pageButtonMade = [] {
    (void)SaleOfferDebugPage::get_PageButton();
    return true;
}();

}  // namespace

DebugOptionBool& SaleOfferDebugPage::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OpenPage, true, std::any{}, std::nullopt,
                                  engine::Color::white);
    return button;
}

DebugOptionGroup* SaleOfferDebugPage::get_Page() { return Pages().get_LastPage(); }

DebugOptionBool* SaleOfferDebugPage::get_Selected() { return selected; }

void SaleOfferDebugPage::OpenPage(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    DebugPageSet::Show(BuildPage());
}

void SaleOfferDebugPage::SelectOffer(bool value, DebugOptionBool& option) {
    if (!value) {
        if (selected == &option) selected = nullptr;
        return;
    }
    DebugOptionBool* previous = selected;
    if (previous != nullptr && previous != &option) previous->set_Value(false);
    // Stored only after the previous option is switched off: should that switch call back here
    // with false, the branch above clears the selection, and this line then sets the new one.
    selected = &option;
}

DebugOptionGroup* SaleOfferDebugPage::BuildPage() {
    DebugPageSet& pages = Pages();
    pages.Retire();
    // The old selection names an option of the page just retired, so it is dropped before new
    // options exist.
    selected = nullptr;
    DebugOptionGroup& page = pages.NewPage();
    pages.Add<DebugOptionBool>(page, kBackName, false, &DebugPageSet::OnBack, std::any{}, engine::Color::white);
    if (const GameDatabase* database = GameDatabase::FindInstance())
        for (SaleOfferDefinition* offer : database->GetAllSaleOffers())
            if (offer != nullptr)
                pages.Add<DebugOptionBool>(page, offer->get_Key(), false, &SelectOffer, std::any(offer),
                                           engine::Color::white);
    return &page;
}

}  // namespace game

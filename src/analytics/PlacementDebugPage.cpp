/*
 * Builds a debug page that switches the placement-claim setting and requests placements by name.
 * The root button is made during static initialization, and pressing it builds a new page from the
 * current game data. Each placement button carries its record as user data, which RequestPlacement
 * reads back.
 */
#include "analytics/PlacementDebugPage.h"

#include <any>

#include "debug/DebugMenu.h"
#include "debug/DebugPageSet.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/PlacementListingRecord.h"
#include "services/ContentPlacementManager.h"

namespace game::analytics {

namespace {

DebugPageSet& Pages() {
    static DebugPageSet pages;
    return pages;
}

// Null while there is no game database; each caller has to check.
GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

// Exists for its side effect: initializing it creates the root button.
const bool pageButtonMade = [] {
    (void)PlacementDebugPage::get_PageButton();
    return true;
}();

}  // namespace

DebugOptionBool& PlacementDebugPage::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OpenPage, true, std::any{}, std::nullopt,
                                  engine::Color::green);
    return button;
}

DebugOptionGroup* PlacementDebugPage::get_Page() {
    return Pages().get_LastPage();
}

void PlacementDebugPage::OpenPage(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    DebugPageSet::Show(BuildPage());
}

void PlacementDebugPage::GoBack(bool value, DebugOptionBool& option) {
    DebugPageSet::OnBack(value, option);
}

// Flips the setting and copies the result into the option, so the switch shows the stored setting
// whatever value was passed in. Without settings it stays off.
void PlacementDebugPage::ToggleTracking(bool /*value*/, DebugOptionBool& option) {
    GlobalSettings* settings = Settings();
    if (settings == nullptr) {
        option.SetValue(false, false);
        return;
    }
    settings->set_ClaimPlacementAtOnce(!settings->get_ClaimPlacementAtOnce());
    option.SetValue(settings->get_ClaimPlacementAtOnce(), false);
}

void PlacementDebugPage::RequestPlacement(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    // The pointer form of any_cast gives null for another type and does not throw. The type must
    // match the stored PlacementListingRecord* exactly, so change it here and in BuildPage
    // together.
    if (PlacementListingRecord* const* record = std::any_cast<PlacementListingRecord*>(&option.get_UserData());
        record != nullptr && *record != nullptr)
        ContentPlacementManager::RequestPlacementByName((*record)->get_Key());
}

DebugOptionGroup* PlacementDebugPage::BuildPage() {
    DebugPageSet& pages = Pages();
    pages.Retire();
    DebugOptionGroup& page = pages.NewPage();
    pages.Add<DebugOptionBool>(page, kBackName, false, &GoBack, std::any{}, engine::Color::white);
    const GlobalSettings* settings = Settings();
    // Starts from the current setting, or off without settings.
    pages.Add<DebugOptionBool>(page, kTrackingName, settings != nullptr && settings->get_ClaimPlacementAtOnce(),
                               &ToggleTracking, std::any{}, engine::Color::white);
    if (GameDatabase::get_Exists())
        for (PlacementListingRecord* record : GameDatabase::get_Instance().GetAllPlacementListings())
            if (record != nullptr)
                pages.Add<DebugOptionBool>(page, kPlacementPrefix + record->get_Key(), false, &RequestPlacement,
                                           std::any(record), engine::Color::white);
    return &page;
}

}  // namespace game::analytics

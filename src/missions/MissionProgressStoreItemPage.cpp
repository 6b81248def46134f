/*
 * Builds a debug page that lists the game's store items as toggles and treats them as a single
 * choice. Pressing the page's button rebuilds the group and its options from the game database,
 * then shows the group. Each toggle reports to OnStoreItemToggled, which keeps the chosen id in
 * selectedStoreItem; that id outlives a rebuild and decides which toggle starts switched on.
 */
#include <memory>
#include <vector>

#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionProgress.h"

namespace game {

namespace {

constexpr const char* kPageButtonName = "Store item selection";
constexpr const char* kBackName = "< Back";

// The page and its options, rebuilt at each press.
struct StoreItemPage {
    std::unique_ptr<DebugOptionGroup> group;
    std::vector<std::unique_ptr<DebugOption>> options;
};

StoreItemPage& Page() {
    static StoreItemPage page;
    return page;
}

// The page's button is on the debug page from the start.
const bool pageButtonRegistered = [] {
    (void)MissionProgress::get_StoreItemPageButton();
    return true;
}();

}  // namespace

DebugOptionButton& MissionProgress::get_StoreItemPageButton() {
    // The button belongs to the default group, not to the page, so its callback can throw away the
    // page's options without destroying itself.
    static DebugOptionButton button(DebugOptionGroup::get_Default(), kPageButtonName, [](DebugOptionButton&) {
        DebugOptionGroup& page = BuildStoreItemPage();
        if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(&page);
    }, std::any{});
    return button;
}

void MissionProgress::OnStoreItemToggled(const std::string& itemId, bool on) {
    if (on) {
        // The new id is stored before the old toggle goes off, so an off report for the old id no
        // longer matches and cannot clear the choice. With "a" chosen and "b" switched on,
        // selectedStoreItem becomes "b" and toggle "a" is set to false.
        const std::string previous = selectedStoreItem;
        selectedStoreItem = itemId;
        for (const std::unique_ptr<DebugOption>& option : Page().options) {
            auto* toggle = dynamic_cast<DebugOptionBool*>(option.get());
            if (toggle != nullptr && toggle->get_Name() == previous && previous != itemId) toggle->SetValue(false, false);
        }
    } else if (selectedStoreItem == itemId) {
        selectedStoreItem.clear();
    }
}

DebugOptionGroup& MissionProgress::BuildStoreItemPage() {
    StoreItemPage& page = Page();
    // The old options were built on the old group, so they are destroyed before it is replaced.
    page.options.clear();
    page.group = std::make_unique<DebugOptionGroup>();
    page.group->sortByName = false;
    page.options.push_back(std::make_unique<DebugOptionButton>(*page.group, kBackName, [](DebugOptionButton&) {
        if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
    }, std::any{}));
    if (GameDatabase::get_Exists()) {
        for (const StoreItemDefinition* item : GameDatabase::get_Instance().GetAllStoreItems()) {
            if (item == nullptr) continue;
            const std::string id = item->get_Id();
            // The callback captures its own copy of id, because the local string ends with each
            // pass of the loop.
            page.options.push_back(std::make_unique<DebugOptionBool>(
                *page.group, id, id == selectedStoreItem,
                [id](bool on, DebugOptionBool&) { OnStoreItemToggled(id, on); }, std::any{}, DebugOption::DefaultColour));
        }
    }
    return *page.group;
}

}  // namespace game

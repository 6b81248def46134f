/*
 * Lists the entries of the advisor panel prefab as debug buttons and opens the panel on the one
 * pressed. The start-up button runs OpenPage, which has BuildPage make a fresh page in the shared
 * page set and then shows it. Each entry button carries its key as user data, and SendAdvice reads
 * the key back from there to send the action.
 */
#include "screens/tutorial/AdviceDebugPage.h"

#include <any>
#include <string>

#include "app/AppRoot.h"
#include "debug/DebugPageSet.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "store/AdvisorPanel.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {

DebugPageSet& Pages() {
    static DebugPageSet pages;
    return pages;
}

// This constant exists only for its initialiser, which makes the button at static initialisation
// instead of at the first request.
const bool pageButtonMade = [] {
    (void)AdviceDebugPage::get_PageButton();
    return true;
}();

}  // namespace

DebugOptionBool& AdviceDebugPage::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OpenPage, true, std::any{}, std::nullopt,
                                  engine::Color::green);
    return button;
}

DebugOptionGroup* AdviceDebugPage::get_Page() {
    return Pages().get_LastPage();
}

void AdviceDebugPage::OpenPage(bool /*value*/, DebugOptionBool& option) {
    // Put back to false so that the option acts as a push button and not as a switch that stays
    // on.
    option.SetValue(false, false);
    DebugPageSet::Show(BuildPage());
}

void AdviceDebugPage::BackToRoot(bool value, DebugOptionBool& option) {
    DebugPageSet::OnBack(value, option);
}

void AdviceDebugPage::SendAdvice(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    // The pointer form of any_cast gives null instead of throwing when the user data holds no
    // string.
    const auto* key = std::any_cast<std::string>(&option.get_UserData());
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    if (key == nullptr || key->empty() || root == nullptr) return;
    (void)VromiActionDispatch::SendAction(kShowAdviceAction, root->get_gameObject(), std::any(*key));
}

DebugOptionGroup* AdviceDebugPage::BuildPage() {
    DebugPageSet& pages = Pages();
    pages.Retire();
    DebugOptionGroup& page = pages.NewPage();
    pages.Add<DebugOptionBool>(page, kBackName, false, &BackToRoot, std::any{}, engine::Color::white);
    const auto* prefab = engine::Resources::Load<engine::GameObject>(kPanelPrefabPath);
    const AdvisorPanel* panel = prefab != nullptr ? prefab->GetComponent<AdvisorPanel>() : nullptr;
    // The page still opens without the prefab or its panel component, showing the back button and
    // one red line with an empty callback.
    if (panel == nullptr) {
        pages.Add<DebugOptionBool>(page, kNoPanelName, false, DebugOptionBoolCallback(), std::any{},
                                   engine::Color::red);
        return &page;
    }
    for (const AdvisorPanel::AdvisorEntry& entry : panel->get_Entries())
        pages.Add<DebugOptionBool>(page, entry.key, false, &SendAdvice, std::any(entry.key), engine::Color::white);
    return &page;
}

}  // namespace game

/*
 * Builds the debug page that lists the session's location contents. Start-up code creates the page
 * button; pressing it runs OpenPage, which builds a new page in the shared page set and shows it.
 */
#include "missions/LocationContentDebugPage.h"

#include <any>

#include "app/AppRoot.h"
#include "debug/DebugPageSet.h"
#include "missions/LocationContent.h"
#include "missions/MissionSession.h"

namespace game {

namespace {

DebugPageSet& Pages() {
    // A function-local static, so the set exists by the time any method first asks for it, even
    // during start-up.
    static DebugPageSet pages;
    return pages;
}

const bool pageButtonMade = [] {
    (void)LocationContentDebugPage::get_PageButton();
    return true;
}();

}  // namespace

DebugOptionBool& LocationContentDebugPage::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OpenPage, true, std::any{}, std::nullopt,
                                  engine::Color::cyan);
    return button;
}

DebugOptionGroup* LocationContentDebugPage::get_Page() { return Pages().get_LastPage(); }

void LocationContentDebugPage::OpenPage(bool /*value*/, DebugOptionBool& option) {
    // Switches the button back off, so that it acts as a push button and not as a lasting setting.
    option.SetValue(false, false);
    const AppRoot* root = AppRoot::get_Instance();
    DebugPageSet::Show(BuildPage(root != nullptr ? root->get_MissionSession() : nullptr));
}

void LocationContentDebugPage::ShowLocation(bool /*value*/, DebugOptionBool& /*option*/) {}

DebugOptionGroup* LocationContentDebugPage::BuildPage(const MissionSession* session) {
    DebugPageSet& pages = Pages();
    pages.Retire();
    DebugOptionGroup& page = pages.NewPage();
    pages.Add<DebugOptionBool>(page, kBackName, false, &DebugPageSet::OnBack, std::any{}, engine::Color::white);
    // Empty map slots get no button. The user data is a plain pointer: the button does not own the
    // content or keep it alive.
    if (session != nullptr)
        for (const auto& [id, content] : session->get_LocationContents())
            if (content)
                pages.Add<DebugOptionBool>(page, id, false, &ShowLocation, std::any(content.get()),
                                           engine::Color::white);
    return &page;
}

}  // namespace game

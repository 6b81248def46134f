/*
 * Keeps two menu badges in step with their counts in different ways: the layout button is told of
 * changes by MenuLayoutManager, while the support badge asks SettingsScreen in every Update. Each
 * redraws through one method, Refresh or Show, which sets both the shown and the hidden state. The
 * layout button's subscription is held as a token from Start to OnDestroy.
 */
#include "screens/MenuLayoutButton.h"

#include <string>

#include "app/MenuLayoutManager.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "screens/SettingsScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool MenuLayoutButton::registered = [] {
    engine::TypeRegistry::Register<MenuLayoutButton, engine::MonoBehaviour>("MenuLayoutButton")
        .Field("layoutButton", &MenuLayoutButton::layoutButton)
        .Field("titleText", &MenuLayoutButton::titleText)
        .Field("countBadge", &MenuLayoutButton::countBadge)
        .Field("countText", &MenuLayoutButton::countText)
        .Field("hideWhenEmpty", &MenuLayoutButton::hideWhenEmpty);
    return true;
}();

const bool SupportBadge::registered = [] {
    engine::TypeRegistry::Register<SupportBadge, engine::MonoBehaviour>("SupportBadge")
        .Field("badgeWidget", &SupportBadge::badgeWidget)
        .Field("badgeText", &SupportBadge::badgeText);
    return true;
}();

void MenuLayoutButton::Awake() {
    MenuLayoutManager* manager = MenuLayoutManager::get_Instance();
    // This check hides the whole object; Refresh changes just the button and its badge.
    if (hideWhenEmpty && (manager == nullptr || !manager->get_HasEntries())) get_gameObject()->SetActive(false);
}

void MenuLayoutButton::Start() {
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    if (titleText != nullptr && settings != nullptr && !settings->get_MenuLayoutTitleKey().empty())
        titleText->set_Text(UiHelpers::Localize(settings->get_MenuLayoutTitleKey()));
    Refresh();
    // Refresh has already run, so the first state does not wait for an event. The callback
    // captures this, which is why OnDestroy has to remove it.
    if (MenuLayoutManager* manager = MenuLayoutManager::get_Instance())
        token = manager->add_LayoutChanged([this] { Refresh(); });
}

void MenuLayoutButton::OnDestroy() {
    // 0 means not subscribed, for example when Start found no manager.
    if (token == 0) return;
    if (MenuLayoutManager* manager = MenuLayoutManager::get_Instance()) manager->remove_LayoutChanged(token);
    token = 0;
}

void MenuLayoutButton::Refresh() {
    // Without a manager there are no entries: the button shows as empty rather
    // than keeping whatever the scene gave it.
    MenuLayoutManager* manager = MenuLayoutManager::get_Instance();
    const bool has = manager != nullptr && manager->get_HasEntries();
    const int count = manager != nullptr ? manager->GetNewSaleCount() : 0;
    // With entries and 3 new sales the badge shows 3; with 0 sales it is hidden and its old text
    // stays.
    const bool badge = has && count >= 1;
    if (layoutButton != nullptr) layoutButton->set_Disabled(!has);
    if (countBadge != nullptr) countBadge->SetActive(badge);
    if (countText != nullptr && badge) countText->set_Text(std::to_string(count));
}

void SupportBadge::Start() {
    // Show does not store the count: with 2 messages Start draws 2, then the first Update sees 2
    // against 0, stores it and draws once more.
    shownCount = 0;
    Show(SettingsScreen::GetSupportCount());
}

void SupportBadge::Update() {
    const std::int32_t count = SettingsScreen::GetSupportCount();
    if (count == shownCount) return;
    shownCount = count;
    Show(count);
}

void SupportBadge::Show(std::int32_t count) {
    if (badgeWidget == nullptr || badgeText == nullptr) return;
    const bool shown = count >= 1;
    badgeWidget->get_gameObject()->SetActive(shown);
    badgeWidget->set_Visible(shown);
    badgeText->set_Visible(shown);
    badgeText->set_Text(std::to_string(count));
}

}  // namespace game

#include "debug/PerformanceMonitorPage.h"

#include <memory>

#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/PerformanceLog.h"
#include "engine/Color.h"

namespace game {

namespace {

struct Page {
    DebugOptionGroup group;
    std::unique_ptr<DebugOptionBool> back;
    std::unique_ptr<DebugOptionBool> logSwitch;
};

std::unique_ptr<Page>& KeptPage() {
    static std::unique_ptr<Page> page;
    return page;
}

// Joins the root page during start-up, as every page's button does.
DebugOptionBool& OpenButton() {
    static DebugOptionBool button(PerformanceMonitorPage::kOpenButtonName, false, &PerformanceMonitorPage::OnOpen,
                                  true, {}, std::nullopt, engine::Color::green);
    return button;
}

const bool registered = (OpenButton(), true);

}  // namespace

DebugOptionBool& PerformanceMonitorPage::get_OpenButton() { return OpenButton(); }

DebugOptionGroup* PerformanceMonitorPage::BuildPage() {
    std::unique_ptr<Page>& kept = KeptPage();
    if (kept != nullptr) return &kept->group;
    PerformanceLog* log = PerformanceLog::get_Instance();
    if (log == nullptr) return nullptr;

    // The page keeps the default order by name.
    auto page = std::make_unique<Page>();
    page->back = std::make_unique<DebugOptionBool>(page->group, kBackButtonName, false, &PerformanceMonitorPage::OnBack,
                                                   std::any{}, engine::Color::white);
    page->logSwitch = std::make_unique<DebugOptionBool>(kLogSwitchName, log->get_Enabled(),
                                                        &PerformanceMonitorPage::OnLogSwitch);
    page->group.Add(*page->logSwitch);
    kept = std::move(page);
    return &kept->group;
}

void PerformanceMonitorPage::OnOpen(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    DebugMenu* menu = DebugMenu::get_Instance();
    if (menu == nullptr) return;
    if (DebugOptionGroup* page = BuildPage()) menu->ShowGroup(page);
}

void PerformanceMonitorPage::OnBack(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    DebugMenu* menu = DebugMenu::get_Instance();
    if (menu == nullptr) return;
    menu->ResetView();
    menu->ShowRootGroup();
}

void PerformanceMonitorPage::OnLogSwitch(bool, DebugOptionBool& option) {
    PerformanceLog* log = PerformanceLog::get_Instance();
    if (log == nullptr) return;
    log->set_Enabled(!log->get_Enabled());
    option.SetValue(log->get_Enabled(), false);
}

}  // namespace game

#pragma once

namespace game {

class DebugOptionBool;
class DebugOptionGroup;

// The debug page that switches the performance log. Its open button is on the
// root page from start-up; the page itself is made when first opened and kept.
// Navigation goes through DebugMenu::get_Instance() and is skipped without a menu.
class PerformanceMonitorPage {
public:
    static constexpr const char* kOpenButtonName = "Performance Monitor";
    static constexpr const char* kBackButtonName = "< Back";
    static constexpr const char* kLogSwitchName = "Performance Log";

    // The page: a white back button and the log switch, whose value starts at
    // PerformanceLog::get_Enabled(). Made on the first call, the same page after.
    // Null while no PerformanceLog can exist (the engine is not playing).
    [[nodiscard]] static DebugOptionGroup* BuildPage();
    // The root page's button that opens the page.
    [[nodiscard]] static DebugOptionBool& get_OpenButton();

    // handlers: each resets its own option first (buttons to off, the switch to
    // the log's state), without notification
    static void OnOpen(bool value, DebugOptionBool& option);
    static void OnBack(bool value, DebugOptionBool& option);
    static void OnLogSwitch(bool value, DebugOptionBool& option);

    PerformanceMonitorPage() = delete;
};

}  // namespace game

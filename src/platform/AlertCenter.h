#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The device's alert dialogs and activity indicator. The headless device shows
// each alert as one system-log line and keeps it open until Press chooses a
// button (the input script or a test does); button indices follow the platform
// rule: the cancel button, when there is one, is 0 and the others follow from 1.
class AlertCenter {
public:
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;  // the cancel title first when there is one
        bool hasCancel = false;
        // Called with the pressed index as the alert is dismissed.
        std::function<void(int)> onDismiss;
    };

    // Opens an alert on top of any open ones.
    static void Show(Alert alert);
    // Presses a button of the topmost alert and dismisses it; false when no alert is open.
    static bool Press(int buttonIndex);
    [[nodiscard]] static const std::vector<Alert>& get_open();

    // activity indicator: shown at a point in view units, or absent
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };
    static void ShowIndicator(Point at);
    static void HideIndicator();
    [[nodiscard]] static std::optional<Point> get_indicator();

    // URLs handed to the system (leaving the application)
    static void OpenExternalUrl(const std::string& url);
    [[nodiscard]] static const std::vector<std::string>& get_openedUrls();

    // Forgets everything (tests).
    static void Reset();

    AlertCenter() = delete;
};

}  // namespace platform

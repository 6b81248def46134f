#pragma once

#include <memory>
#include <vector>

namespace game {

class DebugOptionBool;
class DebugOptionGroup;

// The debug page of the popup presenter: its switch, the popup on screen and
// the queue. A root option opens it; it is built afresh each time.
class PopupPresenterPage {
public:
    static constexpr const char* kEntryName = "Popup presenter";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kSwitchName = "Presenter on";
    static constexpr const char* kNothingShown = "(no popup shown)";
    static constexpr const char* kNoPresenter = "(no presenter)";

    PopupPresenterPage() = delete;

    [[nodiscard]] static DebugOptionBool& get_EntryOption();
    // The page as it is now; owned here until the build after the next.
    [[nodiscard]] static DebugOptionGroup* Build();
    static void Open(bool value, DebugOptionBool& option);
};

}  // namespace game

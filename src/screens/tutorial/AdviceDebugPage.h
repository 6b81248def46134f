#pragma once

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "store/AdvisorPanel.h"

namespace game {

// A debug page that lists the entries of the advisor panel prefab and opens
// any of them without its conditions: each entry's button sends the
// show-advice action with the entry's key from the application root. Rebuilt
// on every opening. Static; main thread only.
class AdviceDebugPage {
public:
    static constexpr const char* kPageButtonName = "Advice";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kNoPanelName = "No advisor panel";
    // The prefab the advisor panel is made from, under the resources.
    static constexpr const char* kPanelPrefabPath = AdvisorPanel::kPrefabPath;
    // Opens the advisor panel; its data is the entry key.
    static constexpr const char* kShowAdviceAction = AdvisorPanel::kShowAdviceAction;

    // The button on the root page that opens the page (created at start-up).
    [[nodiscard]] static DebugOptionBool& get_PageButton();
    // The page of the last opening; null before the first.
    [[nodiscard]] static DebugOptionGroup* get_Page();

    // option callbacks
    static void OpenPage(bool value, DebugOptionBool& option);
    static void BackToRoot(bool value, DebugOptionBool& option);
    static void SendAdvice(bool value, DebugOptionBool& option);

    // A new page; the one of the opening before last is freed.
    [[nodiscard]] static DebugOptionGroup* BuildPage();

    AdviceDebugPage() = delete;
};

}  // namespace game

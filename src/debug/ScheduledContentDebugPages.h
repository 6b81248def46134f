#pragma once

#include <memory>
#include <vector>

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace game {

class ScheduledContentEntry;
class ScheduledMissionDefinition;

// Debug pages that move the dates of the dated content in memory: one button
// per entry; an entry's page ends the entry five seconds from now, edits its
// end date part by part and opens a page per mission of the entry, whose start
// and end dates are edited alike. Nothing is saved. Main thread only.
class ScheduledContentDebugPages {
public:
    static constexpr const char* kPageButtonName = "Scheduled content";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kEndSoonName = "End in 5 seconds";
    static constexpr const char* kMissionBackPrefix = "< Back to ";
    static constexpr double kEndSoonSeconds = 5.0;

    [[nodiscard]] static DebugOptionBool& get_PageButton();
    // The list page built last; null before the first, and once two later
    // openings without entries have dropped the build it belongs to.
    [[nodiscard]] static DebugOptionGroup* get_ListPage();

    static void OnPageButton(bool value, DebugOptionBool& option);
    static void OnBack(bool value, DebugOptionBool& option);
    static void OnOpenPage(bool value, DebugOptionBool& option);
    [[nodiscard]] static DebugOptionGroup* BuildEmptyPage();
    [[nodiscard]] static DebugOptionGroup* BuildListPage();
    [[nodiscard]] static DebugOptionGroup* BuildEntryPage(ScheduledContentEntry* entry);
    [[nodiscard]] static DebugOptionGroup* BuildMissionPage(ScheduledMissionDefinition* mission);

    ScheduledContentDebugPages() = delete;

private:
    struct Pages;
    [[nodiscard]] static Pages& State();
    // A new page, kept until the build after next.
    [[nodiscard]] static DebugOptionGroup& NewPage();
    static void Retire();
};

}  // namespace game

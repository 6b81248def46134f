#pragma once

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace game {

class MissionSession;

// A debug page, rebuilt on every opening: a back button and one button per
// location content of the mission session, named after the location id and
// carrying its LocationContent as user data. Static; main thread only.
class LocationContentDebugPage {
public:
    static constexpr const char* kPageButtonName = "Location content";
    static constexpr const char* kBackName = "< Back";

    // The button on the root page that opens the page (created at start-up).
    [[nodiscard]] static DebugOptionBool& get_PageButton();
    // The page of the last opening; null before the first.
    [[nodiscard]] static DebugOptionGroup* get_Page();

    // option callbacks
    static void OpenPage(bool value, DebugOptionBool& option);
    // A location's switch only lists: switching it changes nothing else (it
    // stays as switched, unlike the page button).
    static void ShowLocation(bool value, DebugOptionBool& option);

    // A new page over the session's contents (only the back button without a
    // session); the one of the opening before last is freed.
    [[nodiscard]] static DebugOptionGroup* BuildPage(const MissionSession* session);

    LocationContentDebugPage() = delete;
};

}  // namespace game

#pragma once

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

// The placement page of the analytics tools lists the game data's placement
// records by name and requests them by name; the debug tools' page of the same
// name (game::PlacementDebugPage) requests placement values. Its own namespace
// keeps the two apart.
namespace game::analytics {

// A debug page, rebuilt on every opening: a back button, the placement-claim
// switch of the global settings, and one button per placement record of the
// game data that requests the placement by its name. Static; main thread only.
class PlacementDebugPage {
public:
    static constexpr const char* kPageButtonName = "Placement records";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kTrackingName = "Claim placements at once";
    static constexpr const char* kPlacementPrefix = "Request ";

    // The button on the root page that opens the page (created at start-up).
    [[nodiscard]] static DebugOptionBool& get_PageButton();
    // The page of the last opening; null before the first.
    [[nodiscard]] static DebugOptionGroup* get_Page();

    // option callbacks
    static void OpenPage(bool value, DebugOptionBool& option);
    static void GoBack(bool value, DebugOptionBool& option);
    static void ToggleTracking(bool value, DebugOptionBool& option);
    static void RequestPlacement(bool value, DebugOptionBool& option);

    // A new page; the one of the opening before last is freed.
    [[nodiscard]] static DebugOptionGroup* BuildPage();

    PlacementDebugPage() = delete;
};

}  // namespace game::analytics

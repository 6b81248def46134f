/*
 * Starts one mission by firing the debug picker's own buttons. BeforeFrame counts menu frames in a
 * row and then hands over to Press, which opens one location page after another until
 * MissionButton finds the id on it. Press ends with either pressed or failure set, and BeforeFrame
 * returns early on both, so one object makes one attempt.
 */
#include "main/DebugMissionRequest.h"

#include <any>
#include <utility>

#include "app/AppRoot.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "missions/DebugMissionPicker.h"

namespace runner {

namespace {

// The button of the page whose data is the mission id, or null.
game::DebugOptionButton* MissionButton(game::DebugOptionGroup& page, const std::string& id) {
    for (int i = 0; i < page.get_Count(); ++i) {
        auto* button = dynamic_cast<game::DebugOptionButton*>(&page.GetOption(i));
        // The pointer form of any_cast gives null instead of throwing when a button carries data
        // of another type, so such buttons are passed over.
        const auto* data = button != nullptr ? std::any_cast<std::string>(&button->get_UserData()) : nullptr;
        if (data != nullptr && *data == id) return button;
    }
    return nullptr;
}

}  // namespace

DebugMissionRequest::DebugMissionRequest(std::string missionId_) : missionId(std::move(missionId_)) {}

void DebugMissionRequest::BeforeFrame() {
    if (pressed || !failure.empty()) return;
    const game::AppRoot* root = game::AppRoot::get_Instance();
    if (root == nullptr || root->get_IsBooting() || root->get_Mode() != game::AppRoot::kModeMenu) {
        // A frame outside the menu starts the count again, so the menu must hold for kMenuFrames
        // frames in a row.
        menuFrames = 0;
        return;
    }
    if (++menuFrames >= kMenuFrames) Press();
}

void DebugMissionRequest::Press() {
    game::DebugMissionPicker* picker = game::DebugMissionPicker::get_Instance();
    if (picker == nullptr) {
        failure = "the debug mission picker cannot be made";
        return;
    }
    picker->BuildPages();
    game::DebugOptionGroup* main = picker->get_MainGroup();
    // The first button of the main page goes back; each other one opens a location's page.
    for (int i = 1; main != nullptr && i < main->get_Count(); ++i) {
        auto* location = dynamic_cast<game::DebugOptionButton*>(&main->GetOption(i));
        if (location == nullptr) continue;
        location->Fire();
        game::DebugOptionGroup* page = picker->get_LocationGroup();
        if (game::DebugOptionButton* button = page != nullptr ? MissionButton(*page, missionId) : nullptr) {
            // Set before the button fires, so the request already counts as made whatever the
            // mission button brings about.
            pressed = true;
            button->Fire();
            return;
        }
    }
    failure = "no location page of the debug mission picker lists the mission '" + missionId + "'";
}

}  // namespace runner

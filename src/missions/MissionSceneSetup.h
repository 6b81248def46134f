#pragma once

#include <string>

#include "core/Singleton.h"

namespace game {

// The mission scene's set-up: which of the scene's camera views is selected.
class MissionSceneSetup : public Singleton<MissionSceneSetup> {
public:
    MissionSceneSetup() = default;

    // Switches to the view of that name.
    void SelectView(const std::string& viewName) { selectedView = viewName; }
    [[nodiscard]] const std::string& get_SelectedView() const { return selectedView; }

private:
    std::string selectedView;
};

}  // namespace game

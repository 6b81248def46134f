#pragma once

#include <string>

namespace runner {

// A mission started from the menu through the debug mission picker, as a
// tester does it: the picker's main page, the page of each location in turn
// until one lists the mission, then the mission's own button.
class DebugMissionRequest {
public:
    // Frames the menu shows before the press.
    static constexpr int kMenuFrames = 30;

    explicit DebugMissionRequest(std::string missionId);

    // Called before each frame: presses once the menu has shown for kMenuFrames.
    void BeforeFrame();

    [[nodiscard]] bool get_Pressed() const { return pressed; }
    // Why the press could not be made (no location page lists the mission); empty otherwise.
    [[nodiscard]] const std::string& get_Failure() const { return failure; }

private:
    void Press();

    std::string missionId;
    int menuFrames = 0;
    bool pressed = false;
    std::string failure;
};

}  // namespace runner

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/MonoSingleton.h"

namespace engine {
class GameObject;
}

namespace game {

// The mission-selection flow's screen.
class GameFlowScreen : public MonoSingleton<GameFlowScreen> {
public:
    // The action that opens the screen.
    static constexpr const char* OpenAction = "OpenGameFlow";

    // The location (and the part of it) whose missions the flow lists next.
    void SelectLocation(const std::string& sceneName, const std::optional<std::string>& subLocationName);
    [[nodiscard]] const std::string& get_SelectedLocationId() const { return selectedLocationId; }
    [[nodiscard]] const std::optional<std::string>& get_SelectedSubLocation() const { return selectedSubLocation; }
    // Sends the screen's open action.
    static void SendScreenAction(engine::GameObject* sender);
    // Set by the mission-end screens before they open the screen: it then plays
    // the return from the mission and, once that ends, runs OnReturnFinished once.
    static inline bool ReturningFromMission = false;
    static inline std::function<void()> OnReturnFinished;

private:
    static const bool registered;
    std::string selectedLocationId;
    std::optional<std::string> selectedSubLocation;
};

}  // namespace game

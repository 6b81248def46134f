#pragma once

namespace game {

// Keeps the saved mission-state record that the player profile takes during
// its set-up. Created by the application root's awake step; the record itself
// comes with the mission flow.
class MissionStateHolder {
public:
    MissionStateHolder() = default;
};

}  // namespace game

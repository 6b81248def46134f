#pragma once

namespace game {

class MissionDefinition;

// A mission as the mission lists hand it to their rows and panels.
struct MissionListEntry {
    MissionDefinition* mission = nullptr;
};

}  // namespace game

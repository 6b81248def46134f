#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;

// One registered hit of a shot on an actor.
struct ShotContextEntry {
    engine::Ref<AnimalActor> actor;
    float damage = 0.0f;
    bool kills = false;
    // Where the shot's rays hit the actor.
    std::vector<engine::Vector3> hitPoints;
};

// What one shot registered on the actors: its hit entries, and the entry
// (with its flag) that a kill camera would show.
class ShotContext {
public:
    [[nodiscard]] std::vector<ShotContextEntry>& get_Entries() { return entries; }
    [[nodiscard]] const std::vector<ShotContextEntry>& get_Entries() const { return entries; }
    [[nodiscard]] bool get_KillCameraFlag() const { return killCameraFlag; }
    void set_KillCameraFlag(bool value) { killCameraFlag = value; }
    void ClearKillCameraFlag() { killCameraFlag = false; }
    // The index of the kill-camera entry; -1 for none.
    [[nodiscard]] int get_KillCameraEntry() const { return killCameraEntry; }
    void set_KillCameraEntry(int index) { killCameraEntry = index; }
    [[nodiscard]] const ShotContextEntry* GetKillCameraEntry() const {
        return killCameraEntry >= 0 && killCameraEntry < static_cast<int>(entries.size())
                   ? &entries[static_cast<std::size_t>(killCameraEntry)]
                   : nullptr;
    }

private:
    std::vector<ShotContextEntry> entries;
    bool killCameraFlag = false;
    int killCameraEntry = -1;
};

}  // namespace game

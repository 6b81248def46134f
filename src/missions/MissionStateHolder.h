#pragma once

#include <memory>

#include "missions/MissionCompletionTimes.h"

namespace game {

// Keeps the saved mission-state record that the player profile takes during
// its set-up: the missions' completion times. Created by the application
// root's awake step; the record is made on the first request and kept.
class MissionStateHolder {
public:
    MissionStateHolder() = default;

    [[nodiscard]] MissionCompletionTimes& GetRecord() {
        if (!record) record = std::make_unique<MissionCompletionTimes>();
        return *record;
    }
    [[nodiscard]] bool get_HasRecord() const { return record != nullptr; }

private:
    // Never replaced once made: the profile keeps its table's address.
    std::unique_ptr<MissionCompletionTimes> record;
};

}  // namespace game

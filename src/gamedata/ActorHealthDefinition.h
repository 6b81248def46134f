#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// The values of a range target's health record.
struct ActorHealthValues {
    int maxHealth = 0;
    // A pop-up target's timing: the chance to start up, the seconds it stays
    // down and up, and whether a killed one comes up again restored.
    float upChance = 0.0f;
    float downTimeMin = 1.0f;
    float downTimeMax = 2.0f;
    float upTimeMin = 2.0f;
    float upTimeMax = 3.0f;
    bool comesBack = false;
    // A sliding one's rail: its speed in units per second, the pause range, the
    // chances to pause mid-rail (checked once a second) and to go down after a
    // pause at an end, whether a slide may turn, and the rail prop's content path.
    float slideSpeed = 1.0f;
    float pauseMin = 1.0f;
    float pauseMax = 2.0f;
    float stopChance = 0.0f;
    float goDownChance = 0.0f;
    bool randomTurn = false;
    std::string railPropPath{};
    // A launcher's volleys: the wait between them (the first at once when asked),
    // the seconds between throws, the throws of a volley (maximum exclusive), the
    // tilt and heading of a throw in degrees, its speed and the definition thrown.
    float throwDelayMin = 2.0f;
    float throwDelayMax = 4.0f;
    bool throwAtStart = false;
    float throwInterval = 0.0f;
    int throwCountMin = 1;
    int throwCountMax = 2;
    float tiltMin = 30.0f;
    float tiltMax = 60.0f;
    float headingMin = -20.0f;
    float headingMax = 20.0f;
    float throwSpeedMin = 10.0f;
    float throwSpeedMax = 15.0f;
    std::string thrownDefinitionId{};
};

// The health record of a range target (kinds 7 to 10), keyed by the spawn
// behaviour id of its objective slot, from the game data's table kTableName.
// A copy is a new record with the same id and values.
struct ActorHealthDefinition : public ContentDefinition, public ActorHealthValues {
    static constexpr const char* kTableName = "ActorHealth";

    ActorHealthDefinition() = default;
    ActorHealthDefinition(std::string id, int health) {
        set_Id(std::move(id));
        maxHealth = health;
    }
    ActorHealthDefinition(const ActorHealthDefinition& other) : ContentDefinition(), ActorHealthValues(other) {
        set_Id(other.get_Id());
    }
    ActorHealthDefinition& operator=(const ActorHealthDefinition& other) {
        if (this == &other) return *this;
        static_cast<ActorHealthValues&>(*this) = other;
        set_Id(other.get_Id());
        return *this;
    }

private:
    static const bool registered;
};

}  // namespace game

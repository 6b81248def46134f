#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The single record of game-wide tuning values.
class GlobalSettings : public engine::ScriptableObject {
public:
    // weapon locks
    // Locks every weapon until the player reaches its location.
    [[nodiscard]] bool get_LockAllWeaponsByLocation() const { return lockAllWeaponsByLocation; }
    void set_LockAllWeaponsByLocation(bool value) { lockAllWeaponsByLocation = value; }
    // Locks the weapons of unlock mode 1 until the player reaches their location.
    [[nodiscard]] bool get_LockWeaponsByUnlockMode() const { return lockWeaponsByUnlockMode; }
    void set_LockWeaponsByUnlockMode(bool value) { lockWeaponsByUnlockMode = value; }

    // weapon handling
    // The tracer speed of a weapon that sets none.
    [[nodiscard]] float get_DefaultTracerSpeed() const { return defaultTracerSpeed; }
    void set_DefaultTracerSpeed(float value) { defaultTracerSpeed = value; }
    // During this mission the target detector uses MissionDetectTime.
    [[nodiscard]] const std::string& get_DetectTimeMissionId() const { return detectTimeMissionId; }
    void set_DetectTimeMissionId(std::string value) { detectTimeMissionId = std::move(value); }
    [[nodiscard]] float get_MissionDetectTime() const { return missionDetectTime; }
    void set_MissionDetectTime(float value) { missionDetectTime = value; }

    // devices
    // Scales the counts of actors, weapons and missions on devices of class 1.
    [[nodiscard]] float get_LowEndDeviceFactor() const { return lowEndDeviceFactor; }
    void set_LowEndDeviceFactor(float value) { lowEndDeviceFactor = value; }

    // store
    // A profile holding this id sees sales even while its sales are restricted.
    [[nodiscard]] const std::string& get_SaleKeyId() const { return saleKeyId; }
    void set_SaleKeyId(std::string value) { saleKeyId = std::move(value); }

private:
    static const bool registered;
    bool lockAllWeaponsByLocation = false;
    bool lockWeaponsByUnlockMode = false;
    float defaultTracerSpeed = 300.0f;
    std::string detectTimeMissionId;
    float missionDetectTime = 0.0f;
    float lowEndDeviceFactor = 1.0f;
    std::string saleKeyId;
};

}  // namespace game

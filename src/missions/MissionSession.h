#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "missions/MissionProgress.h"

namespace game {

// The current mission and location and the mission's clock. Created by the
// application root's awake step and updated by its per-frame step. So far it
// holds what the root reads and runs the mission clock; mission set-up, the
// end check and the result routine come with the mission flow.
class MissionSession {
public:
    MissionSession() = default;

    // per frame: nothing until a mission is set up; then the clock runs down by
    // the frame's game time and, on reaching 0, stops there and broadcasts the
    // time-up event with the mission id (when the event scheduler exists).
    void Update();

    // the mission
    [[nodiscard]] bool get_IsMissionSetUp() const { return missionSetUp; }
    void set_IsMissionSetUp(bool value) { missionSetUp = value; }
    [[nodiscard]] const std::string& get_CurrentMissionId() const { return currentMissionId; }
    void set_CurrentMissionId(std::string value) { currentMissionId = std::move(value); }
    // Seconds left on the mission clock; setting it starts the clock again.
    [[nodiscard]] float get_TimeLeft() const { return timeLeft; }
    void set_TimeLeft(float value);
    [[nodiscard]] bool get_IsTimeUp() const { return timeUp; }
    [[nodiscard]] MissionProgress& get_Progress() { return progress; }
    // The mission's kind; the timed kinds count their meter down in seconds.
    [[nodiscard]] std::int32_t get_MissionKind() const { return missionKind; }
    void set_MissionKind(std::int32_t value) { missionKind = value; }
    [[nodiscard]] bool IsMissionKindIn7To10Or12() const {
        return (missionKind >= 7 && missionKind <= 10) || missionKind == 12;
    }
    // The meter: the time left in the timed kinds, else what is left of the
    // mission's limit. The ratio is 0 at the limit and 1 at 0.
    [[nodiscard]] float get_MeterValue() const { return meterValue; }
    void set_MeterValue(float value) { meterValue = value; }
    [[nodiscard]] float get_MeterLimit() const { return meterLimit; }
    void set_MeterLimit(float value) { meterLimit = value; }
    [[nodiscard]] float GetMeterRatio() const;
    [[nodiscard]] std::int32_t get_TargetsKilled() const { return targetsKilled; }
    void set_TargetsKilled(std::int32_t value) { targetsKilled = value; }
    [[nodiscard]] std::int32_t get_TargetsRequired() const { return targetsRequired; }
    void set_TargetsRequired(std::int32_t value) { targetsRequired = value; }
    [[nodiscard]] bool get_IsPaused() const { return paused; }
    void SetPaused(bool value) { paused = value; }

    // the location the session has loaded (empty: none)
    [[nodiscard]] const std::string& get_LoadedLocationId() const { return loadedLocationId; }
    void set_LoadedLocationId(std::string value) { loadedLocationId = std::move(value); }
    // the location travelled to: its scene, and the part of it whose missions are listed (none: all)
    [[nodiscard]] const std::string& get_LocationSceneName() const { return locationSceneName; }
    void SetLocationSceneName(std::string value) { locationSceneName = std::move(value); }
    [[nodiscard]] const std::optional<std::string>& get_SubLocationName() const { return subLocationName; }
    void set_SubLocationName(std::optional<std::string> value) { subLocationName = std::move(value); }

private:
    bool missionSetUp = false;
    std::string currentMissionId;
    float timeLeft = 0.0f;
    bool timeUp = false;
    MissionProgress progress;
    bool paused = false;
    std::int32_t missionKind = 0;
    float meterValue = 0.0f;
    float meterLimit = 0.0f;
    std::int32_t targetsKilled = 0;
    std::int32_t targetsRequired = 0;
    std::string loadedLocationId;
    std::string locationSceneName;
    std::optional<std::string> subLocationName;
};

}  // namespace game

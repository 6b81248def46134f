#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ScriptableObject.h"
#include "storage/DateTime.h"

namespace game {

class MissionDefinition;
class MissionLocation;

// A mission offered while a dated content entry runs, with its own window,
// name and id list. Time tests measure from the trusted time when there is one
// (DeviceInfo::TimeUntil).
class ScheduledMissionDefinition : public engine::ScriptableObject {
public:
    static constexpr const char* kDefaultText = "scheduled";

    // mission
    [[nodiscard]] const std::string& get_MissionId() const { return missionId; }
    void set_MissionId(std::string value) { missionId = std::move(value); }
    // The database's mission of the mission id, cached once found.
    [[nodiscard]] MissionDefinition* GetMission() const;
    // The mission's location; null without a mission.
    [[nodiscard]] MissionLocation* GetMissionLocation() const;
    // The record key of the mission's location; -1 without one.
    [[nodiscard]] std::int32_t GetLocationKey() const;

    // entry link and texts
    [[nodiscard]] const std::string& get_EntryId() const { return entryId; }
    void set_EntryId(std::string value) { entryId = std::move(value); }
    [[nodiscard]] std::int32_t get_EntryIndex() const { return entryIndex; }
    [[nodiscard]] const std::string& get_Text() const { return text; }
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    [[nodiscard]] std::string GetLocalizedName() const;
    // The id list split at commas and spaces, empty parts dropped.
    [[nodiscard]] std::vector<std::string> GetIdList() const;
    void set_IdList(std::string value) { idList = std::move(value); }
    // Some part of the id list equals the id (ordinal).
    [[nodiscard]] bool ContainsId(const std::string& id) const;

    // window
    [[nodiscard]] const DateTime& get_Start() const { return start; }
    [[nodiscard]] const DateTime& get_End() const { return end; }
    // UTC, seconds 0.
    void SetStart(int year, int month, int day, int hour, int minute);
    void SetEnd(int year, int month, int day, int hour, int minute);
    // The same with the date kind unspecified.
    void SetStartDate(int year, int month, int day, int hour, int minute) {
        start = DateTime::FromCivil(year, month, day, hour, minute, 0);
    }
    void SetEndDate(int year, int month, int day, int hour, int minute) {
        end = DateTime::FromCivil(year, month, day, hour, minute, 0);
    }
    [[nodiscard]] float get_WarningHours() const { return warningHours; }
    void set_WarningHours(float value) { warningHours = value; }
    // With an active dated-content entry: the start (end) and true; else the
    // minimum date-time and false.
    [[nodiscard]] bool TryGetStartDate(DateTime& date, bool entryActive) const;
    [[nodiscard]] bool TryGetEndDate(DateTime& date, bool entryActive) const;
    // The same, asking the dated-content manager whether an entry runs now.
    [[nodiscard]] bool TryGetStartDate(DateTime& date) const;
    [[nodiscard]] bool TryGetEndDate(DateTime& date) const;
    [[nodiscard]] bool HasStarted() const;
    [[nodiscard]] bool HasEnded() const;
    [[nodiscard]] bool IsBeforeEnd() const;
    [[nodiscard]] bool IsActive() const { return HasStarted() && IsBeforeEnd(); }
    // Time until the end is above zero and at most the warning hours.
    [[nodiscard]] bool IsEndingSoon() const;
    // Time until the start is above zero and at most the warning hours.
    [[nodiscard]] bool IsStartingSoon() const;
    // The model in the event's content bundle; empty: none.
    [[nodiscard]] const std::string& get_ModelName() const { return modelName; }
    void set_ModelName(std::string value) { modelName = std::move(value); }

private:
    static const bool registered;
    mutable MissionDefinition* missionCache = nullptr;
    std::string missionId;
    std::string entryId;
    std::int32_t entryIndex = 0;
    std::string text = kDefaultText;
    std::string nameKey;
    float warningHours = 0.0f;
    DateTime start;
    DateTime end;
    std::string idList;
    std::string modelName;
};

}  // namespace game

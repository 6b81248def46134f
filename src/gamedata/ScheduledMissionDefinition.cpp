/*
 * Registers the record's fields with the type registry and derives its answers from them: which
 * mission and location it points to, and where the current moment lies in its window. The location
 * calls build on GetMission, which looks the mission up in GameDatabase and keeps the pointer. The
 * window tests measure with DeviceInfo::TimeUntil, while the TryGet calls hand out a date
 * depending on whether ScheduledContentManager finds an active entry.
 */
#include "gamedata/ScheduledMissionDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "app/ScheduledContent.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionLocation.h"
#include "services/DeviceInfo.h"
#include "store/UiHelpers.h"

namespace game {

const bool ScheduledMissionDefinition::registered = [] {
    using C = ScheduledMissionDefinition;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("ScheduledMissionDefinition")
        .Field("missionId", &C::missionId).With<DataMemberCategory0Attribute>()
        .Field("entryId", &C::entryId).With<DataMemberCategory1Attribute>()
        .Field("entryIndex", &C::entryIndex).With<DataMemberCategory1Attribute>()
        .Field("text", &C::text).With<DataMemberCategory1Attribute>()
        .Field("nameKey", &C::nameKey).With<DataMemberCategory1Attribute>()
        .Field("warningHours", &C::warningHours).With<DataMemberCategory1Attribute>()
        .Field("start", &C::start).With<DataMemberCategory1Attribute>()
        .Field("end", &C::end).With<DataMemberCategory1Attribute>()
        .Field("idList", &C::idList).With<DataMemberCategory1Attribute>()
        .Field("modelName", &C::modelName).With<DataMemberCategory1Attribute>();
    return true;
}();

MissionDefinition* ScheduledMissionDefinition::GetMission() const {
    // A failed lookup leaves the cache null, so the next call tries again. A found mission stays
    // cached and set_MissionId does not clear it, so the id has to be set before the first
    // successful call.
    if (missionCache == nullptr && GameDatabase::get_Exists())
        missionCache = GameDatabase::get_Instance().GetMission(missionId);
    return missionCache;
}

MissionLocation* ScheduledMissionDefinition::GetMissionLocation() const {
    const MissionDefinition* mission = GetMission();
    return mission != nullptr ? mission->get_Location() : nullptr;
}

std::int32_t ScheduledMissionDefinition::GetLocationKey() const {
    const MissionLocation* location = GetMissionLocation();
    return location != nullptr ? location->get_RecordKey() : -1;
}

std::string ScheduledMissionDefinition::GetLocalizedName() const { return UiHelpers::Localize(nameKey); }

std::vector<std::string> ScheduledMissionDefinition::GetIdList() const { return MissionDefinition::SplitIds(idList); }

bool ScheduledMissionDefinition::ContainsId(const std::string& id) const {
    // Whole parts are compared, not substrings: the list "ab,c" does not contain the id "a".
    for (const std::string& part : GetIdList())
        if (part == id) return true;
    return false;
}

void ScheduledMissionDefinition::SetStart(int year, int month, int day, int hour, int minute) {
    start = DateTime::FromCivil(year, month, day, hour, minute, 0, DateTimeKind::Utc);
}

void ScheduledMissionDefinition::SetEnd(int year, int month, int day, int hour, int minute) {
    end = DateTime::FromCivil(year, month, day, hour, minute, 0, DateTimeKind::Utc);
}

bool ScheduledMissionDefinition::TryGetStartDate(DateTime& date, bool entryActive) const {
    // The date is written in both cases, so on false the caller's earlier value is gone.
    date = entryActive ? start : DateTime::MinValue();
    return entryActive;
}

bool ScheduledMissionDefinition::TryGetEndDate(DateTime& date, bool entryActive) const {
    date = entryActive ? end : DateTime::MinValue();
    return entryActive;
}

bool ScheduledMissionDefinition::TryGetStartDate(DateTime& date) const {
    return TryGetStartDate(date, ScheduledContentManager::FindActiveEntry() != nullptr);
}

bool ScheduledMissionDefinition::TryGetEndDate(DateTime& date) const {
    return TryGetEndDate(date, ScheduledContentManager::FindActiveEntry() != nullptr);
}

// The comparison is with exactly zero, so it depends on TimeUntil giving zero, not a negative
// span, once the moment has passed.
bool ScheduledMissionDefinition::HasStarted() const { return DeviceInfo::TimeUntil(start).ticks == 0; }

bool ScheduledMissionDefinition::HasEnded() const { return DeviceInfo::TimeUntil(end).ticks == 0; }

bool ScheduledMissionDefinition::IsBeforeEnd() const { return DeviceInfo::TimeUntil(end).ticks > 0; }

// With warningHours 1.5 the limit is 5400 seconds: 90 minutes before the start gives true, 91
// minutes false. With the default 0 the result is false, since a span above zero cannot also be at
// most zero seconds.
bool ScheduledMissionDefinition::IsStartingSoon() const {
    const TimeSpan left = DeviceInfo::TimeUntil(start);
    return left.ticks > 0 && left.get_TotalSeconds() <= static_cast<double>(warningHours) * 3600.0;
}

bool ScheduledMissionDefinition::IsEndingSoon() const {
    const TimeSpan left = DeviceInfo::TimeUntil(end);
    return left.ticks > 0 && left.get_TotalSeconds() <= static_cast<double>(warningHours) * 3600.0;
}

}  // namespace game

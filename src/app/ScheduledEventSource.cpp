/*
 * Answers the event data file's questions about the dated schedules by asking the content and
 * mission managers afresh on each call. Content questions go to static functions of
 * ScheduledContentManager; mission questions pass through RunningMissionManager, whose null result
 * becomes an empty list or a null mission.
 */
#include "app/ScheduledEventSource.h"

#include "app/ScheduledContent.h"

namespace game {

namespace {

// The manager when one runs; asking must not create it.
const ScheduledMissionManager* RunningMissionManager() {
    return ScheduledMissionManager::get_Exists() ? ScheduledMissionManager::get_Instance() : nullptr;
}

}  // namespace

ScheduledEventSource& ScheduledEventSource::Shared() {
    static ScheduledEventSource source;
    return source;
}

const EventScheduleSource::ActiveEntry* ScheduledEventSource::GetActiveEntry() const {
    const ScheduledContentEntry* entry = ScheduledContentManager::FindActiveEntry();
    if (entry == nullptr) return nullptr;
    // The result points at this object's single `active` member, so the next successful call
    // overwrites what an earlier caller still holds; copy the values to keep them.
    active.name = entry->get_TextA();
    active.secondText = entry->get_TextB();
    active.end = entry->get_End();
    return &active;
}

bool ScheduledEventSource::IsScheduleEnabled() const { return ScheduledContentManager::IsScheduleEnabled(); }

bool ScheduledEventSource::HasContentManager() const { return ScheduledContentManager::get_Exists(); }

std::vector<ScheduledMissionDefinition*> ScheduledEventSource::GetScheduledMissions() const {
    std::vector<ScheduledMissionDefinition*> missions;
    const ScheduledMissionManager* manager = RunningMissionManager();
    const ScheduledMissionManager::Records* records = manager != nullptr ? manager->get_Records() : nullptr;
    if (records == nullptr) return missions;
    missions.reserve(records->size());
    // The pointers handed out are borrowed from the manager's records, and null records are left
    // out.
    for (const auto& record : *records)
        if (record != nullptr) missions.push_back(record.get());
    return missions;
}

ScheduledMissionDefinition* ScheduledEventSource::GetMissionForEntry(std::int32_t entryId) const {
    const ScheduledMissionManager* manager = RunningMissionManager();
    return manager != nullptr ? manager->FindByLocationKey(entryId) : nullptr;
}

}  // namespace game

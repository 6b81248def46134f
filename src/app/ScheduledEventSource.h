#pragma once

#include <cstdint>
#include <vector>

#include "missions/EventDataFile.h"

namespace game {

// The event data file's view of the dated schedules: the running content entry
// and the scheduled missions, read from the managers' current instances on
// every call (no instance: nothing runs, no missions).
class ScheduledEventSource final : public EventScheduleSource {
public:
    // The one source the boot installs.
    [[nodiscard]] static ScheduledEventSource& Shared();

    // The running entry: its first text as the name, its second text, its end.
    [[nodiscard]] const ActiveEntry* GetActiveEntry() const override;
    [[nodiscard]] bool IsScheduleEnabled() const override;
    // Whether the scheduled-content manager runs.
    [[nodiscard]] bool HasContentManager() const override;
    [[nodiscard]] std::vector<ScheduledMissionDefinition*> GetScheduledMissions() const override;
    // The scheduled mission of the location key the entry number names.
    [[nodiscard]] ScheduledMissionDefinition* GetMissionForEntry(std::int32_t entryId) const override;

private:
    mutable ActiveEntry active;
};

}  // namespace game

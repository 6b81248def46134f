/*
 * Runs the processes of one phase and counts those that asked to be waited for in their group's
 * pending. Their completion listeners lead back to OnProcessCompleted, which lowers the count of
 * the current phase and raises Finished at zero. Stopping and finishing both work on groups with a
 * positive count.
 */
#include "vromi/VromiProcessSequencer.h"

#include <vector>

#include "core/DebugAssert.h"

namespace game {

VromiProcessSequencer::VromiProcessSequencer() : self(std::make_shared<VromiProcessSequencer*>(this)) {}

// Completion listeners share this pointer, so they read null from here on.
VromiProcessSequencer::~VromiProcessSequencer() { *self = nullptr; }

bool VromiProcessSequencer::Run(int phase, const std::string& label, bool alternate) {
    (void)label;
    // Must come before the new phase is stored and counted, or processes left from the last run
    // would keep running beside the new ones.
    StopAll();
    currentPhase = phase;
    VromiProcessGroup* group = FindGroup(phase);
    if (group == nullptr || group->processes.empty()) return false;
    const std::weak_ptr<VromiProcessSequencer*> token = self;
    // A process may edit the groups while it starts; walk a copy.
    const std::vector<engine::Ref<VromiProcessBase>> processes = group->processes;
    for (const engine::Ref<VromiProcessBase>& ref : processes) {
        VromiProcessBase* process = ref.get();
        if (process == nullptr) continue;
        const bool wait = alternate ? process->BeginAlternate(phase) : process->Begin(phase);
        if (!wait) continue;
        // Looked up again because the start may have changed the groups and left the old pointer
        // dangling.
        group = FindGroup(phase);
        if (group == nullptr) return false;
        ++group->pending;
        // Added only after the start returned true, so a completion raised during the start is not
        // heard here. If two of three processes ask to be waited for, pending is 2 and the second
        // completion raises Finished.
        process->add_Completed([token](VromiProcessBase* done) {
            if (auto live = token.lock(); live != nullptr && *live != nullptr) (*live)->OnProcessCompleted(done);
        });
    }
    group = FindGroup(phase);
    return group != nullptr && group->pending > 0;
}

void VromiProcessSequencer::OnProcessCompleted(VromiProcessBase* process) {
    (void)process;
    VromiProcessGroup* group = FindGroup(currentPhase);
    if (group == nullptr) {
        DebugAssert::Assert(false, "a process completed while the sequencer's phase has no group");
        return;
    }
    if (group->pending <= 0) return;  // a completion after StopAll/FinishAll forced the count to 0
    if (--group->pending == 0) RaiseFinished(currentPhase);
}

void VromiProcessSequencer::StopAll() {
    // Goes by index and rechecks it before the reset, since Cancel may run code that edits the
    // groups. A waiting group has its processes cancelled even where they did not ask for a wait.
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (groups[index].pending < 1) continue;
        const std::vector<engine::Ref<VromiProcessBase>> processes = groups[index].processes;
        for (const engine::Ref<VromiProcessBase>& ref : processes)
            if (VromiProcessBase* process = ref.get()) process->Cancel();
        if (index < groups.size()) groups[index].pending = 0;
    }
}

void VromiProcessSequencer::FinishAll() {
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (groups[index].pending < 1) continue;
        const std::vector<engine::Ref<VromiProcessBase>> processes = groups[index].processes;
        for (const engine::Ref<VromiProcessBase>& ref : processes)
            if (VromiProcessBase* process = ref.get()) process->Finish();
        // Finish normally counts down to 0 through the listeners; this also clears a count that
        // did not get there.
        if (index < groups.size()) groups[index].pending = 0;
    }
}

void VromiProcessSequencer::SetPausedAll(bool paused) {
    // Copies the groups first, so a process that edits them while pausing does not disturb the
    // walk.
    for (const VromiProcessGroup& group : std::vector<VromiProcessGroup>(groups))
        for (const engine::Ref<VromiProcessBase>& ref : group.processes)
            if (VromiProcessBase* process = ref.get()) process->SetPaused(paused);
}

void VromiProcessSequencer::RaiseFinished(int phase) {
    if (finished.HasSubscribers()) finished.Invoke(phase);
}

void VromiProcessSequencer::Clear() {
    // Removes the groups without cancelling their processes; StopAll does that.
    VromiProcessCollection::Clear();
    finished.Clear();
}

}  // namespace game

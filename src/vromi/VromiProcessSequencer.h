#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/MulticastEvent.h"
#include "vromi/VromiProcessCollection.h"

namespace game {

// Listener of a sequencer's Finished: gets the phase that finished.
using VromiProcessEventHandler = std::function<void(int phase)>;

// Starts the processes of one phase and reports, once, when the last of those
// that asked to be waited for has completed. Starting a run stops whatever still
// waits, so at most one phase is waited for at a time. Finished is never raised
// from inside Run: subscribe before Run, or only when Run returned true.
class VromiProcessSequencer : public VromiProcessCollection {
public:
    using PhaseHandler = MulticastEvent<int>::Handler;
    using HandlerId = MulticastEvent<int>::HandlerId;

    VromiProcessSequencer();
    ~VromiProcessSequencer() override;

    // running
    // Whether processes of the phase must be waited for. The label is for the
    // caller's logs only.
    bool Run(int phase, const std::string& label, bool alternate);
    // Cancels every waiting process; raises nothing.
    void StopAll();
    // Finishes every process of a waiting group now; Finished follows from the
    // last completion of the current phase.
    void FinishAll();
    void SetPausedAll(bool paused);
    void RaiseFinished(int phase);
    // Also drops every Finished listener.
    void Clear() override;

    // events and queries
    HandlerId add_Finished(PhaseHandler handler) { return finished.Add(std::move(handler)); }
    bool remove_Finished(HandlerId id) { return finished.Remove(id); }
    [[nodiscard]] bool HasFinishedListeners() const { return finished.HasSubscribers(); }
    [[nodiscard]] int get_CurrentPhase() const { return currentPhase; }

private:
    void OnProcessCompleted(VromiProcessBase* process);

    int currentPhase = 0;
    MulticastEvent<int> finished;
    // Completion listeners outlive a sequencer that is destroyed mid-run; they
    // check this token before touching it.
    std::shared_ptr<VromiProcessSequencer*> self;
};

}  // namespace game

#pragma once

#include <functional>
#include <vector>

#include "core/MulticastEvent.h"
#include "engine/MonoBehaviour.h"

namespace game {

class VromiProcessBase;
// Completion listener of a process: gets the process that completed.
using VromiProcessDoneHandler = std::function<void(VromiProcessBase* process)>;

// One unit of UI work that runs when its owner enters a numbered phase (0 = none).
// Begin returning true obliges the process to call Finish once the work is done;
// Finish notifies the current listeners once and drops them, Cancel drops them
// silently, so a listener hears at most one completion per start.
class VromiProcessBase : public engine::MonoBehaviour {
public:
    using DoneHandler = MulticastEvent<VromiProcessBase*>::Handler;
    using HandlerId = MulticastEvent<VromiProcessBase*>::HandlerId;

    // completion listeners
    HandlerId add_Completed(DoneHandler handler) { return completed.Add(std::move(handler)); }
    bool remove_Completed(HandlerId id) { return completed.Remove(id); }
    [[nodiscard]] int get_CompletedListenerCount() const { return completed.Count(); }

    // phases
    [[nodiscard]] virtual bool HasPhases() const = 0;
    [[nodiscard]] virtual bool RunsInPhase(int phase) const = 0;
    [[nodiscard]] virtual std::vector<int> GetPhases() const = 0;

    // running: true means "wait for my Finish"
    virtual bool Begin(int phase) = 0;
    // The start used for an entry requested by its alternate name.
    virtual bool BeginAlternate(int phase) { return Begin(phase); }
    virtual void Cancel() { completed.Clear(); }
    virtual void Finish() { RaiseCompleted(); }
    virtual void SetPaused(bool paused) { (void)paused; }

protected:
    VromiProcessBase() = default;
    // Notifies the listeners once, then drops them all.
    void RaiseCompleted();
    void DropCompletedListeners() { completed.Clear(); }

private:
    static const bool registered;
    MulticastEvent<VromiProcessBase*> completed;
};

// Runs in its one configured phase (none when that is 0).
class VromiSinglePhaseProcess : public VromiProcessBase {
public:
    int phase = 0;

    [[nodiscard]] bool HasPhases() const override { return phase != 0; }
    [[nodiscard]] bool RunsInPhase(int value) const override { return value == phase; }
    [[nodiscard]] std::vector<int> GetPhases() const override { return {phase}; }

protected:
    VromiSinglePhaseProcess() = default;

private:
    static const bool registered;
};

// Runs in the entering (1) and leaving (3) phases of a state.
class VromiInOutProcess : public VromiProcessBase {
public:
    [[nodiscard]] bool HasPhases() const override { return true; }
    [[nodiscard]] bool RunsInPhase(int value) const override { return (value & ~2) == 1; }
    [[nodiscard]] std::vector<int> GetPhases() const override { return {1, 3}; }

protected:
    VromiInOutProcess() = default;

private:
    static const bool registered;
};

}  // namespace game

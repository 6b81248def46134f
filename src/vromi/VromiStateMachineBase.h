#pragma once

#include <any>
#include <string>

#include "content/ContentPath.h"
#include "core/IInputFilter.h"
#include "core/MulticastEvent.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionList.h"
#include "vromi/VromiStateMachineTypes.h"
#include "vromi/VromiStateRegistry.h"
#include "vromi/VromiStateStack.h"

namespace game {

// The base of the UI state machines: a stack of requested states, of which the
// top one is shown, and a fixed sequence of transition phases between them:
//   request -> Active(4) -> Leaving(5, exit processes, sequencer phase 3)
//   -> Left(6; next update: sequencer phase 4, stack change) -> Entering(1,
//   content loads) -> EnterFirst(2, sequencer phase 1) -> EnterSecond(3,
//   sequencer phase 2) -> Active(4).
// A first request on an empty stack starts at Left. The machine takes UI actions
// that name its states, records the current state's object name under `dataKey`
// in the persistent data cache, and, as an input pre-filter, can hold input back
// while a transition runs. Main thread only.
class VromiStateMachineBase : public engine::MonoBehaviour, public IVromiActionHandler, public IInputFilter {
public:
    using StateChangedEvent = MulticastEvent<const std::string&, const std::string&>;

    // settings
    engine::Ref<VromiStateRegistry> registry;
    bool startOnStart = true;
    // Object name of the state entered at start and when the stack runs empty.
    std::string initialState;
    bool skipFirstPhaseOnStart = false;
    bool restoreFromData = false;
    std::string dataKey;
    VromiStateInputMode inputMode = VromiStateInputMode::None;
    VromiActionList closeActions;
    ContentPath settingsPath;

    // transition state
    VromiStateChange change = VromiStateChange::None;
    int backCount = 1;
    VromiStateEntryPtr pending;
    int resumePhase = 7;
    VromiTransitionPhase phase = VromiTransitionPhase::NotStarted;
    VromiStateStack stack;

    // queries
    [[nodiscard]] VromiStateBase* get_CurrentState() const;
    [[nodiscard]] bool IsInState(const std::string& name) const;
    // True for an empty stack.
    [[nodiscard]] bool IsAtInitialState() const;
    // True while the current state shows no content object (or there is no state).
    [[nodiscard]] bool HasNoMatchingContent() const;
    [[nodiscard]] VromiTransitionPhase get_Phase() const { return phase; }
    void set_Phase(VromiTransitionPhase value) { phase = value; }
    // The registry, found or added on the machine's object when missing.
    [[nodiscard]] VromiStateRegistry* get_Registry();

    // requests
    // The change a normal request makes.
    [[nodiscard]] virtual VromiStateChange GetChangeKind() const = 0;
    virtual void RequestTransition(VromiStateEntryPtr entry, bool skipFirstPhase);
    // Pushes an entry of the initial state; null (nothing pushed) when no state
    // has that object name.
    virtual VromiStateEntryPtr CreateInitialEntry();
    void GoToObjectName(const std::string& name);

    // input: 0 lets events pass, 4 holds them back
    [[nodiscard]] int GetInputGate() const;
    void FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) override;

    void SendCloseActions();

    // events; the id removes the handler again
    StateChangedEvent::HandlerId add_StateChanged(StateChangedEvent::Handler handler) {
        return stateChanged.Add(std::move(handler));
    }
    bool remove_StateChanged(StateChangedEvent::HandlerId id) { return stateChanged.Remove(id); }

    // messages
    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    VromiStateMachineBase() = default;

    // Runs the phase in `phase` and goes on while phases finish at once.
    void Advance();
    // During a transition's completion: the old top has been popped, unloaded
    // (push) or popped off (back, pop-to), and the new top is not chosen yet.
    virtual void OnEntriesPopped() {}
    // After SendCloseActions has sent the close actions.
    virtual void OnCloseActionsSent() {}

    [[nodiscard]] bool IsLeaving() const {
        return phase == VromiTransitionPhase::Leaving || phase == VromiTransitionPhase::Left;
    }

private:
    static const bool registered;

    bool RunPhase(int sequencerPhase, VromiStateBase* state, const VromiActionList* actions, bool alternate);
    void OnProcessesFinished(int sequencerPhase);
    void CompleteTransition();
    VromiStateEntryPtr GetTopOrInitial();
    void EnterEntry(const VromiStateEntryPtr& entry);
    void OnEntryLoaded(const VromiStateEntryPtr& entry, engine::GameObject* content);
    void ApplyInputLayer(const VromiStateEntryPtr& entry);
    void GetMachineLayer(int& layer, int& target) const;
    [[nodiscard]] static bool ContentStoreAvailable();

    StateChangedEvent stateChanged;
    // The one Finished subscription the machine holds.
    engine::Ref<VromiStateBase> listenedState;
    VromiProcessSequencer::HandlerId finishedSubscription = 0;
};

}  // namespace game

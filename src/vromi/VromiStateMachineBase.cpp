/*
 * Drives a stack of UI states through leaving, exchange, loading and entering. RequestTransition
 * notes the pending entry and the kind of change, then Advance runs the exit phase of the top
 * state. Once that is over, CompleteTransition changes the stack and EnterEntry loads the new top,
 * whose callback resumes Advance for the two enter phases. The phase field ties these steps
 * together: callbacks from processes and loads act only if it still has the value they expect.
 * Sequencer processes may hold up a step, in which case OnProcessesFinished continues it.
 */
#include "vromi/VromiStateMachineBase.h"

#include "content/ContentStore.h"
#include "core/InputManager.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiObjectUtil.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateSettings.h"

namespace game {

namespace {
constexpr int kNotStarted = static_cast<int>(VromiTransitionPhase::NotStarted);

// Gives an empty name for a missing entry or state, so stateChanged can report a move from or to
// nothing.
std::string StateNameOf(const VromiStateEntryPtr& entry) {
    return entry != nullptr && entry->state != nullptr ? entry->state->stateName : std::string();
}
}  // namespace

const bool VromiStateMachineBase::registered = [] {
    engine::TypeRegistry::RegisterEnum<VromiTransitionPhase>(
        "VromiTransitionPhase", {{"Entering", VromiTransitionPhase::Entering},
                                 {"EnterFirst", VromiTransitionPhase::EnterFirst},
                                 {"EnterSecond", VromiTransitionPhase::EnterSecond},
                                 {"Active", VromiTransitionPhase::Active},
                                 {"Leaving", VromiTransitionPhase::Leaving},
                                 {"Left", VromiTransitionPhase::Left},
                                 {"NotStarted", VromiTransitionPhase::NotStarted}});
    engine::TypeRegistry::RegisterEnum<VromiStateChange>(
        "VromiStateChange", {{"None", VromiStateChange::None},
                             {"Replace", VromiStateChange::Replace},
                             {"Push", VromiStateChange::Push},
                             {"Back", VromiStateChange::Back},
                             {"PopTo", VromiStateChange::PopTo}});
    engine::TypeRegistry::RegisterEnum<VromiStateInputMode>(
        "VromiStateInputMode", {{"None", VromiStateInputMode::None},
                                {"Machine", VromiStateInputMode::Machine},
                                {"MachineOutsideInitial", VromiStateInputMode::MachineOutsideInitial},
                                {"PerState", VromiStateInputMode::PerState}});
    engine::TypeRegistry::Register<VromiStateMachineBase, engine::MonoBehaviour>("VromiStateMachineBase")
        .Field("registry", &VromiStateMachineBase::registry)
        .Field("startOnStart", &VromiStateMachineBase::startOnStart)
        .Field("initialState", &VromiStateMachineBase::initialState)
        .Field("skipFirstPhaseOnStart", &VromiStateMachineBase::skipFirstPhaseOnStart)
        .Field("restoreFromData", &VromiStateMachineBase::restoreFromData)
        .Field("dataKey", &VromiStateMachineBase::dataKey)
        .Field("inputMode", &VromiStateMachineBase::inputMode)
        .Field("backCount", &VromiStateMachineBase::backCount)
        .Field("closeActions", &VromiStateMachineBase::closeActions)
        .Field("settingsPath", &VromiStateMachineBase::settingsPath);
    return true;
}();

// queries

VromiStateBase* VromiStateMachineBase::get_CurrentState() const {
    const VromiStateEntryPtr top = stack.Peek();
    return top != nullptr ? top->state.get() : nullptr;
}

// True when there is no current state or when that state has no content object; no name is
// compared.
bool VromiStateMachineBase::HasNoMatchingContent() const {
    const VromiStateBase* state = get_CurrentState();
    return state == nullptr || state->get_ContentObject() == nullptr;
}

bool VromiStateMachineBase::IsInState(const std::string& name) const {
    const VromiStateBase* state = get_CurrentState();
    return state != nullptr && state->MatchesName(name);
}

// An empty stack counts as being at the initial state. The comparison uses the object name,
// whereas IsInState goes by the state name and the alternate name.
bool VromiStateMachineBase::IsAtInitialState() const {
    if (stack.get_Count() == 0) return true;
    const VromiStateBase* state = get_CurrentState();
    return state != nullptr && state->GetObjectName() == initialState;
}

// Finds the registry on the machine's own object on first use and adds one if there is none, so
// callers use the result without a null check.
VromiStateRegistry* VromiStateMachineBase::get_Registry() {
    if (registry == nullptr) {
        registry = get_gameObject()->GetComponent<VromiStateRegistry>();
        if (registry == nullptr) registry = get_gameObject()->AddComponent<VromiStateRegistry>();
    }
    return registry.get();
}

bool VromiStateMachineBase::ContentStoreAvailable() { return ContentStore::get_Instance() != nullptr; }

// messages

void VromiStateMachineBase::Awake() { get_Registry()->EnsureStates(); }

// Requests the first state: the name stored under dataKey if there is one, else initialState. A
// stored name that matches no state starts nothing, as initialState replaces only an empty name.
void VromiStateMachineBase::Start() {
    if (!startOnStart) return;
    std::string name;
    if (restoreFromData && !dataKey.empty()) {
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance()) {
            const VromiPersistentDataCache::Value value = cache->GetValue(dataKey);
            if (value != nullptr)
                if (const auto* text = std::any_cast<std::string>(value.get())) name = *text;
        }
    }
    if (name.empty()) name = initialState;
    if (name.empty()) return;
    VromiStateBase* state = get_Registry()->FindByObjectName(name);
    if (state == nullptr) return;
    RequestTransition(std::make_shared<VromiStateEntry>(state, 0, std::any(), false), skipFirstPhaseOnStart);
}

void VromiStateMachineBase::Update() {
    // Advance stops after writing Left, so the exchange of states happens here, apart from the
    // exit phase. This also picks up a first request that was made while there was no content
    // store.
    if (phase == VromiTransitionPhase::Left) Advance();
}

// requests

void VromiStateMachineBase::RequestTransition(VromiStateEntryPtr entry, bool skipFirstPhase) {
    if (entry == nullptr) return;
    // While a state is leaving, the target is fixed unless it is an empty state, which a later
    // request may still replace.
    if (phase == VromiTransitionPhase::Leaving && pending != nullptr &&
        dynamic_cast<VromiStateEmpty*>(pending->state.get()) == nullptr)
        return;
    // A request made before Start takes precedence over the configured first state.
    startOnStart = false;
    const VromiStateEntryPtr top = stack.Peek();
    // Asking for the current state again with the same data does nothing; with different data the
    // state is left and entered anew.
    if (top != nullptr && top->state.get() == entry->state.get() && VromiStateEntry::IsSameData(top->data, entry->data))
        return;
    pending = std::move(entry);
    change = GetChangeKind();
    // The state being left runs its exit processes with the alternate flag of the request that
    // replaces it. The flag is read from pending because entry has been moved from.
    if (top != nullptr) top->alternate = pending->alternate;
    // Kept as a number until OnEntryLoaded casts it to the phase at which entering begins.
    resumePhase = skipFirstPhase ? 3 : 2;
    if (top != nullptr) {
        // An exit already under way is not started again; it will complete with the pending entry
        // and change just written.
        if (IsLeaving()) return;
        // Active is the phase from which Advance starts an exit, so a state that is still entering
        // is left in the same way.
        phase = VromiTransitionPhase::Active;
        Advance();
        return;
    }
    // With nothing to leave, the exit phase is skipped and the machine goes straight to the
    // exchange.
    phase = VromiTransitionPhase::Left;
    if (ContentStoreAvailable()) Advance();
}

// Pushes an entry for the initial state directly, without a request, and returns it; null if no
// object has that name.
VromiStateEntryPtr VromiStateMachineBase::CreateInitialEntry() {
    VromiStateBase* state = get_Registry()->FindByObjectName(initialState);
    if (state == nullptr) return nullptr;
    return stack.Push(std::make_shared<VromiStateEntry>(state, 0, std::any(), false));
}

void VromiStateMachineBase::GoToObjectName(const std::string& name) {
    if (VromiStateBase* state = get_Registry()->FindByObjectName(name))
        RequestTransition(std::make_shared<VromiStateEntry>(state, 0, std::any(), false), false);
}

// the transition

void VromiStateMachineBase::Advance() {
    for (;;) {
        const VromiStateEntryPtr top = stack.Peek();
        VromiStateBase* state = top != nullptr ? top->state.get() : nullptr;
        const bool alternate = top != nullptr && top->alternate;
        // Every branch writes the phase before it runs anything, so that a nested
        // request sees it; the loop goes on only while nothing nested moved it.
        switch (phase) {
            case VromiTransitionPhase::EnterFirst:
                // With nothing to wait for, one call goes from EnterFirst through EnterSecond to
                // Active. If the enter actions request another state, the nested call has moved
                // the phase on by the time RunPhase returns, and the check below ends this outer
                // loop.
                phase = VromiTransitionPhase::EnterSecond;
                if (RunPhase(1, state, state != nullptr ? &state->enterActions : nullptr, alternate)) return;
                if (phase != VromiTransitionPhase::EnterSecond) return;
                continue;
            case VromiTransitionPhase::EnterSecond:
                // Active is set before the second group runs, so input is open and its processes
                // do not hold up the machine.
                phase = VromiTransitionPhase::Active;
                (void)RunPhase(2, state, state != nullptr ? &state->enteredActions : nullptr, alternate);
                return;
            case VromiTransitionPhase::Active:
                phase = VromiTransitionPhase::Leaving;
                if (RunPhase(3, state, state != nullptr ? &state->exitActions : nullptr, alternate)) return;
                if (phase != VromiTransitionPhase::Leaving) return;
                continue;
            case VromiTransitionPhase::Leaving:
                phase = VromiTransitionPhase::Left;
                return;
            case VromiTransitionPhase::Left:
                // The result is ignored, so processes of this last group cannot delay the
                // exchange.
                if (top != nullptr) (void)RunPhase(4, state, nullptr, alternate);
                CompleteTransition();
                return;
            default: return;
        }
    }
}

// Runs one sequencer group and returns true if the caller must wait for it. Without a wait the
// actions are sent at once. With a wait only group 1 sends its actions here, while its processes
// are still running. A null state has nothing to run and never waits.
bool VromiStateMachineBase::RunPhase(int sequencerPhase, VromiStateBase* state, const VromiActionList* actions,
                                     bool alternate) {
    if (state == nullptr) return false;
    const bool wait = state->sequencer.Run(sequencerPhase, get_gameObject()->get_name(), alternate);
    if (wait) {
        // The machine keeps a single subscription, so the one on the state it listened to before
        // is removed first.
        if (VromiStateBase* previous = listenedState.get()) previous->sequencer.remove_Finished(finishedSubscription);
        engine::Ref<VromiStateMachineBase> self(this);
        listenedState = state;
        finishedSubscription = state->sequencer.add_Finished([self](int finishedPhase) {
            if (VromiStateMachineBase* live = self.get()) live->OnProcessesFinished(finishedPhase);
        });
        if (sequencerPhase == 1 && actions != nullptr) actions->Send(get_gameObject());
        return true;
    }
    if (actions != nullptr) actions->Send(get_gameObject());
    return false;
}

void VromiStateMachineBase::OnProcessesFinished(int) {
    // Only these two phases mean that Advance stopped to wait. The second enter group finishes
    // while the phase is already Active, and that call is ignored.
    if (phase == VromiTransitionPhase::EnterSecond || phase == VromiTransitionPhase::Leaving) Advance();
}

// Applies the noted change to the stack and enters whatever is then on top.
void VromiStateMachineBase::CompleteTransition() {
    const VromiStateEntryPtr previous = stack.Peek();
    if (previous != nullptr)
        if (VromiStateBase* state = previous->state.get()) state->sequencer.Clear();
    VromiStateEntryPtr next;
    switch (change) {
        case VromiStateChange::Replace:
            stack.Pop();
            OnEntriesPopped();
            if (pending != nullptr) stack.Push(pending);
            next = stack.Peek();
            break;
        case VromiStateChange::Push:
            // The covered entry stays on the stack but loses its content; when it comes to the top
            // again, EnterEntry loads it anew.
            if (previous != nullptr)
                if (VromiStateBase* state = previous->state.get()) state->Unload();
            OnEntriesPopped();
            if (pending != nullptr) stack.Push(pending);
            next = stack.Peek();
            break;
        case VromiStateChange::Back:
            // With backCount 2, three entries leave one on top, while a single entry leaves the
            // stack empty and the initial state is entered instead.
            for (int count = 0; count < backCount && stack.get_Count() > 0; ++count) stack.Pop();
            OnEntriesPopped();
            next = GetTopOrInitial();
            break;
        case VromiStateChange::PopTo: {
            // Uncovers the existing entry of the target state; the pending entry itself is not
            // pushed. If the target is not on the stack, everything is popped and the initial
            // state follows.
            const VromiStateBase* target = pending != nullptr ? pending->state.get() : nullptr;
            while (stack.get_Count() > 0 && stack.Peek()->state.get() != target) stack.Pop();
            OnEntriesPopped();
            next = GetTopOrInitial();
            break;
        }
        default: next = stack.Peek(); break;
    }
    // Both fields are written before the event and the load, because Load may call back before it
    // returns and OnEntryLoaded accepts only the Entering phase. With no next entry the machine
    // rests in Entering until a request arrives.
    change = VromiStateChange::None;
    phase = VromiTransitionPhase::Entering;
    if (stateChanged.HasSubscribers()) stateChanged.Invoke(StateNameOf(previous), StateNameOf(next));
    if (next != nullptr) EnterEntry(next);
}

VromiStateEntryPtr VromiStateMachineBase::GetTopOrInitial() {
    if (stack.get_Count() > 0) return stack.Peek();
    if (initialState.empty()) return nullptr;
    return CreateInitialEntry();
}

void VromiStateMachineBase::EnterEntry(const VromiStateEntryPtr& entry) {
    VromiStateBase* state = entry->state.get();
    if (state == nullptr) return;
    // Stores the object name, the kind of name by which Start looks up the state to restore.
    if (!dataKey.empty())
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
            cache->SetValue(dataKey, VromiPersistentDataCache::Box(state->GetObjectName()));
    // The Ref covers a machine destroyed during the load, and the captured entry lets
    // OnEntryLoaded tell whether it is still on top.
    engine::Ref<VromiStateMachineBase> self(this);
    state->Load([self, entry](engine::GameObject* content) {
        if (VromiStateMachineBase* live = self.get()) live->OnEntryLoaded(entry, content);
    });
    ApplyInputLayer(entry);
}

void VromiStateMachineBase::OnEntryLoaded(const VromiStateEntryPtr& entry, engine::GameObject* content) {
    // A late load for an entry the machine has moved past is not entered.
    if (phase != VromiTransitionPhase::Entering || stack.Peek() != entry) return;
    if (content != nullptr) {
        // The data is handed over before any enter phase runs. Data kept for the state comes
        // first, then the stack's pending data; the receiver may still get an empty value.
        if (auto* receiver = VromiObjectUtil::GetComponentOfKind<IVromiStateDataReceiver>(content)) {
            std::any data = stack.GetDataForState(entry->state.get());
            if (!data.has_value()) data = stack.TakePendingData();
            receiver->ReceiveStateData(data);
        }
    }
    phase = static_cast<VromiTransitionPhase>(resumePhase == kNotStarted ? 2 : resumePhase);
    Advance();
}

// input

void VromiStateMachineBase::GetMachineLayer(int& layer, int& target) const {
    layer = 0;
    target = 1;
    if (!ContentStoreAvailable()) return;
    if (const auto settings = VromiStateSettings::Load(settingsPath)) {
        layer = VromiStateSettings::ResolveEnum(settings->exclusiveLayer);
        target = settings->inputTarget;
    }
}

void VromiStateMachineBase::ApplyInputLayer(const VromiStateEntryPtr& entry) {
    InputManager* input = InputManager::get_Instance();
    if (input == nullptr || entry->state == nullptr) return;
    int layer = 0;
    int target = 0;
    switch (inputMode) {
        case VromiStateInputMode::Machine:
            GetMachineLayer(layer, target);
            input->SetInputRoot(get_gameObject(), layer, target);
            break;
        case VromiStateInputMode::MachineOutsideInitial:
            GetMachineLayer(layer, target);
            // The machine holds an input root only while it is in another state than the initial
            // one.
            if (entry->state->GetObjectName() == initialState)
                input->RemoveInputRoot(get_gameObject(), layer);
            else
                input->SetInputRoot(get_gameObject(), layer, target);
            break;
        case VromiStateInputMode::PerState:
            entry->state->GetInputLayer(settingsPath, layer, target);
            if (target == 0)
                input->RemoveInputRoot(get_gameObject(), -1);
            else
                input->SetInputRoot(get_gameObject(), layer, target);
            break;
        default: break;
    }
}

// Gives 0 when input may pass and 4 when it is blocked. Outside the Active phase only a current
// state with allowInputInTransition lets it pass, so a machine without a state blocks.
int VromiStateMachineBase::GetInputGate() const {
    if (phase == VromiTransitionPhase::Active) return 0;
    const VromiStateBase* state = get_CurrentState();
    return state != nullptr && state->allowInputInTransition ? 0 : 4;
}

void VromiStateMachineBase::FilterInput(InputTrackingRecord&, engine::GameObject*, InputResponse& response) {
    // An open gate leaves the response as the caller set it.
    if (GetInputGate() == 4) response = InputResponse::Blocked;
}

void VromiStateMachineBase::SendCloseActions() {
    closeActions.Send(get_gameObject());
    OnCloseActionsSent();
}

}  // namespace game

#pragma once

#include <vector>

#include "core/ActiveHandlerSet.h"
#include "core/InputEvent.h"
#include "core/InputFocus.h"
#include "core/InputRootRegistry.h"
#include "core/InputTarget.h"
#include "engine/Component.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class InputTrace;
class InputTrackingRecord;

// Decides who receives each input event: the focus object, or the objects
// under the touch that the trace finds (limited to the input roots). It passes
// a tracking record for the event around its ring of walkers until one handles
// it, sends release events to objects that stop handling a touch, and hands
// unhandled events back to the input manager. Lives on the input manager's
// game object ("InputCrawler"; fields "walkers", "deferred").
class InputCrawler : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Input/Input Crawler";

    // events
    // Queues the event; unless deferred, processes the queue at once. An event
    // queued while the queue is being processed waits for the running pass.
    void Enqueue(const InputEvent& event);
    // Dispatches every queued event (including those queued meanwhile), then
    // empties the queue.
    void ProcessQueue();
    // Deferred mode: hands the collected unhandled events to the input manager,
    // unless an exclusive root is registered (then they are dropped).
    void FlushUnhandled();
    // Sends the event to that one object only (a direct record); true when handled.
    bool DispatchDirect(const InputEvent& event, engine::GameObject* object);

    // dispatch steps
    // The walker ring; true when a walker handled the record.
    bool Dispatch(InputTrackingRecord& record);
    // The record's children, breadth first; their handlers join the record's.
    void DispatchChildren(InputTrackingRecord& record);
    // True when the input manager's pre-filter answered Handled or Blocked.
    [[nodiscard]] bool IsFiltered(const InputEvent& event) const;

    // configuration and state
    // Components implementing IInputWalker, asked in order. Set by the scene
    // data; a missing or non-walker entry answers Unhandled.
    [[nodiscard]] const std::vector<engine::Ref<engine::Component>>& get_walkers() const { return walkers; }
    void set_walkers(std::vector<engine::Ref<engine::Component>> value) { walkers = std::move(value); }
    [[nodiscard]] bool get_deferred() const { return deferred; }
    void set_deferred(bool value) { deferred = value; }
    [[nodiscard]] InputTrace* get_trace() const { return trace.get(); }
    void set_trace(InputTrace* value);
    [[nodiscard]] InputRootRegistry& get_roots() { return roots; }
    [[nodiscard]] InputFocus& get_focus() { return focus; }
    [[nodiscard]] ActiveHandlerSet& get_activeHandlers() { return activeHandlers; }
    [[nodiscard]] const std::vector<InputEvent>& get_unhandled() const { return unhandled; }
    [[nodiscard]] const std::vector<InputEvent>& get_queue() const { return queue; }

private:
    static const bool registered;

    [[nodiscard]] std::vector<InputTarget> FindTargets(const InputEvent& event);
    void RaiseUnhandled(const InputEvent& event) const;

    std::vector<engine::Ref<engine::Component>> walkers;
    InputRootRegistry roots;
    InputFocus focus;
    ActiveHandlerSet activeHandlers;
    engine::Ref<InputTrace> trace;
    std::vector<InputEvent> unhandled;
    std::vector<InputEvent> queue;
    bool deferred = false;
    bool processing = false;
};

}  // namespace game

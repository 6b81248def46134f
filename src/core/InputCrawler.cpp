/*
 * Takes queued input events one by one through the manager's filter, target search, walker ring
 * and child records. A tracking record carries the event and its targets through these steps, with
 * the active handlers called before and after the dispatch. An event whose own record no walker
 * handles goes back to the manager at once, or waits in `unhandled` for FlushUnhandled in deferred
 * mode. DispatchDirect enters at the walker ring, so it passes neither the queue nor the filter.
 */
#include "core/InputCrawler.h"

#include <algorithm>
#include <optional>

#include "core/IInputWalker.h"
#include "core/InputManager.h"
#include "core/InputTrace.h"
#include "core/InputTrackingRecord.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputCrawler::registered = [] {
    engine::TypeRegistry::Register<InputCrawler, engine::MonoBehaviour>("InputCrawler")
        .Field("walkers", &InputCrawler::walkers)
        .Field("deferred", &InputCrawler::deferred);
    return true;
}();

void InputCrawler::set_trace(InputTrace* value) {
    trace = value;
}

void InputCrawler::Enqueue(const InputEvent& event) {
    queue.push_back(event);
    if (!deferred) ProcessQueue();
}

void InputCrawler::ProcessQueue() {
    // A handler that queues an event meanwhile only appends it: the loop below
    // reaches it, and the events before it are not dispatched twice.
    if (processing) return;
    processing = true;
    // Declared outside the try so that the catch block knows how far the pass got: a throw at i =
    // 1 with four events queued erases two and leaves two for the next pass.
    std::size_t i = 0;
    try {
        for (; i < queue.size(); ++i) {
            const InputEvent event = queue[i];  // a copy: handlers may grow the queue
            if (IsFiltered(event)) continue;
            InputTrackingRecord record(event, FindTargets(event));
            activeHandlers.PreDispatch(*this, record);
            if (focus.HasFocus()) record.set_Direct(true);
            const bool handled = Dispatch(record);
            DispatchChildren(record);
            activeHandlers.PostDispatch(*this, record);
            if (!handled) {
                if (deferred)
                    unhandled.push_back(event);
                else
                    RaiseUnhandled(event);
            }
        }
    } catch (...) {
        // The failing event and those before it are done: they must not be
        // delivered again with the next frame's events.
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, queue.size())));
        processing = false;
        throw;
    }
    queue.clear();
    processing = false;
}

void InputCrawler::FlushUnhandled() {
    // Moved out first, so events that become unhandled while these are raised collect in a fresh
    // list and cannot disturb the loop.
    const std::vector<InputEvent> events = std::move(unhandled);
    unhandled.clear();
    if (!roots.HasNoExclusiveRoots()) return;
    for (const InputEvent& event : events) RaiseUnhandled(event);
}

// Children that walkers add to this record are not dispatched, and the active handlers are not
// told.
bool InputCrawler::DispatchDirect(const InputEvent& event, engine::GameObject* object) {
    InputTrackingRecord record(event, {InputTarget(object, nullptr)});
    record.set_Direct(true);
    return Dispatch(record);
}

// The loop ends only on Handled or when the targets run out. With walkers A, B and C, if B
// progresses and then C and A do not, the last target is popped and the ring goes on with B, not
// A.
bool InputCrawler::Dispatch(InputTrackingRecord& record) {
    if (walkers.empty() || record.get_Targets().empty()) return false;
    const std::size_t count = walkers.size();
    std::size_t i = 0;
    std::size_t start = 0;
    InputResponse response = InputResponse::Unhandled;
    for (;;) {
        // A null entry or a component that is no walker gives null here. The answer is then reset,
        // because a Progressed left from the walker before would move `start` again.
        auto* walker = dynamic_cast<IInputWalker*>(walkers[i].get());
        if (walker != nullptr)
            walker->Walk(record, response);
        else
            response = InputResponse::Unhandled;
        const std::size_t next = i + 1 == count ? 0 : i + 1;
        if (response == InputResponse::Handled) {
            // A walker may have popped the last target before answering.
            if (!record.get_Targets().empty()) record.get_HandledBy().push_back(record.CurrentTarget().gameObject);
            return true;
        }
        if (response == InputResponse::Progressed) {
            start = i;
        } else if (next == start) {
            // Every walker has answered since the ring last progressed.
            (void)record.PopTarget();
        }
        i = next;
        if (record.get_Targets().empty()) return false;
    }
}

// With children A and B, where A gains A1 during its walk, the order is A, B, A1. Moving
// grandchildren into this list lets one loop cover the whole tree.
void InputCrawler::DispatchChildren(InputTrackingRecord& record) {
    auto& children = record.get_Children();
    while (!children.empty()) {
        std::unique_ptr<InputTrackingRecord> child = std::move(children.front());
        children.erase(children.begin());
        (void)Dispatch(*child);
        auto& handledBy = record.get_HandledBy();
        const auto& childHandledBy = child->get_HandledBy();
        handledBy.insert(handledBy.end(), childHandledBy.begin(), childHandledBy.end());
        for (auto& grandchild : child->get_Children()) children.push_back(std::move(grandchild));
    }
}

// One Blocked or Handled answer is enough to stop the event; without a manager or answers it
// passes.
bool InputCrawler::IsFiltered(const InputEvent& event) const {
    InputManager* manager = InputManager::get_Instance();
    if (manager == nullptr) return false;
    const std::optional<std::vector<InputResponse>> answers = manager->FilterEvent(event);
    if (!answers) return false;
    return std::any_of(answers->begin(), answers->end(), [](InputResponse answer) {
        return answer == InputResponse::Blocked || answer == InputResponse::Handled;
    });
}

std::vector<InputTarget> InputCrawler::FindTargets(const InputEvent& event) {
    if (focus.HasFocus()) return {focus.ToTarget()};
    // The manager always fills the trace; without one nothing lies under the touch.
    std::vector<InputTarget> targets;
    if (InputTrace* tracer = trace.get()) targets = tracer->Route(event.get_Position());
    roots.FilterTargets(targets);
    return targets;
}

void InputCrawler::RaiseUnhandled(const InputEvent& event) const {
    if (InputManager* manager = InputManager::get_Instance()) manager->RaiseUnhandled(event);
}

}  // namespace game

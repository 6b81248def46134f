/*
 * Counts down timed callbacks once per Update and passes gameplay events to the registered
 * listeners inside the raiser's call. Both walks run outside code that may change the lists or
 * destroy the scheduler, so each holds the shared alive flag and tests it before touching members
 * again. Timers are walked by index over the live list, listeners over a snapshot checked against
 * the removal counter. The broadcasts differ in the handler they test and call, and all go through
 * ForEachListener.
 */
#include "app/EventScheduler.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

// The initializer runs for its side effect, the registration; the bool only gives it a static to
// run from.
const bool EventScheduler::registered = [] {
    (void)engine::TypeRegistry::Register<EventScheduler, engine::MonoBehaviour>("EventScheduler");
    return true;
}();

// ---------------------------------------------------------------------------
// Timers.

bool EventScheduler::TimerEntry::IsJustAdded() const { return addedFrame == engine::Time::get_frameCount(); }

// Appending can move the list's storage, so a reference to an entry does not outlive a callback
// that calls this.
void EventScheduler::AddTimer(TimerCallback callback, float delay) {
    timers.emplace_back(std::move(callback), delay, engine::Time::get_frameCount());
}

void EventScheduler::Update() { ProcessTimers(); }

// The flag is cleared before the base class runs, so a walk further up the call stack sees the
// destruction through its own pointer.
void EventScheduler::OnDestroy() {
    *alive = false;
    MonoSingleton<EventScheduler>::OnDestroy();
}

void EventScheduler::ProcessTimers() {
    const float deltaTime = engine::Time::get_deltaTime();
    // Copies the pointer, not the value: the flag stays readable once this object is gone and
    // still shows the change made in OnDestroy.
    const std::shared_ptr<bool> stillAlive = alive;
    // The size is read at every pass: timers added by a callback are seen here
    // and skipped as just added. The frame stamp (rather than a flag cleared by
    // the next pass) also lets a timer added after this frame's pass count down
    // in the next frame instead of losing one.
    std::size_t i = 0;
    while (i < timers.size()) {
        TimerEntry& entry = timers[i];
        if (entry.IsJustAdded()) {
            ++i;
            continue;
        }
        // A delay of 0.05 added in frame 10 is untouched in that frame; at 0.02 seconds a frame it
        // falls to 0.03 in frame 11 and 0.01 in frame 12, then fires in frame 13. The overshoot is
        // not handed to the callback.
        entry.delay -= deltaTime;
        if (entry.delay > 0.0f) {
            ++i;
            continue;
        }
        // Taken out before it runs: the callback may add timers (moving the list)
        // and a failing one must not stay to fail again every frame.
        TimerCallback callback = std::move(entry.callback);
        // The entries behind move down one place, so the index stays put and names the next timer,
        // which keeps the adding order. From here on `entry` no longer refers to this timer.
        timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& error) {
            // The callback may have destroyed the scheduler before it threw; the log then gets no
            // context object instead of a dangling one.
            const engine::Object* context = *stillAlive ? this : nullptr;
            engine::Debug::LogError("EventScheduler: a timer callback failed and was dropped.", context);
            engine::Debug::LogException(error, context);
        } catch (...) {
            engine::Debug::LogError("EventScheduler: a timer callback failed with an unknown error and was dropped.",
                                    *stillAlive ? this : nullptr);
        }
        // Must come before the loop condition, which reads the timer list again. Timers still
        // pending go with the scheduler.
        if (!*stillAlive) return;
    }
}

// ---------------------------------------------------------------------------
// Listeners.

bool EventScheduler::AddListener(const ListenerPtr& listener) {
    // Refusing null here lets ForEachListener dereference without a test. Duplicates are judged by
    // pointer, so one listener object is called once per event.
    if (listener == nullptr || HasListener(listener)) return false;
    listeners.push_back(listener);
    return true;
}

bool EventScheduler::RemoveListener(const ListenerPtr& listener) {
    const auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it == listeners.end()) return false;
    listeners.erase(it);
    // The counter only grows, so a walk notices a removal even when a later addition brings the
    // list back to its old size.
    ++listenerRemovals;
    return true;
}

bool EventScheduler::HasListener(const ListenerPtr& listener) const {
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

// False also when the scheduler exists but refuses the listener as null or already present.
bool EventScheduler::Register(const ListenerPtr& listener) {
    EventScheduler* scheduler = get_Exists() ? get_Instance() : nullptr;
    return scheduler != nullptr && scheduler->AddListener(listener);
}

bool EventScheduler::Unregister(const ListenerPtr& listener) {
    EventScheduler* scheduler = get_Exists() ? get_Instance() : nullptr;
    return scheduler != nullptr && scheduler->RemoveListener(listener);
}

// ---------------------------------------------------------------------------
// Broadcasts.

void EventScheduler::ForEachListener(const std::function<void(GameEventListener&)>& call) {
    if (listeners.empty()) return;
    // A snapshot: handlers may register or unregister listeners. The copies also
    // keep each listener alive while its handler runs.
    const std::vector<ListenerPtr> snapshot = listeners;
    const std::uint64_t removalsBefore = listenerRemovals;
    const std::shared_ptr<bool> stillAlive = alive;
    for (const ListenerPtr& listener : snapshot) {
        // The flag comes first, since the next test already reads members.
        if (!*stillAlive) return;
        // The list is searched only after some removal. With A, B and C registered, if A's handler
        // removes B, the counter differs, B is not found and is skipped, and C is found and
        // called. A listener removed and added again meanwhile is still called.
        if (listenerRemovals != removalsBefore && !HasListener(listener)) continue;
        call(*listener);
    }
}

// Capturing by reference works because ForEachListener makes its calls before it returns. The
// handler test passes over listeners that left this kind unset, as in the broadcasts below.
void EventScheduler::BroadcastNamedEvent(const std::string& name) {
    ForEachListener([&](GameEventListener& l) {
        if (l.namedEvent) l.namedEvent(name);
    });
}

// The pointers go to the handlers as given, with no null test here.
void EventScheduler::BroadcastActorHit(AnimalActor* actor, ActorHitRecord* hit) {
    ForEachListener([&](GameEventListener& l) {
        if (l.actorHit) l.actorHit(actor, hit);
    });
}

void EventScheduler::BroadcastActorKilled(AnimalActor* actor) {
    ForEachListener([&](GameEventListener& l) {
        if (l.actorKilled) l.actorKilled(actor);
    });
}

void EventScheduler::BroadcastPropDestroyed(engine::Component* prop) {
    ForEachListener([&](GameEventListener& l) {
        if (l.propDestroyed) l.propDestroyed(prop);
    });
}

void EventScheduler::BroadcastActorStateChanged(AnimalActor* actor) {
    ForEachListener([&](GameEventListener& l) {
        if (l.actorStateChanged) l.actorStateChanged(actor);
    });
}

void EventScheduler::BroadcastShotFired(engine::RaycastHit shot) {
    ForEachListener([&](GameEventListener& l) {
        if (l.shotFired) l.shotFired(shot);
    });
}

// The values are forwarded without a look inside; a handler must cast to the exact type the raiser
// stored, or the cast fails.
void EventScheduler::BroadcastLevelFlowEvent(const std::any& first, const std::any& second) {
    ForEachListener([&](GameEventListener& l) {
        if (l.levelFlowEvent) l.levelFlowEvent(first, second);
    });
}

void EventScheduler::BroadcastMissionTimeUp(const std::any& source) {
    ForEachListener([&](GameEventListener& l) {
        if (l.missionTimeUp) l.missionTimeUp(source);
    });
}

// The id stays a reference to the raiser's string for the whole walk, so a handler that changes
// that string changes what later listeners get.
void EventScheduler::BroadcastMissionEnded(const std::string& missionId, MissionProgress* progress) {
    ForEachListener([&](GameEventListener& l) {
        if (l.missionEnded) l.missionEnded(missionId, progress);
    });
}

void EventScheduler::BroadcastAlarm() {
    ForEachListener([&](GameEventListener& l) {
        if (l.alarmRaised) l.alarmRaised();
    });
}

void EventScheduler::BroadcastShotHitRecorded(ActorHitRecord* hit) {
    ForEachListener([&](GameEventListener& l) {
        if (l.shotHitRecorded) l.shotHitRecorded(hit);
    });
}

// A separate handler from actorKilled: raising one kind does not call the other.
void EventScheduler::BroadcastActorKilledFlagged(AnimalActor* actor) {
    ForEachListener([&](GameEventListener& l) {
        if (l.actorKilledFlagged) l.actorKilledFlagged(actor);
    });
}

void EventScheduler::BroadcastShotResolved(const std::any& shot) {
    ForEachListener([&](GameEventListener& l) {
        if (l.shotResolved) l.shotResolved(shot);
    });
}

void EventScheduler::BroadcastScopeOverlayToggled(RangedWeapon* weapon, bool shown) {
    ForEachListener([&](GameEventListener& l) {
        if (l.scopeOverlayToggled) l.scopeOverlayToggled(weapon, shown);
    });
}

void EventScheduler::BroadcastProfileCounterReached(const std::any& record, std::int32_t count) {
    ForEachListener([&](GameEventListener& l) {
        if (l.profileCounterReached) l.profileCounterReached(record, count);
    });
}

// The factor is passed on unchanged, with no range check.
void EventScheduler::BroadcastWeaponFired(RangedWeapon* weapon, float shotFactor) {
    ForEachListener([&](GameEventListener& l) {
        if (l.weaponFired) l.weaponFired(weapon, shotFactor);
    });
}

}  // namespace game

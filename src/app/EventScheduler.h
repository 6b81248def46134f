#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameEventListener.h"
#include "core/MonoSingleton.h"
#include "engine/RaycastHit.h"

namespace game {

// The gameplay event bus, a scene singleton on the application root's object:
// timed callbacks counted in game time, and broadcasts of gameplay events to the
// registered GameEventListeners. Raisers reach it through get_Instance (or the
// static Register / Unregister) and drop their event when it does not exist.
// Main thread only; nothing is queued: broadcasts and callbacks run inside the
// raiser's call or the scheduler's Update.
class EventScheduler : public MonoSingleton<EventScheduler> {
public:
    using TimerCallback = std::function<void()>;
    using ListenerPtr = std::shared_ptr<GameEventListener>;

    // One pending timed callback.
    class TimerEntry {
    public:
        TimerEntry(TimerCallback callback, float delay, int addedFrame)
            : callback(std::move(callback)), delay(delay), addedFrame(addedFrame) {}

        // Added during the frame now running: it must not count down before the next.
        [[nodiscard]] bool IsJustAdded() const;

        TimerCallback callback;
        float delay = 0.0f;  // seconds of game time left
        int addedFrame = 0;  // Time.frameCount when added
    };

    EventScheduler() = default;

    // timers
    // Calls `callback` once `delay` seconds of game time (Time.deltaTime) have
    // passed, counting from the frame after the one it is added in (whether it is
    // added before or after the scheduler's Update of that frame, or from another
    // timer's callback): a delay of 0 or less fires in the next frame.
    // Timers due in one frame fire in the order they were added; a paused game
    // (time scale 0) holds them. A timer is removed before its callback runs; a
    // callback that throws is logged and the timers behind it still run. An
    // empty callback is dropped when it comes due. Timers cannot be cancelled.
    void AddTimer(TimerCallback callback, float delay);
    [[nodiscard]] int get_TimerCount() const { return static_cast<int>(timers.size()); }

    // listeners, held strongly until removed
    // Appends unless already present (or null); true when added.
    bool AddListener(const ListenerPtr& listener);
    // True when it was in the list.
    bool RemoveListener(const ListenerPtr& listener);
    [[nodiscard]] bool HasListener(const ListenerPtr& listener) const;
    [[nodiscard]] int get_ListenerCount() const { return static_cast<int>(listeners.size()); }
    // AddListener / RemoveListener on the instance; false when none exists.
    static bool Register(const ListenerPtr& listener);
    static bool Unregister(const ListenerPtr& listener);

    // broadcasts: the kind's handler of every registered listener that has one
    // set, in registration order. A broadcast walks the listeners registered
    // when it began: one added meanwhile is not called by it, one removed
    // meanwhile is skipped if not yet called. A handler that throws ends the
    // broadcast and the failure reaches the raiser.
    void BroadcastNamedEvent(const std::string& name);
    void BroadcastActorHit(AnimalActor* actor, ActorHitRecord* hit);
    void BroadcastActorKilled(AnimalActor* actor);
    void BroadcastPropDestroyed(engine::Component* prop);
    void BroadcastActorStateChanged(AnimalActor* actor);
    void BroadcastShotFired(engine::RaycastHit shot);
    void BroadcastLevelFlowEvent(const std::any& first, const std::any& second);
    void BroadcastMissionTimeUp(const std::any& source);
    void BroadcastMissionEnded(const std::string& missionId, MissionProgress* progress);
    void BroadcastAlarm();
    void BroadcastShotHitRecorded(ActorHitRecord* hit);
    void BroadcastActorKilledFlagged(AnimalActor* actor);
    void BroadcastShotResolved(const std::any& shot);
    void BroadcastScopeOverlayToggled(RangedWeapon* weapon, bool shown);
    void BroadcastProfileCounterReached(const std::any& record, std::int32_t count);
    void BroadcastWeaponFired(RangedWeapon* weapon, float shotFactor);

    // messages
    // Runs ProcessTimers.
    void Update() override;
    void OnDestroy() override;
    // One frame of the timers (see AddTimer).
    void ProcessTimers();

private:
    static const bool registered;

    // Calls `call` with each listener of the list as it was when the broadcast
    // began, skipping those removed meanwhile.
    void ForEachListener(const std::function<void(GameEventListener&)>& call);

    std::vector<TimerEntry> timers;
    std::vector<ListenerPtr> listeners;
    std::uint64_t listenerRemovals = 0;  // bumped by every removal, so walks can tell
    // Cleared when destroyed; a running walk holds a copy, so a callback that
    // destroys the scheduler at once ends the walk instead of reading freed state.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace game

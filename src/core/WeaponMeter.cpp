/*
 * Drains a weapon's level each frame and announces its end by named events. Update runs two phases
 * in turn: the level falls to 0, then delayRemaining runs out; Add with a level above 0 returns to
 * the first phase.
 */
#include "core/WeaponMeter.h"

#include <algorithm>

#include "app/EventScheduler.h"
#include "debug/DebugOptionBool.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

void Broadcast(const char* event) {
    if (EventScheduler::get_Exists()) EventScheduler::get_Instance()->BroadcastNamedEvent(event);
}

}  // namespace

const bool WeaponMeter::registered = [] {
    engine::TypeRegistry::Register<WeaponMeter, engine::MonoBehaviour>("WeaponMeter");
    (void)get_FreezeOption();
    return true;
}();

DebugOptionBool& WeaponMeter::get_FreezeOption() {
    // Built on first use, so it exists whichever static initialiser asks first.
    static DebugOptionBool option(FreezeOptionName, false);
    return option;
}

void WeaponMeter::Setup(float duration_, float delay_) {
    active = false;
    SetDuration(duration_);
    delay = delay_;
    delayRemaining = delay_;
    // Comes after the delay is set, because Add restarts the countdown from it.
    Add(FullLevel);
}

void WeaponMeter::SetDuration(float d) {
    duration = d;
    // A duration of 4 seconds gives a rate of 0.25, so a frame of 0.5 seconds takes 0.125 off the
    // level.
    rate = d > 0.0f ? FullLevel / d : 0.0f;
}

void WeaponMeter::SetDelay(float d) {
    delay = d;
    delayRemaining = d;
}

void WeaponMeter::Add(float amount) {
    level = std::clamp(level + std::max(amount, 0.0f), 0.0f, FullLevel);
    if (level > 0.0f) delayRemaining = delay;
}

void WeaponMeter::Empty() {
    // Both must be at 0: during the delay the meter is drained but not yet empty, so this still
    // ends it with the event.
    if (level <= 0.0f && delayRemaining <= 0.0f) return;
    level = 0.0f;
    delayRemaining = 0.0f;
    BroadcastEmpty();
}

void WeaponMeter::BroadcastEmpty() {
    Broadcast(EmptyEvent);
}

void WeaponMeter::Update() {
    if (get_FreezeOption() || paused || !active || rate <= 0.0f) return;
    const float step = engine::Time::get_deltaTime();
    if (level > 0.0f) {
        level -= rate * step;
        if (level <= 0.0f) {
            level = 0.0f;
            // The delay starts counting on the next frame; time left over from this one is
            // dropped.
            OnDrained();
        }
    } else if (delayRemaining > 0.0f) {
        delayRemaining -= step;
        if (delayRemaining <= 0.0f) {
            delayRemaining = 0.0f;
            BroadcastEmpty();
        }
    }
}

void WeaponMeter::OnDrained() {
    delayRemaining = delay;
    if (delay <= 0.0f)
        BroadcastEmpty();
    else
        Broadcast(DrainedEvent);
}

}  // namespace game

/*
 * Drives a target through three phases, down, moving and up, from one frame update that reads a
 * countdown and the animator's state. A rise or a fall only starts a cross-fade and notes the
 * direction; the phase settles when the animator reports the state aimed for. When the countdown
 * ends while down, a switched-on target rises by itself, and one that is not switched on registers
 * with the activation director for a turn. A kill plays a death state, ends the turn and, for a
 * record that comes back, leaves the refill of health to the next rise.
 */
#include "actors/PopUpActor.h"

#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "missions/TargetActivationDirector.h"
#include "screens/MissionHudController.h"
#include "screens/UiTrigger.h"

namespace game {

const bool PopUpActor::registered = [] {
    engine::TypeRegistry::Register<PopUpActor, ActorSwitch>("PopUpActor");
    return true;
}();

// A call towards the phase already held keeps that phase; any other call makes it kMoving until
// Update sees the animator arrive.
void PopUpActor::PlayState(int towards, const std::string& stateName, float fade) {
    if (phase != towards) phase = kMoving;
    direction = towards;
    CrossFadeTo(stateName, fade);
}

void PopUpActor::Start() {
    ActorSwitch::Start();
    if (!get_enabled()) return;
    if (IsAnimatorInState(PopUpHashes::Up))
        phase = kUp;
    else if (IsAnimatorInState(PopUpHashes::Down))
        phase = kDown;
    const ActorHealthDefinition* record = get_HealthRecord();
    // The test for a chance above 0 matters because a draw of exactly 0 would pass the <= even at
    // chance 0.
    if (record->upChance > 0.0f && engine::Random::get_value() <= record->upChance)
        timer.Start(0.0f);
    else
        ScheduleNext();
}

void PopUpActor::ScheduleNext() {
    const TargetActivationDirector* director = Director();
    // With a director at work the wait has zero length, since the director and not a drawn time
    // then sets the pace.
    if (director != nullptr && director->get_enabled()) {
        timer.Start(0.0f);
        return;
    }
    timer.Start(DrawDownTime());
}

void PopUpActor::GoUp() {
    AnimalActor* owner = get_Actor();
    // Health and the dead flag are restored only here, so a killed target stays dead for as long
    // as it is down. Clearing restoreOnUp keeps later rises from healing a target that was merely
    // wounded.
    if (restoreOnUp && owner != nullptr) {
        owner->set_Health(owner->get_MaxHealth());
        owner->set_IsDead(false);
        restoreOnUp = false;
    }
    PlayState(kUp, kUpState, kFade);
    const ActorHealthDefinition* record = get_HealthRecord();
    timer.Start(record != nullptr ? engine::Random::Range(record->upTimeMin, record->upTimeMax) : 0.0f);
}

void PopUpActor::GoDown() {
    PlayState(kDown, kDownState, kFade);
    EndTurn();
    ScheduleNext();
}

void PopUpActor::OnKilled() {
    const bool headKill = LastHitWasHeadKill(false);
    PlayState(kDown, headKill ? kHeadDeathState : kDeathState, kFade);
    // The stop ends the running stay-up time. Unless the record comes back, nothing below starts
    // the timer again.
    timer.Stop();
    EndTurn();
    if (MissionHudController::get_Exists())
        if (UiTrigger* trigger = MissionHudController::get_Instance()->GetComponentInChildren<UiTrigger>())
            (void)trigger->Fire();
    const ActorHealthDefinition* record = get_HealthRecord();
    if (record != nullptr && record->comesBack) {
        ScheduleNext();
        restoreOnUp = true;
    }
}

void PopUpActor::SwitchOn(float delay) {
    set_IsOn(true);
    // The delay is kept as well as used now, because Update applies it again before each later
    // rise of a switched-on target.
    upDelay = delay;
    if (phase != kDown && direction == 1) return;  // already up or coming up
    timer.Stop();
    SetUpDelay(delay);
}

void PopUpActor::SetUpDelay(float delay) {
    // A positive delay is only noted here and counted down by Update: 0.5 brings the target up
    // after half a second of frames, 0 at once.
    if (delay <= 0.0f)
        GoUp();
    else
        pendingUpTime = delay;
}

bool PopUpActor::HandleEvent(int eventId, const StateArgs&) {
    return HandleCoverEvent(eventId, [this] { OnKilled(); });
}

void PopUpActor::Update() {
    TargetActivationDirector* director = Director();
    if (director == nullptr) return;
    const float dt = engine::Time::get_deltaTime();
    // The timer stands still while the target is moving, so a down time does not run during the
    // fall. An up time runs only while the director's intro is active.
    if (phase == kDown || (phase == kUp && director->get_IntroActive())) timer.Tick(dt);
    if (pendingUpTime > 0.0f) {
        pendingUpTime -= dt;
        if (pendingUpTime <= 0.0f) GoUp();
    }
    if (phase == kMoving) {
        // The direction is tested along with the state because the animator can still report the
        // old state early in a cross-fade; a rising target must not settle as down again.
        if (direction == 1 && IsAnimatorInState(PopUpHashes::Up))
            phase = kUp;
        else if (direction == 0 && IsAnimatorInState(PopUpHashes::Down))
            phase = kDown;
    }
    if (phase == kDown && timer.get_IsDone()) {
        timer.Stop();
        if (get_IsOn()) {
            if (upDelay <= 0.0f)
                GoUp();
            else
                pendingUpTime = upDelay;
        } else {
            director->Register(get_Actor());
        }
    } else if (phase == kUp && timer.get_IsDone()) {
        GoDown();
    }
    // This comes last so that it sees this frame's final phase. A target that is moving can
    // already be hurt.
    if (AnimalActor* owner = get_Actor()) owner->set_IsInvulnerable(phase == kDown);
}

}  // namespace game

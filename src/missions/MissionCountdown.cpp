/*
 * Runs a mission's time limit as a state machine that Update advances by at most one state per
 * frame. Start, Finish and ExpireNow mostly just set the state or the time left; the timers,
 * indicators and most cues follow in later Updates. Both lead-ins share holdTime, delayTimer and
 * the one remaining time, which is why each start state resets the two timers. The shooter is held
 * from the closing or done state until OnDestroy releases it.
 */
#include "missions/MissionCountdown.h"

#include <algorithm>
#include <cmath>

#include "app/AppRoot.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "screens/MissionHudController.h"
#include "services/GameClock.h"
#include "services/TextLocale.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool MissionCountdown::registered = [] {
    engine::TypeRegistry::Register<MissionCountdown, engine::MonoBehaviour>("MissionCountdown");
    return true;
}();

DebugOptionBool& MissionCountdown::get_CountdownSwitch() {
    static DebugOptionBool option(kSwitchName, true, nullptr, false, {}, kSwitchUnit);
    return option;
}

void MissionCountdown::Awake() {
    MonoSingleton::Awake();
    (void)get_CountdownSwitch();
    // A missing prefab, or an asset of another type, leaves this null; the closing sequence then
    // runs without an object.
    closingPrefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(
        kClosingPrefabPath, &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kBuiltInResources));
}

void MissionCountdown::OnDestroy() {
    // The shooter outlives the mission scene: the hold ends with the countdown.
    if (PlayerShooter* shooter = blockedShooter.get()) shooter->set_HoldByScript(false);
    blockedShooter = nullptr;
    // The closing clone is this component's: the mission can be torn down while it shows.
    if (closingObject) engine::Object::Destroy(closingObject.get());
    closingObject = nullptr;
    if (beepSound) beepSound->Stop();
    beepSound = nullptr;
    MonoSingleton::OnDestroy();
}

void MissionCountdown::QueueCue(const char* cue) {
    if (AppRoot* root = AppRoot::get_Instance())
        if (SoundEventQueue* queue = root->GetHelperComponent()) queue->Enqueue(cue, true, std::string(), 0.0f);
}

bool MissionCountdown::IsRigFree() {
    // The time runs only at a rig, and whatever the rig has added (its kill
    // camera or a component set in its place) holds it.
    const ShooterRig* rig = ShooterRig::get_Instance();
    // No rig counts as not free, so without one neither the countdown nor a lead-in hold advances.
    return rig != nullptr && !rig->HasAddedComponent();
}

void MissionCountdown::Beep(PlayerShooter* shooter) {
    ++beepCount;
    if (shooter == nullptr) return;
    if (TSoundThemePlayer* player = shooter->get_SoundPlayer())
        beepSound = player->PlayEvent(kBeepEvent, ContentPath(std::string(kBeepThemeFolder), std::string(kBeepThemeName)));
}

void MissionCountdown::ClearAimFlags(PlayerShooter* shooter) {
    if (shooter == nullptr) return;
    if (AimController* aim = shooter->get_AimController()) aim->DisableAimControls();
}

void MissionCountdown::BlockShooter(PlayerShooter* shooter) {
    // Only a hold set here is remembered. If something else already holds the shooter,
    // blockedShooter is unchanged and OnDestroy does not lift that hold. The test also makes the
    // call harmless when repeated every frame in the done state.
    if (shooter == nullptr || shooter->get_HoldByScript()) return;
    shooter->set_HoldByScript(true);
    blockedShooter = shooter;
}

bool MissionCountdown::Start(std::int32_t mode, float seconds) {
    // Written as a negation so that NaN, for which every comparison is false, also ends the
    // countdown.
    if (!(seconds > 0.0f)) {
        state = kStateDone;
        return false;
    }
    const std::int32_t old = state;
    // Only a start from idle takes the seconds. If mode 1 arrives in state 4 with 12 seconds left,
    // the countdown later goes on from 12, whatever positive value was passed.
    if (old == kStateIdle) duration = remaining = previousRemaining = seconds;
    if (mode == 1) {
        if (old > kStateFirstCountdown) return false;
        state = kStateSecondStart;
    } else {
        if (mode != 0 || old != kStateIdle) return false;
        state = kStateStarting;
    }
    QueueCue(kStartCue);
    return true;
}

void MissionCountdown::Finish() {
    if (state <= kStateSecondCountdown) state = kStateClosing;
}

void MissionCountdown::ExpireNow() {
    if (state == kStateIdle)
        state = kStateDone;
    else
        remaining = 0.0f;
}

bool MissionCountdown::get_IsFirstLeadInHolding() const {
    return state == kStateFirstLeadIn && !MissionHudController::IsTrackedObjectActive();
}

bool MissionCountdown::get_IsSecondLeadInHolding() const {
    return state == kStateSecondLeadIn && !MissionHudController::IsTrackedObjectActive();
}

void MissionCountdown::StepLeadIn(bool& indicator, std::int32_t next) {
    if (IsRigFree()) {
        if (MissionHudController::IsTrackedObjectActive()) {
            indicator = false;
        } else {
            indicator = true;
            holdTime += GameClock::get_DeltaTime();
        }
    }
    if (holdTime >= kLeadInHoldSeconds) {
        indicator = false;
        state = next;
    }
}

void MissionCountdown::Update() {
    const float delta = engine::Time::get_deltaTime();
    // The countdown.
    if (get_IsCountingDown() && IsRigFree() && get_CountdownSwitch().get_BoolValue()) {
        // Clamping to exactly 0 makes the equality test below reliable. Because this runs before
        // the switch, timeUp is set in the same Update that moves the state to done.
        remaining = std::max(remaining - delta, 0.0f);
        if (remaining == 0.0f) timeUp = true;
    }
    PlayerShooter* shooter = AppRoot::FindShooter();
    // Beeps as each whole second from six down to one passes.
    const auto whole = static_cast<int>(std::trunc(remaining));
    if (whole >= 0 && whole <= kFirstBeepSecond) {
        // Truncated values are compared, so going from 6.01 to 5.99 gives 5 < 6 and one beep.
        // Going from 0.01 to 0 gives 0 < 0 and stays silent. A long frame from 7.2 to 4.9 beeps
        // once and passes over the five-second cue.
        if (whole < static_cast<int>(std::trunc(previousRemaining))) Beep(shooter);
        if (whole == kFirstBeepSecond && !fiveSecondCuePlayed) {
            fiveSecondCuePlayed = true;
            QueueCue(kFiveSecondCue);
        }
    }
    switch (state) {
        // Start has only set the state; the timers are prepared here, one Update before the delay
        // begins to run.
        case kStateStarting:
            state = kStateFirstDelay;
            holdTime = 0.0f;
            delayTimer = leadInDelay;
            break;
        case kStateFirstDelay:
            delayTimer -= delta;
            if (delayTimer <= 0.0f) {
                mainIndicator = true;
                state = kStateFirstLeadIn;
            }
            break;
        case kStateFirstLeadIn:
            StepLeadIn(mainIndicator, kStateFirstCountdown);
            break;
        case kStateFirstCountdown:
        case kStateSecondCountdown:
            if (remaining <= 0.0f) state = kStateDone;
            mainIndicator = true;
            break;
        // The second lead-in can interrupt the first at any point, so the hold time and delay
        // start again and the main indicator is cleared. The time left is not touched.
        case kStateSecondStart:
            leadInText = TextLocale::GetText(kLeadInTable, kLeadInKey);
            QueueCue(kSecondStartCue);
            mainIndicator = false;
            state = kStateSecondDelay;
            holdTime = 0.0f;
            delayTimer = leadInDelay;
            break;
        case kStateSecondDelay:
            delayTimer -= delta;
            if (delayTimer <= 0.0f) {
                secondIndicator = true;
                state = kStateSecondLeadIn;
            }
            break;
        case kStateSecondLeadIn:
            StepLeadIn(secondIndicator, kStateSecondCountdown);
            break;
        case kStateClosing:
            secondIndicator = mainIndicator = false;
            closingDelay = kClosingDelaySeconds;
            state = kStateClosingDelay;
            BlockShooter(shooter);
            ClearAimFlags(shooter);
            QueueCue(kClosingCue);
            break;
        case kStateClosingDelay:
            closingDelay -= delta;
            if (closingDelay <= 0.0f) {
                state = kStateClosingObject;
                if (closingPrefab) {
                    closingObject = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(closingPrefab.get()));
                    closingObjectTime = kClosingObjectSeconds;
                }
            }
            break;
        case kStateClosingObject: {
            engine::GameObject* object = closingObject.get();
            if (object != nullptr) {
                // The wait has no limit of its own: the two seconds start only after the object
                // has been switched off, which nothing in this class does.
                if (object->get_activeSelf()) break;
                closingObjectTime -= delta;
                if (closingObjectTime > 0.0f) break;
                engine::Object::Destroy(object);
            }
            // With no object to show, this is reached on the first Update in this state and the
            // sequence ends at once.
            closingObject = nullptr;
            state = kStateDone;
            break;
        }
        case kStateDone: {
            // Expiry and Stop arrive here without the closing states, so the shooter is blocked
            // here too. Repeating it each frame also catches a shooter that appears later.
            BlockShooter(shooter);
            // The mission-end check marks the progress before it starts the closing sequence.
            const MissionSession* session = AppRoot::FindMissionSession();
            const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
            if (progress != nullptr && progress->hintSuppressed) ClearAimFlags(shooter);
            break;
        }
        default:
            break;
    }
    // Must stay after the beep test, which needs the value of the previous frame.
    previousRemaining = remaining;
}

}  // namespace game

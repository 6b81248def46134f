/*
 * Runs a mission from its set-up to the broadcast of its end. Update advances the clock, the end
 * checks, the sounds and the result delay, and apart from the debug restart it works only while
 * missionSetUp is set. Between updates, event handlers for hits, kills, alerts, escapes and shots
 * change the same state, chiefly progress, timeLeft and the target counts. RecordActorHit feeds
 * the records in progress from which RecountTargetsKilled takes its count. A positive resultDelay
 * means that a result is pending; when it has run down, ResultRoutine waits for the screen to
 * settle and announces the end.
 */
#include <algorithm>
#include <any>
#include <cmath>

#include "actors/ActorHitRecord.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "engine/Input.h"
#include "core/EngineUtils.h"
#include "actors/ActorMovePlanner.h"
#include "missions/DebugMissionPicker.h"
#include "missions/MissionCountdown.h"
#include "presentation/SoundEventQueue.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionHudController.h"
#include "services/GameClock.h"
#include "services/PersistentCoroutineHost.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

constexpr const char* kEndlessTimeOptionName = "Endless mission time";
constexpr const char* kHintSoundName = "mission_hint";
constexpr const char* kAlertSoundName = "mission_alert";
constexpr const char* kTimeUpBothSoundName = "mission_time_up_all";
constexpr const char* kTimeUpKind4SoundName = "mission_time_up_danger";
constexpr const char* kTimeUpKind1SoundName = "mission_time_up";
constexpr float kAlertSoundInterval = 5.0f;
constexpr float kAlertSoundDelay = 1.5f;
// A resultDelay of zero means that no result is pending, so a countdown that should finish almost
// at once still needs a value just above zero.
constexpr float kMinimalResultDelay = 0.001f;
constexpr float kEndChecksPerSecond = 3.0f;
// The shot factor of a fired weapon, which carries none of its own: 1 costs the clock nothing.
constexpr float kWeaponShotFactor = 1.0f;

// Without an application root or a sound queue the request is dropped silently.
void QueueSound(const char* name, bool missionOnly, float delay) {
    if (AppRoot* root = AppRoot::get_Instance())
        if (SoundEventQueue* queue = root->GetHelperComponent()) queue->Enqueue(name, missionOnly, std::string(), delay);
}

// True also proves that a rig exists, which ShouldCountDownResult relies on when it uses the rig
// without a null test.
bool KillCameraRunning() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    return rig != nullptr && rig->get_IsKillCameraActive();
}

// Includes the null test, so callers may use the actor in the rest of the same condition.
bool InPlay(const AnimalActor* actor) { return actor != nullptr && actor->get_IsInPlay(); }

}  // namespace

DebugOptionBool& MissionSession::get_EndlessTimeOption() {
    // Built on the first call and shared from then on, so the option keeps its value from one
    // mission to the next.
    static DebugOptionBool option(kEndlessTimeOptionName, false);
    return option;
}

// Counts actors in play except those of kinds 3, 5 and 6. A given list is appended to, not
// cleared, so the caller must pass an empty one to get only this count's actors.
std::int32_t MissionSession::CountLiveAnimals(std::vector<AnimalActor*>* list) {
    std::int32_t count = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        AnimalActor* actor = ref.get();
        if (!InPlay(actor) || actor->get_Definition() == nullptr) continue;
        const std::int32_t kind = actor->get_Definition()->get_Kind();
        if (kind == 3 || kind == 5 || kind == 6) continue;
        ++count;
        if (list != nullptr) list->push_back(actor);
    }
    return count;
}

// Relies on the actor's own target flag, while CountLiveMissionTargets asks the current mission.
std::int32_t MissionSession::CountLiveTargets() {
    std::int32_t count = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances())
        if (InPlay(ref.get()) && ref->get_IsMissionTarget()) ++count;
    return count;
}

// Applies the test that also fills remainingTargets at set-up, by definition and spawn index, but
// only to actors still in play. Gives 0 while no mission is set up.
std::int32_t MissionSession::CountLiveMissionTargets() const {
    const MissionDefinition* mission = missionSetUp ? get_CurrentDefinition() : nullptr;
    if (mission == nullptr) return 0;
    std::int32_t count = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances())
        if (InPlay(ref.get()) && !ref->get_ExcludeFromMission() &&
            MissionProgress::IsTargetOf(*mission, ref->get_Definition(), ref->get_SpawnIndex()))
            ++count;
    return count;
}

std::int32_t MissionSession::CountLiveKind1Or4() {
    std::int32_t count = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances())
        if (InPlay(ref.get()) && ref->get_Definition() != nullptr && ref->get_Definition()->get_IsKind1Or4()) ++count;
    return count;
}

// Asks whether a hit that is not yet in the records would finish the mission, by passing it to the
// count as an extra kill.
bool MissionSession::WouldCompleteMission(const TargetHitRecord& record) const {
    if (!missionSetUp || ended || !progress || progress->forbiddenKill || KillCameraRunning()) return false;
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission == nullptr || mission->get_IsCountedMode()) return false;
    if (!MissionProgress::IsTargetOf(*mission, record.definition, record.spawnIndex)) return false;
    // Equality picks out the deciding kill alone. With a goal of 3 and 2 kills recorded, the extra
    // one makes 3 and the answer is true; with 3 already recorded it makes 4 and the answer is
    // false.
    return progress->CountMatchingKills(*mission, &record) == GetGoalCount();
}

// The order of the tests sets what may hold the result back. A forbidden kill or the player's own
// end lets the delay run even during a kill camera; otherwise an unfinished kill camera holds it
// first, and a wrap-up in progress after that.
bool MissionSession::ShouldCountDownResult() const {
    if (resultDelay <= 0.0f) return false;
    if (progress && progress->forbiddenKill) return true;
    // A player struck by an actor or in the end sequence of his own death waits for nothing.
    if (const PlayerShooter* shooter = AppRoot::FindShooter();
        shooter != nullptr && (shooter->isStruck || shooter->get_InEndSequence()))
        return true;
    if (KillCameraRunning()) {
        const ShooterRig* rig = ShooterRig::get_Instance();
        if (!rig->get_IsKillCameraFinished()) return false;
    }
    const MissionCountdown* wrapUp = MissionCountdown::get_Instance();
    // The states are compared as ordered numbers: below the starting state the wrap-up has not
    // begun and holds nothing, from there on only the done state lets the delay run. A new state
    // must be inserted with this order in mind.
    if (wrapUp == nullptr || wrapUp->get_State() < MissionCountdown::kStateStarting) return true;
    return wrapUp->get_State() == MissionCountdown::kStateDone;
}

void MissionSession::HandleDebugRestart() {
    DebugOptionBool& option = get_RestartMissionOption();
    if (option.get_BoolValue()) {
        // Cleared before acting, so one choice in the menu causes one restart and not one in each
        // update.
        option.SetValue(false, false);
        if (DebugMenu* menu = DebugMenu::get_Current()) menu->RequestClose();
    } else {
        // On a desktop, F10 asks for the restart too.
        const int platformClass = EngineUtils::get_PlatformClass();
        if ((platformClass != 2 && platformClass != 3) || !engine::Input::GetKeyDown(engine::KeyCode::F10)) return;
    }
    AppRoot* root = AppRoot::get_Instance();
    if (root == nullptr) return;
    // In a mission the restart leaves it; in the menu it starts the mission whose id was stored
    // for the restart, if there is one. In other modes the request has no effect.
    if (root->get_Mode() == AppRoot::kModeMission) {
        root->EndMission();
        MissionEndFlow::LeaveMission(root->get_gameObject(), false, false, false);
    } else if (root->get_Mode() == AppRoot::kModeMenu) {
        if (const std::optional<std::string> missionId = ReadDebugRestartMissionId())
            DebugMissionPicker::StartMission(*missionId);
    }
}

void MissionSession::Update() {
    // Stands before the set-up test because a restart can also be asked for from the menu, where
    // no mission is running.
    HandleDebugRestart();
    if (!missionSetUp) return;
    const float delta = engine::Time::get_deltaTime();
    if (movePlanner) movePlanner->Update();
    // A one-shot timer: the alarm goes out in the update that crosses zero, and the value is then
    // exactly 0, so later updates skip the block.
    if (alarmCountdown > 0.0f) {
        alarmCountdown -= delta;
        if (alarmCountdown <= 0.0f) {
            alarmCountdown = 0.0f;
            if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastAlarm();
        }
    }
    const float now = engine::Time::get_time();
    // Runs the end check about three times a second, whenever a third of a second begins. At time
    // 2.01 with a delta of 0.02 the floors are 6 and 5, so it runs; at 2.03 both are 6 and it does
    // not.
    if (std::floor(now * kEndChecksPerSecond) != std::floor((now - delta) * kEndChecksPerSecond))
        CheckMissionEnd(false);
    // Read again so that nothing below runs for a mission whose flag the calls above have cleared.
    if (!missionSetUp) return;
    // The clock stands still while a result is pending, while a kill camera runs and after time is
    // up. The play time added at the end of this block stops with it.
    if (resultDelay <= 0.0f && !KillCameraRunning() && !timeUp) {
        const MissionDefinition* mission = get_CurrentDefinition();
        const bool endless = get_EndlessTimeOption().get_BoolValue() && mission != nullptr &&
                             !mission->get_IsCountedMode() && !mission->HasKind2Objective();
        if (!endless) timeLeft -= delta;
        // Also catches a clock that an alert or a shot has set to zero, even with endless time on.
        // Setting timeUp keeps the broadcast from going out twice.
        if (timeLeft <= 0.0f) {
            timeLeft = 0.0f;
            timeUp = true;
            if (EventScheduler* scheduler = EventScheduler::get_Instance())
                scheduler->BroadcastMissionTimeUp(std::any(currentMissionId));
        }
        // Real seconds, to the play time and to the time spent in missions.
        if (PlayerProfile* profile = PlayerProfile::get_Instance(); profile != nullptr && engine::Time::get_timeScale() > 0.0f) {
            // The delta is scaled, so dividing by the time scale gives real time back: 0.01 at a
            // scale of 0.5 is 0.02 seconds. The condition above rules out a division by zero.
            const float realSeconds = delta / engine::Time::get_timeScale();
            profile->set_PlayTimeSeconds(profile->get_PlayTimeSeconds() + realSeconds);
            profile->set_MissionTimeSeconds(profile->get_MissionTimeSeconds() + realSeconds);
        }
    }
    if (!hintSoundPlayed) {
        const MissionCountdown* wrapUp = MissionCountdown::get_Instance();
        // Plays once per mission, and only if a target is still in play when the wrap-up reports
        // that time is up.
        if (wrapUp != nullptr && wrapUp->get_TimeUp() && CountLiveMissionTargets() >= 1) {
            hintSoundPlayed = true;
            QueueSound(kHintSoundName, false, 0.0f);
        }
    }
    if (ShouldCountDownResult() && !resultRoutineStarted) {
        resultDelay -= delta;
        if (resultDelay <= 0.0f || (progress && progress->hintSuppressed)) {
            // Set before the coroutine starts, so a later update cannot start a second one.
            resultRoutineStarted = true;
            if (AppRoot* root = AppRoot::get_Instance())
                root->StartCoroutine(ResultRoutine());
            else if (PersistentCoroutineHost* host = PersistentCoroutineHost::get_Instance())
                host->StartCoroutine(ResultRoutine());
        }
        // A focus still holding when the results come cuts its hold short.
        if (ShooterRig* rig = ShooterRig::get_Instance()) rig->SkipFocusHold();
    }
    timeSinceSetUp += GameClock::get_DeltaTime();
    // Saves held back at the mission's start may go again once it has settled.
    if (PlayerProfile* profile = PlayerProfile::get_Instance();
        profile != nullptr && timeSinceSetUp > kSaveHoldReleaseSeconds &&
        profile->get_SaveHoldTime() != DateTime::MinValue()) {
        profile->ClearSaveHold();
        profile->set_IsDirty(true);
    }
    if (!paused && timeUp) timeSinceTimeUp += delta;
}

// Puts the weapons away, then gives up control on each pass while the wrap-up is closing or the
// HUD's tracked object is active. The wrap-up is looked up anew each time, as it may change state
// or vanish between passes.
engine::IEnumerator MissionSession::ResultRoutine() {
    if (AppRoot* root = AppRoot::get_Instance())
        if (PlayerShooter* shooter = root->get_Shooter()) shooter->SetWeaponsAway(true);
    for (;;) {
        const MissionCountdown* wrapUp = MissionCountdown::get_Instance();
        const std::int32_t stage = wrapUp != nullptr ? wrapUp->get_State() : 0;
        const bool closing = stage >= MissionCountdown::kStateClosing && stage < MissionCountdown::kStateDone;
        if (!closing && !MissionHudController::IsTrackedObjectActive()) break;
        co_yield nullptr;
    }
    if (EventScheduler* scheduler = EventScheduler::get_Instance())
        scheduler->BroadcastMissionEnded(currentMissionId, progress.get());
}

// Hits on an actor already dead are ignored, so striking a body adds no further record.
void MissionSession::RecordActorHit(AnimalActor* actor, const ActorHitRecord*) {
    if (actor == nullptr || actor->get_IsDead() || !progress) return;
    // The actor has taken the hit: its last hit and health are the record's.
    progress->AddKillRecord(*actor);
}

void MissionSession::RecountTargetsKilled(AnimalActor* actor) {
    if (!missionSetUp || actor == nullptr || !progress) return;
    // A timed target's kill adds its bonus seconds to the clock.
    if (const AnimalDefinition* definition = actor->get_Definition();
        definition != nullptr && definition->get_IsKind7To10() && actor->get_TimeBonus() > 0.0f)
        timeLeft += actor->get_TimeBonus();
    if (actor->get_IsDefinitionKind3()) progress->forbiddenKill = true;
    if (actor->get_WoundedEscape()) progress->woundedEscaped = true;
    const MissionDefinition* mission = get_CurrentDefinition();
    const std::int32_t old = targetsKilled;
    // The count is taken afresh from the records instead of being raised by one, so a kill that
    // does not match the mission leaves it unchanged.
    if (mission != nullptr) targetsKilled = progress->CountMatchingKills(*mission, nullptr);
    if (targetsKilled > old) {
        // SpawnMissionActors reads this list when a mission is continued, to leave out the targets
        // already killed.
        killedTargets.push_back({actor->get_Definition(), actor->get_SpawnIndex()});
        const auto match = std::find_if(remainingTargets.begin(), remainingTargets.end(), [actor](const TargetEntry& e) {
            return e.definition != nullptr && actor->get_Definition() != nullptr &&
                   e.definition->get_Id() == actor->get_Definition()->get_Id() && e.spawnIndex == actor->get_SpawnIndex();
        });
        // Removes a single entry, so with three equal targets open one kill leaves two.
        if (match != remainingTargets.end()) remainingTargets.erase(match);
    }
    // Runs even when the count has not risen, since a forbidden kill or a wounded escape was noted
    // above.
    CheckMissionEnd(false);
}

void MissionSession::OnTargetAlerted(engine::Component* component) {
    if (component == nullptr) return;
    // Outside the timed kinds an alert uses up the remaining time, and the next update with a
    // running clock turns that into time up. The flag tells this apart from a clock that ran down
    // by itself.
    if (!IsMissionKindIn7To10Or12() && timeLeft > 0.0f) {
        clockStopped = true;
        timeLeft = 0.0f;
    }
    const float now = engine::Time::get_realtimeSinceStartup();
    // Measured in real time, so slow motion does not stretch the gap. The time is stored only when
    // the sound is queued, so alerts from actors of other kinds do not use up the interval.
    if (now - lastAlertSoundTime <= kAlertSoundInterval) return;
    const AnimalActor* actor = component->get_gameObject()->GetComponent<AnimalActor>();
    if (actor == nullptr || actor->get_Definition() == nullptr || !actor->get_Definition()->get_IsKind5()) return;
    lastAlertSoundTime = now;
    QueueSound(kAlertSoundName, true, kAlertSoundDelay);
}

void MissionSession::OnTargetEscaped(AnimalActor* actor) {
    if (!missionSetUp || actor == nullptr) return;
    actor->set_HasLeftScene(true);
    const AnimalDefinition* definition = actor->get_Definition();
    // Kinds 3 and 5 may leave without counting as escaped; an actor without a definition does
    // count.
    if (definition == nullptr || (definition->get_Kind() != 5 && definition->get_Kind() != 3)) ++escapedTargets;
    CheckMissionEnd(false);
}

void MissionSession::OnTimeUp() {
    // The actors stop heading for new destinations.
    if (movePlanner) movePlanner->set_SpeedFactor(0.0f);
    if (IsMissionKindIn7To10Or12()) {
        // For the timed kinds, running out of time is the regular end, so the result becomes due
        // at once. The maximum leaves a longer delay already running as it is.
        resultDelay = std::max(kMinimalResultDelay, resultDelay);
        return;
    }
    std::int32_t kind1 = 0;
    std::int32_t kind4 = 0;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (!InPlay(actor) || actor->get_Definition() == nullptr) continue;
        if (actor->get_Definition()->get_Kind() == 1) ++kind1;
        if (actor->get_Definition()->get_Kind() == 4) ++kind4;
    }
    // One combined sound replaces the two single ones when both kinds are left; with neither,
    // nothing plays.
    if (kind1 >= 1 && kind4 >= 1)
        QueueSound(kTimeUpBothSoundName, false, 0.0f);
    else if (kind4 >= 1)
        QueueSound(kTimeUpKind4SoundName, false, 0.0f);
    else if (kind1 >= 1)
        QueueSound(kTimeUpKind1SoundName, false, 0.0f);
}

void MissionSession::OnShotResolved(const std::any& shot) {
    // The pointer form of the cast gives null on another payload type instead of throwing. The
    // type must match exactly, so the sender has to store a RangedWeapon*.
    const auto* weapon = std::any_cast<RangedWeapon*>(&shot);
    if (weapon == nullptr || *weapon == nullptr) return;
    OnShotFired(kWeaponShotFactor);
}

// The factor is the share of the time limit that a shot leaves untouched. At 0.75 with a limit of
// 60 the shot costs 0.25 * 60 = 15 seconds, at zero or below it takes all the time left, and from
// 1 up it changes nothing.
void MissionSession::OnShotFired(float shotFactor) {
    if (shotFactor >= 1.0f) return;
    // Comes before the test for timed kinds, so the actors stop heading for new destinations there
    // too, although the clock is spared.
    if (movePlanner) movePlanner->set_SpeedFactor(0.0f);
    if (IsMissionKindIn7To10Or12() || timeUp) return;
    const MissionDefinition* mission = get_CurrentDefinition();
    const float limit = mission != nullptr ? static_cast<float>(mission->get_TimeLimit()) : 0.0f;
    if (shotFactor > 0.0f)
        timeLeft -= (1.0f - std::clamp(shotFactor, 0.0f, 1.0f)) * limit;
    else
        timeLeft = 0.0f;
    if (MissionHudController* hud = MissionHudController::get_Instance()) hud->OnShotFired(shotFactor);
}

}  // namespace game

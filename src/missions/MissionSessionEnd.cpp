/*
 * Decides when a running mission is over and takes it apart afterwards. CheckMissionEnd asks
 * EvaluateObjective for a result code, pushes the shared MissionCountdown through its states to
 * match, and calls EndMission once the result is decided and the countdown lets go. FinishMission
 * runs the same check in its final form and then notes best and streak. TearDownMission has to
 * come last: it takes the win from progress->success and destroys the singletons that the other
 * methods read.
 */
#include <algorithm>

#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"

#include "missions/GameState.h"
#include "presentation/OrbitViewCamera.h"
#include "presentation/RigMarkerGlide.h"
#include "weapons/ShooterRig.h"
#include "missions/MissionCountdown.h"
#include "debug/RunReporter.h"
#include "missions/MissionSceneProp.h"
#include "missions/TargetActivationDirector.h"
#include "presentation/BulletCamera.h"
#include "presentation/ItemFoundPopup.h"
#include "presentation/ViewEffectsManager.h"
#include "profile/PlayerProfile.h"
#include "screens/LabelHolder.h"
#include "weapons/AimTargetDetector.h"
#include "actors/ActorMovePlanner.h"
#include "weapons/PlayerShooter.h"

namespace game {

namespace {

// A missing planner counts as no entries, so a scene without one can still run out of targets.
bool EntriesPending() {
    const ActorPathPlanner* planner = ActorPathPlanner::get_Instance();
    return planner != nullptr && planner->get_HasEntries();
}

// A missing countdown reads as idle, which spares callers the null check; CheckMissionEnd tests
// for the missing instance itself where the difference matters.
std::int32_t WrapUpStage() {
    const MissionCountdown* wrapUp = MissionCountdown::get_Instance();
    return wrapUp != nullptr ? wrapUp->get_State() : MissionCountdown::kStateIdle;
}

// A mission singleton on an object of its own goes with it; one the scene put
// on a shared object (the rig's detector) goes alone.
void DestroyMissionSingleton(engine::MonoBehaviour* singleton) {
    engine::GameObject* object = singleton->get_gameObject();
    // The count includes the singleton, so 1 means that no other script lives on the object. With
    // 2 or more, destroying the object would take the other scripts along.
    if (object->GetComponents<engine::MonoBehaviour>().size() <= 1)
        engine::Object::Destroy(object);
    else
        engine::Object::Destroy(singleton);
}

void SetWrapUpStage(std::int32_t stage) {
    if (MissionCountdown* wrapUp = MissionCountdown::get_Instance()) wrapUp->set_State(stage);
}

}  // namespace

// The scaled goal counts only while the mission is set up. Otherwise the definition's own number
// is used, or 0 when there is no current mission.
std::int32_t MissionSession::GetGoalCount() const {
    if (missionSetUp && goalScaled) return targetsRequired;
    const MissionDefinition* mission = get_CurrentDefinition();
    return mission != nullptr ? mission->GetRequiredTargetCount() : 0;
}

// The order of the tests is the rule: a recorded failure, a forbidden kill or a dead shooter is
// tested before the goal, so each of them beats a goal that is already reached. With final set, a
// mission that would stay open is decided now, except when there is no definition to judge by.
std::int32_t MissionSession::EvaluateObjective(bool final) {
    if (!missionSetUp && !final) return kObjectiveNone;
    // EvaluateFinal and CheckMissionEnd use progress without creating it, so it has to exist from
    // here on.
    if (!progress) progress = std::make_unique<MissionProgress>();
    if (progress->failed) return kObjectiveFailed;
    if (progress->forbiddenKill) {
        progress->SetFailureReasonIfUnset(MissionProgress::kReasonForbiddenKill);
        return kObjectiveLost;
    }
    if (const PlayerShooter* shooter = AppRoot::FindShooter(); shooter != nullptr && shooter->get_Health() <= 0.0f)
        return kObjectiveLost;
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission == nullptr) return kObjectiveOpen;
    const std::int32_t kind = mission->get_Kind();
    // failed was false at the top of the method, so this gives kObjectiveFailed only if recording
    // the reason has set the flag.
    const auto lost = [this](std::int32_t reason) {
        progress->SetFailureReasonIfUnset(reason);
        return progress->failed ? kObjectiveFailed : kObjectiveLost;
    };
    if (IsKindIn7To10Or12(kind)) {
        // The counted mode runs until the final check and ignores kills. With a target of 5, a
        // counter of 4 is lost and 5 is met.
        if (kind == MissionDefinition::kCountedModeKind) {
            if (!final) return kObjectiveOpen;
            return progress->counter < mission->GetCountedTargetCount() ? kObjectiveLost : kObjectiveMet;
        }
        if (targetsKilled >= GetGoalCount()) return kObjectiveMet;
        if (!final) return kObjectiveOpen;
        return lost(MissionProgress::kReasonGoalMissed);
    }
    // The remaining kinds count only kills that match the mission, unlike targetsKilled above.
    const std::int32_t matching = progress->CountMatchingKills(*mission, nullptr);
    const std::int32_t required = GetGoalCount();
    if (matching >= required) return kObjectiveMet;
    if (!final) {
        const bool pending = EntriesPending();
        // Nothing alive and nothing still to come means that no further kill can happen, so the
        // result is settled before the final check.
        if (!pending && CountLiveAnimals(nullptr) == 0) return EvaluateFinal();
        if (!pending && !progress->success) {
            // Asks whether the goal is still within reach. With 5 required and 2 matching kills, 3
            // live targets keep the mission open until the countdown is done; with 2 live targets
            // the sum is 4 and it is lost at once.
            if (CountLiveMissionTargets() + matching >= required)
                return WrapUpStage() == MissionCountdown::kStateDone ? kObjectiveLost : kObjectiveOpen;
            progress->SetFailureReasonIfUnset(MissionProgress::kReasonTooFewTargets);
            return kObjectiveLost;
        }
        if (!pending) return kObjectiveOpen;
        // While entries are pending, more animals may count, so only a finished countdown closes
        // the mission.
        if (WrapUpStage() != MissionCountdown::kStateDone) return kObjectiveOpen;
        progress->SetFailureReasonIfUnset(MissionProgress::kReasonGoalMissed);
        return kObjectiveLost;
    }
    return EvaluateFinal();
}

// Picks the reason for a goal that was missed and does not return kObjectiveMet, so callers must
// test the goal first. An escaped wounded animal outranks targets left alive; with neither, there
// were too few targets.
std::int32_t MissionSession::EvaluateFinal() {
    std::int32_t reason = MissionProgress::kReasonTooFewTargets;
    if (progress->woundedEscaped)
        reason = MissionProgress::kReasonWoundedEscaped;
    else if (CountLiveMissionTargets() >= 1)
        reason = MissionProgress::kReasonGoalMissed;
    progress->SetFailureReasonIfUnset(reason);
    return progress->failed ? kObjectiveFailed : kObjectiveLost;
}

// Only kObjectiveMet and kObjectiveLost set over. The other codes still update the countdown but
// return before EndMission.
void MissionSession::CheckMissionEnd(bool final) {
    const std::int32_t code = EvaluateObjective(final);
    const std::int32_t live = CountLiveAnimals(nullptr);
    const std::int32_t kind1Or4 = CountLiveKind1Or4();
    const bool pending = EntriesPending();
    if (live == 0 && !pending) allTargetsGone = true;
    bool success = false;
    bool over = false;
    if (code == kObjectiveMet) {
        success = true;
        // Stays set after this check: later evaluations read it, and TearDownMission takes it as
        // the win.
        progress->success = true;
        over = true;
    } else if (code == kObjectiveLost) {
        over = true;
    }
    const GlobalSettings* global = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    // The endless option or pending entries start the countdown without waiting for the time to
    // run out. Otherwise time must be up, and either the global setting allows it or no animal of
    // kind 1 or 4 is left.
    if (get_EndlessTimeOption().get_BoolValue() || pending) {
        StartWrapUp(0);
    } else if (timeUp && ((global != nullptr && global->get_WrapUpAfterTimeUp()) || kind1Or4 == 0)) {
        StartWrapUp(0);
    }
    // These stages are written after StartWrapUp so that they override a countdown started just
    // above.
    if (pending && success) {
        SetWrapUpStage(MissionCountdown::kStateDone);
    } else if (!pending && over && !success) {
        SetWrapUpStage(MissionCountdown::kStateDone);
    } else if (!pending && live == 0 && success) {
        if (escapedTargets != 0) {
            SetWrapUpStage(MissionCountdown::kStateDone);
        } else {
            progress->hintSuppressed = true;
            // The larger stage wins, so a countdown already past closing is not set back.
            SetWrapUpStage(std::max(WrapUpStage(), MissionCountdown::kStateClosing));
        }
    }
    if (progress && progress->forbiddenKill) SetWrapUpStage(MissionCountdown::kStateDone);
    if (!over) return;
    // Read only now, because the branches above may have moved the stage to done. Live animals
    // hold the end back until that stage is reached.
    const std::int32_t stage = WrapUpStage();
    // Without a wrap-up controller no stage would ever release the end.
    if ((live == 0 && stage < MissionCountdown::kStateStarting) || stage == MissionCountdown::kStateDone ||
        MissionCountdown::get_Instance() == nullptr)
        EndMission(success, final, false, MissionProgress::kReasonNone, -1.0f);
}

// A mission time of -1 means no countdown, 0 or another negative value takes the global time, and
// a positive one is used as it is. With a mission time of 0, a global time of 8 and an extra time
// of 4, the endless option gives 12.
void MissionSession::StartWrapUp(std::int32_t kind) {
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission == nullptr || mission->get_IsCountedMode()) return;
    const GlobalSettings* global = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    float duration = mission->get_WrapUpTime();
    // Must come before the test for zero and below, which would turn -1 into the global time.
    if (duration == -1.0f) return;
    if (duration <= 0.0f) duration = global != nullptr ? global->get_WrapUpTime() : 0.0f;
    if (get_EndlessTimeOption().get_BoolValue() && global != nullptr) duration += global->get_ExtraWrapUpTime();
    if (MissionCountdown* wrapUp = MissionCountdown::get_Instance()) wrapUp->Start(kind, duration);
}

void MissionSession::FinishMission() {
    // The final check also creates progress if it is missing, which the writes below rely on.
    CheckMissionEnd(true);
    const MissionDefinition* mission = get_CurrentDefinition();
    // The best is kept under the location's scene name, so missions that share a location share
    // one best.
    if (PlayerProfile* profile = PlayerProfile::get_Instance(); profile != nullptr && mission != nullptr)
        progress->newBest = profile->RaiseBestForId(mission->get_LocationSceneName(), progress->counter);
    // A scene without a director has no streak.
    const TargetActivationDirector* director = TargetActivationDirector::get_Instance();
    progress->bestStreak = director != nullptr ? director->get_BestStreak() : 0;
}

void MissionSession::TearDownMission() {
    if (!missionSetUp) return;
    // Cleared before anything else, so that a second call, even one made during the teardown,
    // returns at the guard.
    missionSetUp = false;
    MissionHudController::ResetStatics();
    // A lost or abandoned mission leaves its HUD behind otherwise: only a win removes it before the end.
    MissionHudController::DestroyHud();
    if (RunReporter::get_Exists())
        if (RunReporter* reporter = RunReporter::get_Instance(); reporter != nullptr && reporter->get_Section() != nullptr)
            reporter->EndSection();
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->ClearSaveHold();
    if (listener) EventScheduler::Unregister(listener);
    const MissionDefinition* mission = get_CurrentDefinition();
    const bool won = progress && progress->success;
    if (won && mission != nullptr) {
        RecordMissionCompletion(*mission);
        // A won mission of a plain location is the last played, and the highest when its number is.
        PlayerProfile* profile = PlayerProfile::get_Instance();
        if (const std::int32_t kind = mission->GetLocationKind(); profile != nullptr && (kind == 0 || kind == 1))
            profile->RecordMissionNumber(mission->get_Number(), mission->get_Id());
        const GlobalSettings* global = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
        if (profile != nullptr && global != nullptr && !global->get_TutorialMissionId().empty() &&
            global->get_TutorialMissionId() == mission->get_Id())
            profile->SetFlag(MissionSession::kTutorialDoneFlag, -1);
    }
    // Told while the mission's objects are still in place; the mission may be null here.
    GameState::get_Instance().OnMissionEnded(mission, won);
    if (MissionSceneProp* prop = MissionSceneProp::get_Instance()) engine::Object::Destroy(prop->get_gameObject());
    if (missionObject) engine::Object::Destroy(missionObject.get());
    if (missionPrefabHolder) engine::Object::Destroy(missionPrefabHolder.get());
    missionObject = nullptr;
    missionPrefabHolder = nullptr;
    // Walks a copy of the instance list, so the loop stays valid if actors leave the list as they
    // are destroyed.
    for (const engine::Ref<AnimalActor>& actor : std::vector<engine::Ref<AnimalActor>>(AnimalActor::get_Instances()))
        if (AnimalActor* live = actor.get()) engine::Object::Destroy(live->get_gameObject());
    if (actorContainer) engine::Object::Destroy(actorContainer.get());
    actorContainer = nullptr;
    if (ActorPathPlanner* planner = ActorPathPlanner::get_Instance()) engine::Object::Destroy(planner->get_gameObject());
    if (ItemFoundPopup* popup = ItemFoundPopup::get_Instance()) DestroyMissionSingleton(popup);
    // Base materials back without the effect's end sound, then every copy and registration dropped.
    if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance()) {
        effects->ClearEffect(false);
        effects->ResetAll();
    }
    if (AimTargetDetector* detector = AimTargetDetector::get_Instance()) DestroyMissionSingleton(detector);
    if (MissionCountdown* wrapUp = MissionCountdown::get_Instance())
        engine::Object::Destroy(wrapUp->get_gameObject());
    // FinishMission takes the best streak from this director, so it has to run before the
    // teardown.
    if (TargetActivationDirector* director = TargetActivationDirector::get_Instance())
        engine::Object::Destroy(director->get_gameObject());
    RestoreRigCamera();
    BulletCamera::DestroyOverlay();
    DestroyPreparedPrefabs();
    DestroySpawnedObjects();
    if (movePlanner) movePlanner->Reset();
    if (LabelHolder* label = LabelHolder::get_Instance()) label->SetLabelText(std::string());
}

void MissionSession::CleanUpMission() { TearDownMission(); }

// The rig itself outlives the mission: its marker glide is reset, or added if the rig has none. Of
// the orbit camera only the component is destroyed, not the object that carries it.
void MissionSession::RestoreRigCamera() {
    if (ShooterRig* rig = ShooterRig::get_Instance()) {
        if (RigMarkerGlide* glide = rig->get_gameObject()->GetComponent<RigMarkerGlide>())
            glide->Reset();
        else
            rig->get_gameObject()->AddComponent<RigMarkerGlide>();
    }
    if (OrbitViewCamera* orbit = OrbitViewCamera::get_Instance()) engine::Object::Destroy(orbit);
}

}  // namespace game

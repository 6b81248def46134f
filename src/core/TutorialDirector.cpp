/*
 * Runs a tutorial on two tracks. One sends a list of step names as actions, paced by delays; the
 * other is a state machine that goes from idle through the intro view to the demonstration scene.
 * CreateIfPending builds the director and Init fills both tracks; StartTutorial places the actors
 * and enters the intro, which starts the steps. The end of the intro view leads to the
 * demonstration, and its end to ReturnToRig. Either track may finish first: Finish acts once, and
 * its event 1 tells the demonstration to watch for the player's aiming.
 */
#include "core/TutorialDirector.h"

#include <any>
#include <string_view>

#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorParams.h"
#include "actors/CurveMover.h"
#include "app/AppRoot.h"
#include "content/ContentLoader.h"
#include "core/ContentValueOverrides.h"
#include "core/TrackedPosition.h"
#include "core/TutorialSettings.h"
#include "core/Vector3Curve.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/SceneViewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionHudController.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"

namespace game {

namespace {

// The seconds the rig takes to turn to the aim point when the view comes back.
constexpr float kReturnAimDuration = 1.0f;
// The smoothing of the rig's turn at the end of its flight.
constexpr float kFlightAimDuration = 0.001f;
// The turn in place before the flight along the path.
constexpr float kFlyBackDuration = 1.0f;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The parts between commas, trimmed; an empty text gives one empty part.
std::vector<std::string> SplitTrimmed(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Without a comma the count is npos, which takes the rest of the text; " a, b," gives a, b
        // and an empty third part. The parts are copies and do not depend on text.
        parts.emplace_back(Trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

const GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

bool IsInAnimatorState(const AnimalActor* actor, const char* stateName) {
    const engine::Animator* animator = actor != nullptr ? actor->get_Animator() : nullptr;
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

// The actor's animator has the state: a wait for a state it cannot enter would never end.
bool HasAnimatorState(const AnimalActor* actor, const char* stateName) {
    const engine::Animator* animator = actor != nullptr ? actor->get_Animator() : nullptr;
    return animator != nullptr && animator->HasState(0, engine::Animator::StringToHash(stateName));
}

// Nothing for an actor without an animator (a vehicle has parameters but none).
void FireTrigger(const AnimalActor* actor, const char* trigger) {
    AnimatorParams* params = actor != nullptr ? actor->get_AnimParams() : nullptr;
    if (params != nullptr && params->get_Animator() != nullptr)
        params->SetTrigger(engine::Animator::StringToHash(trigger), true);
}

// The current weapon of the player's shooter is being aimed (its controller's state 7).
bool IsPlayerAimingWeapon() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
    return controller != nullptr && controller->IsInState7();
}

template <class T>
T* ArgumentOf(const std::any& argument) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: an argument must have been stored as T* itself, not as a pointer to a related class.
    if (const auto* value = std::any_cast<T*>(&argument)) return *value;
    return nullptr;
}

}  // namespace

const bool TutorialDirector::registered = [] {
    engine::TypeRegistry::Register<TutorialDirector, engine::MonoBehaviour>("TutorialDirector");
    return true;
}();

TutorialDirector::TutorialDirector() = default;
TutorialDirector::~TutorialDirector() = default;

bool TutorialDirector::IsTutorialPending() {
    const PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
    // The app's profile goes first; PlayerProfile's own instance is asked only when there is no
    // app or it has no profile.
    return IsTutorialPending(profile != nullptr ? profile : PlayerProfile::get_Instance());
}

bool TutorialDirector::IsTutorialPending(const PlayerProfile* profile) {
    const GlobalSettings* global = Settings();
    // Without settings, a profile or a mission id there is nothing to wait for, and the answer is
    // no. Otherwise the tutorial stays pending until the profile holds the mission's id.
    if (global == nullptr || profile == nullptr || global->get_TutorialMissionId().empty()) return false;
    return !profile->ContainsId(global->get_TutorialMissionId());
}

TutorialDirector* TutorialDirector::CreateIfPending(engine::GameObject* root) {
    if (root == nullptr || get_Exists()) return nullptr;
    auto* tutorial = root->GetComponent<TutorialSettings>();
    if (tutorial == nullptr || !tutorial->tutorialEnabled || !IsTutorialPending()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(object);
    auto* director = object->AddComponent<TutorialDirector>();
    director->Init(tutorial);
    return director;
}

void TutorialDirector::Init(TutorialSettings* value) {
    settings = value;
    machine = std::make_unique<StateMachine<TutorialDirector>>(*this, 3);
    machine->AddState<TutorialIdleState>(kIdle);
    machine->AddState<TutorialIntroState>(kIntro);
    machine->AddState<TutorialDemoState>(kDemo);
    machine->ChangeState(kIdle);
    const GlobalSettings* global = Settings();
    steps = SplitTrimmed(global != nullptr ? global->get_TutorialStepNames() : std::string());
    // The index of the last name that is sent: "a,b,c" gives 3 - 2 = 1, so a and b go out and
    // index 2 finishes. A single name, or an empty text with its one empty part, gives -1, and
    // index 0 finishes at once.
    lastStepIndex = static_cast<std::int32_t>(steps.size()) - 2;
    const std::vector<std::string> delayTexts =
        SplitTrimmed(global != nullptr ? global->get_TutorialStepDelays() : std::string());
    delays.clear();
    if (delayTexts.size() == 1 && delayTexts.front().empty()) return;  // no delays given
    for (const std::string& text : delayTexts) {
        float delay = 0.0f;
        if (!ContentValueOverrides::ParseFloat(text, delay)) {
            engine::Debug::LogError("Tutorial: the step delay '" + text + "' is not a number; the step waits.");
            // A bad entry still takes its place in the list, since delays are matched to steps by
            // index; leaving it out would shift each later delay to the wrong step.
            delay = 0.0f;
        }
        delays.push_back(delay);
    }
}

void TutorialDirector::StartTutorial() {
    // Comes first because the intro aims its view at aimPoint and the demonstration uses the
    // actors that PlaceActors picks out.
    PlaceActors();
    ChangeState(kIntro);
}

void TutorialDirector::ChangeState(int id) {
    if (machine != nullptr) machine->ChangeState(id);
}

int TutorialDirector::get_CurrentStateId() const { return machine != nullptr ? machine->get_CurrentStateId() : -1; }

bool TutorialDirector::get_ExtraFlag() const { return settings.get() != nullptr && settings->extraFlag; }
bool TutorialDirector::get_ScreenHintFlag() const { return settings.get() == nullptr || settings->screenHintFlag; }
float TutorialDirector::get_MoverSpeed() const { return settings.get() != nullptr ? settings->moverSpeed : 9.0f; }
std::int32_t TutorialDirector::get_CurveKeyIndex() const {
    return settings.get() != nullptr ? settings->curveKeyIndex : 5;
}
float TutorialDirector::get_FlightDuration() const {
    return settings.get() != nullptr ? settings->flightDuration : 10.0f;
}

// --- steps ------------------------------------------------------------------------------

void TutorialDirector::StartSteps() {
    if (settings.get() != nullptr && settings->sendIntroAction)
        (void)VromiActionDispatch::SendAction(kIntroAction, nullptr, {});
    running = true;
    if (!steps.empty()) NextStep();
}

// Every name but the last is sent in turn; reaching the last one ends the tutorial
// instead, so the list's last name closes it and is never shown.
void TutorialDirector::NextStep() {
    if (finished || stepIndex < 0 || stepIndex >= static_cast<std::int32_t>(steps.size())) return;
    if (stepIndex > lastStepIndex) {
        if (stepIndex == lastStepIndex + 1) Finish();
        return;
    }
    const auto index = static_cast<std::size_t>(stepIndex);
    (void)VromiActionDispatch::SendAction(kStepAction, nullptr, std::any(steps[index]));
    // The delay belongs to the step just sent and runs before the next one. Past the end of the
    // list stepTimer keeps its value; when TickSteps made the call that is 0 or less, so the step
    // waits for another call of NextStep.
    if (index < delays.size()) stepTimer = delays[index];
    ++stepIndex;
}

void TutorialDirector::TickSteps(float deltaTime) {
    // 0 or less means no delay is running. A step with a delay of 0 therefore does not pass at
    // once but stays until something else calls NextStep.
    if (stepTimer <= 0.0f) return;
    stepTimer -= deltaTime;
    if (stepTimer <= 0.0f) NextStep();
}

void TutorialDirector::Finish() {
    if (finished) return;
    // Set before the action is sent, so a call to Finish or NextStep made while the action is
    // handled returns at once.
    finished = true;
    (void)VromiActionDispatch::SendAction(kFinishAction, nullptr, {});
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->ResetShooterAim();
    const PlayerShooter* shooter = AppRoot::FindShooter();
    if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr) {
        aim->Reset();
        // The tutorial's mission is entered in place, without the aim's begin: without it the
        // lowered gun would never rise, the aim prompt never pass and the HUD never show.
        aim->Begin();
    }
    if (machine != nullptr) machine->SendEvent(1);
}

void TutorialDirector::Update() {
    if (running) TickSteps(engine::Time::get_deltaTime());
    if (machine != nullptr) machine->Update();
}

// --- actors, guide and views ------------------------------------------------------------

void TutorialDirector::PlaceActors() {
    if (const auto aims = ActorPathPlanner::FindLevelObject(kAimObjectsName, ""); aims && !aims->empty()) {
        aimObject = aims->front();
        aimPoint = aims->front()->get_transform()->get_position();
    }
    const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
    for (const engine::Ref<AnimalActor>& ref : actors) {
        AnimalActor* actor = ref.get();
        if (actor == nullptr) continue;
        const bool kind3 = actor->get_IsDefinitionKind3();
        // The order of the tests matters: an actor with a CurveMover takes the moving role even if
        // it would also match a later case. When several actors fit a role, the last one in the
        // list keeps it.
        if (auto* curveMover = actor->get_gameObject()->GetComponent<CurveMover>()) {
            actorB = actor;
            // Saved before the actor is moved away, as OnIntroTimer puts it back here.
            hiddenActorPosition = actor->get_transform()->get_localPosition();
            actor->get_transform()->set_localPosition({0.0f, kHiddenHeight, 0.0f});
            mover = curveMover;
            curveMover->set_Speed(get_MoverSpeed());
        } else if (aimPoint != engine::Vector3::zero && kind3) {
            // A zero aimPoint counts as not found, so an actor of kind 3 only replaces a point
            // that is already there. With a zero point it takes no role, as the next branch leaves
            // out kind 3.
            aimObject = actor->get_gameObject();
            aimPoint = actor->get_Position();
        } else if (actor->get_Animator() != nullptr && !kind3) {
            actorA = actor;
        }
    }
}

void TutorialDirector::SetHelperVisible(bool visible) {
    if (!visible) {
        if (guide.get() != nullptr) engine::Object::Destroy(guide.get());
        // Cleared right away, so that a later show builds a new guide rather than taking the
        // destroyed one as present.
        guide = nullptr;
        return;
    }
    if (guide.get() != nullptr) return;
    if (engine::GameObject* prefab = ContentLoader::LoadGameObject(kGuidePrefabPath, 0))
        guide = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
}

void TutorialDirector::AimRigAtPoint() {
    if (ShooterRig* rig = ShooterRig::get_Instance()) rig->AimAt(aimPoint, kFlightAimDuration);
}

// The moving target comes back from its hiding place and starts its run.
void TutorialDirector::OnIntroTimer() {
    if (AnimalActor* actor = actorB.get()) {
        actor->get_transform()->set_localPosition(hiddenActorPosition);
        if (actor->HasState(12)) actor->ChangeState(12);
    }
    if (CurveMover* curveMover = mover.get()) curveMover->set_Speed(get_MoverSpeed());
}

void TutorialDirector::OnTargetViewFinished() {
    // If the state has already changed when the view's callback arrives, this check keeps the
    // demonstration from being entered a second time.
    if (get_CurrentStateId() != kIntro) return;
    EnterDemo();
    // Holds until ReturnToRig unlocks it.
    if (ShooterRig* rig = ShooterRig::get_Instance()) rig->set_AimLocked(true);
    if (TargetViewCamera* camera = TargetViewCamera::get_Instance()) camera->ResetState();
}

void TutorialDirector::EnterDemo() {
    // TutorialDemoState::Enter reads these by position and exact pointer type, so the order and
    // the types must match it.
    if (machine != nullptr) machine->ChangeState(kDemo, {actorA.get(), mover.get(), actorB.get()});
}

// Gives the view back to the rig: both other cameras go off before the rig comes on, and the turn
// to aimPoint is asked for once the rig has been switched on.
void TutorialDirector::ReturnToRig() {
    ShooterRig* rig = ShooterRig::get_Instance();
    if (rig != nullptr) rig->set_AimLocked(false);
    SceneViewCamera::SetActive(false);
    TargetViewCamera::SetActive(false);
    ShooterRig::SetActiveIfExists(true);
    SetHelperVisible(false);
    if (rig != nullptr) rig->AimAt(aimPoint, kReturnAimDuration);
    // The steps may have ended the tutorial first: the aim prompt still follows the scene.
    if (finished) {
        if (machine != nullptr) machine->SendEvent(1);
    } else {
        Finish();
    }
}

// --- states -----------------------------------------------------------------------------

void TutorialIntroState::Enter(int, const StateArgs&) {
    TutorialDirector& director = get_Owner();
    director.StartSteps();
    director.SetHelperVisible(true);
    // These fields are set anew on each entry. viewStarted stays false when the scene view, the
    // target view or the rig is missing, and Update then ends the intro by viewTimer.
    timer = TutorialDirector::kIntroRunDelay;
    viewStarted = false;
    viewTimer = TutorialDirector::kTargetViewDuration;
    SceneViewCamera* sceneView = SceneViewCamera::get_Instance();
    TargetViewCamera* targetView = TargetViewCamera::get_Instance();
    ShooterRig* rig = ShooterRig::get_Instance();
    if (sceneView == nullptr || targetView == nullptr || rig == nullptr) return;
    viewStarted = true;
    const engine::Camera* rigCamera = rig->get_Camera();
    const float fieldOfView = rigCamera != nullptr ? rigCamera->get_fieldOfView() : 60.0f;
    SceneViewCamera::ClearTarget();
    SceneViewCamera::SetActive(false);
    TargetViewCamera::SetActive(true);
    ShooterRig::SetActiveIfExists(false);
    engine::Vector3 from = targetView->get_transform()->get_position();
    if (const auto path = ActorPathPlanner::FindLevelObject(TutorialDirector::kPathName, ""); path && !path->empty())
        from = path->front()->get_transform()->get_position();
    // The callback holds a Ref instead of a plain reference, because the director may be destroyed
    // before the view ends; a dead one is then skipped.
    const engine::Ref<TutorialDirector> owner(&director);
    engine::Camera* source = sceneView->get_Camera();
    targetView->Begin(
        source != nullptr ? source : targetView->get_Camera(),
        [owner] {
            if (TutorialDirector* alive = owner.get()) alive->OnTargetViewFinished();
        },
        director.get_AimPoint(), from, fieldOfView, TutorialDirector::kTargetViewDuration);
}

void TutorialIntroState::Update() {
    const float delta = engine::Time::get_deltaTime();
    // Fires once: after the timer has dropped to 0 or below, this test fails for the rest of the
    // intro.
    if (timer > 0.0f) {
        timer -= delta;
        if (timer <= 0.0f) get_Owner().OnIntroTimer();
    }
    if (viewStarted) return;
    // No view to watch: the intro ends when the view would have, and the demonstration follows.
    viewTimer -= delta;
    if (viewTimer > 0.0f) return;
    viewStarted = true;
    get_Owner().OnTargetViewFinished();  // replaces this state: nothing after it
}

void TutorialIntroState::FlyBack(TutorialDirector& director) {
    ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return;
    engine::Transform* transform = rig->get_transform();
    const engine::Ref<TutorialDirector> owner(&director);
    // The path is a single point, the rig's own position, so the rig stays where it is while it
    // turns to the aim point; FlyAlongPath follows from the callback.
    rig->MoveAlongPath(
        kFlyBackDuration, {transform->get_position()}, TrackedPosition(director.get_AimPoint()),
        [owner] {
            if (TutorialDirector* alive = owner.get()) FlyAlongPath(*alive);
        },
        false, engine::Vector3::zero, transform->get_rotation());
    rig->SetMoveFlag(true);
}

void TutorialIntroState::FlyAlongPath(TutorialDirector& director) {
    ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return;
    std::vector<engine::Vector3> positions;
    if (const auto path = ActorPathPlanner::FindLevelObject(TutorialDirector::kPathName, ""))
        for (const engine::GameObject* point : *path) positions.push_back(point->get_transform()->get_position());
    if (positions.empty()) {
        director.AimRigAtPoint();
        return;
    }
    const engine::Ref<TutorialDirector> owner(&director);
    rig->MoveAlongPath(
        director.get_FlightDuration(), positions, TrackedPosition(director.get_AimPoint()),
        [owner] {
            if (TutorialDirector* alive = owner.get()) alive->AimRigAtPoint();
        },
        false, engine::Vector3::zero, rig->get_transform()->get_rotation());
}

void TutorialDemoState::Enter(int, const StateArgs& args) {
    // With another count the references stay as they are; a null mover makes UpdateMover go
    // straight to ReturnToRig.
    if (args.size() != 3) return;
    actorA = ArgumentOf<AnimalActor>(args[0]);
    mover = ArgumentOf<CurveMover>(args[1]);
    actorB = ArgumentOf<AnimalActor>(args[2]);
}

void TutorialDemoState::OnEvent(int eventId, const StateArgs&) {
    // Only noted here, since the event may come in the middle of the scene; UpdateAimPrompt acts
    // on it during Update.
    if (eventId == 1) aimRequested = true;
}

void TutorialDemoState::Update() {
    UpdateMover();
    UpdateAnswer();
    UpdateAimPrompt();
}

// Walks the scene through flags, best read from the bottom up: the target runs to its key, reached
// waits for it to stop, triggered starts actorA's state and fires actorB's trigger, waitingB waits
// until actorB has passed through kAnimatorStateB, and then the target resumes and waitingA hands
// over to UpdateAnswer. A call passes at most one stage.
void TutorialDemoState::UpdateMover() {
    CurveMover* curveMover = mover.get();
    if (curveMover == nullptr) {
        // Without a moving target there is no scene to play: straight back to the rig.
        if (!triggered) {
            triggered = true;
            (void)VromiActionDispatch::SendAction(TutorialDirector::kDemoDoneAction, nullptr, {});
            get_Owner().ReturnToRig();
        }
        return;
    }
    if (triggered) {
        if (!waitingB) return;
        const bool inB = IsInAnimatorState(actorB.get(), TutorialDirector::kAnimatorStateB);
        if (!seenB) {
            // The trigger need not take effect in the same frame, so the state must first be seen
            // entered; testing only for "not in the state" would end the wait before it began.
            seenB = inB;
            if (!HasAnimatorState(actorB.get(), TutorialDirector::kAnimatorStateB)) seenB = true;  // nothing to wait for
            return;
        }
        if (inB) return;
        waitingB = false;
        curveMover->Resume();
        FireTrigger(actorA.get(), TutorialDirector::kTriggerA);
        waitingA = true;
        return;
    }
    if (reached) {
        if (curveMover->get_IsMoving()) return;
        triggered = true;
        if (AnimalActor* first = actorA.get(); HasAnimatorState(first, TutorialDirector::kAnimatorStateA)) {
            if (AnimatorParams* params = first->get_AnimParams()) params->PlayByName(TutorialDirector::kAnimatorStateA);
        }
        FireTrigger(actorB.get(), TutorialDirector::kTriggerB);
        waitingB = true;
        return;
    }
    const Vector3Curve& curve = curveMover->get_Curve();
    // The setting counts keys from 1: the fallback 5 means key 4, which needs a curve of at least
    // 5 keys.
    const int key = get_Owner().get_CurveKeyIndex() - 1;
    if (key < 0 || curve.get_KeyCount() <= key) {
        // No such key on the path: the scene plays where the target comes to rest.
        reached = !curveMover->get_IsMoving();
        return;
    }
    // Key times are compared with the distance covered, so the curve's keys are placed by
    // distance, not by seconds.
    if (curveMover->get_Distance() >= curve.GetKeyTime(key)) {
        curveMover->RequestStop();
        reached = true;
    }
}

void TutorialDemoState::UpdateAnswer() {
    if (!waitingA) return;
    AnimalActor* first = actorA.get();
    const bool inC = IsInAnimatorState(first, TutorialDirector::kAnimatorStateC);
    // The same two-step wait as for actorB: first kAnimatorStateC must be seen, then left. An
    // actor without that state skips the first half and goes on at once.
    if (!seenA && HasAnimatorState(first, TutorialDirector::kAnimatorStateC)) {
        seenA = inC;
        return;
    }
    if (inC) return;
    waitingA = false;
    (void)VromiActionDispatch::SendAction(TutorialDirector::kDemoDoneAction, nullptr, {});
    get_Owner().ReturnToRig();
}

void TutorialDemoState::UpdateAimPrompt() {
    if (!aimRequested || aimDone) return;
    const bool aiming = IsPlayerAimingWeapon();
    // The weapon must be aimed and then released: the first half hides the guide, and the overlay
    // comes when the weapon is no longer aimed.
    if (!playerAimed) {
        if (aiming) {
            playerAimed = true;
            get_Owner().SetHelperVisible(false);
        }
        return;
    }
    if (aiming) return;
    aimRequested = false;
    // Finish and ReturnToRig can both send event 1; this keeps a late second one from running the
    // prompt again.
    aimDone = true;
    MissionHudController::MissionOverlayToggle(true);
}

}  // namespace game

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MachineState.h"
#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class CurveMover;
class PlayerProfile;
class TutorialSettings;

// Plays a new player's first mission as a tutorial: an intro through the target
// view while a moving target runs, a short scene between two animals, the return
// to the rig and a prompt to aim. Beside the states it sends one UI action per
// step name of the global settings, each followed by its delay; the list's last
// name ends the steps and is not sent. Created by the
// start-up on a persistent object when the tutorial is pending; main thread only.
class TutorialDirector : public MonoSingleton<TutorialDirector> {
public:
    enum StateId : int { kIdle = 0, kIntro = 1, kDemo = 2 };
    // UI actions; a step's action carries its name as data.
    static constexpr const char* kIntroAction = "TutorialIntro";
    static constexpr const char* kStepAction = "TutorialStep";
    static constexpr const char* kFinishAction = "TutorialFinish";
    static constexpr const char* kDemoDoneAction = "TutorialDemoDone";
    // Level objects: the aim objects and the path points.
    static constexpr const char* kAimObjectsName = "TutorialAim";
    static constexpr const char* kPathName = "TutorialPath";
    static constexpr const char* kGuidePrefabPath = "UI/Tutorial/Guide";
    static constexpr const char* kObjectName = "TutorialDirector";
    // The demonstration: actor A shows state A while actor B plays state B
    // (fired by trigger B); then actor A answers with state C (trigger A).
    static constexpr const char* kAnimatorStateA = "TutorialWatch";
    static constexpr const char* kAnimatorStateB = "TutorialCall";
    static constexpr const char* kAnimatorStateC = "TutorialAnswer";
    static constexpr const char* kTriggerA = "TutorialAnswer";
    static constexpr const char* kTriggerB = "TutorialCall";
    static constexpr float kHiddenHeight = -1000.0f;
    static constexpr float kTargetViewDuration = 4.0f;
    static constexpr float kIntroRunDelay = 1.0f;

    TutorialDirector();
    ~TutorialDirector() override;

    // True when the profile does not hold the tutorial id of the global
    // settings; false without a profile, settings or tutorial id.
    [[nodiscard]] static bool IsTutorialPending();
    // The same for this profile (the application root's, else the current one, above).
    [[nodiscard]] static bool IsTutorialPending(const PlayerProfile* profile);
    // The start-up's rule: the root carries enabled settings and the tutorial is
    // pending. Creates the director on a new persistent object and returns it.
    static TutorialDirector* CreateIfPending(engine::GameObject* root);

    void Init(TutorialSettings* settings);
    void StartTutorial();
    void ChangeState(int id);
    [[nodiscard]] int get_CurrentStateId() const;
    [[nodiscard]] StateMachine<TutorialDirector>* get_Machine() const { return machine.get(); }

    // settings, with their defaults when none were given
    [[nodiscard]] bool get_ExtraFlag() const;
    [[nodiscard]] bool get_ScreenHintFlag() const;
    [[nodiscard]] float get_MoverSpeed() const;
    [[nodiscard]] std::int32_t get_CurveKeyIndex() const;
    [[nodiscard]] float get_FlightDuration() const;

    [[nodiscard]] const engine::Vector3& get_AimPoint() const { return aimPoint; }
    [[nodiscard]] engine::GameObject* get_AimObject() const { return aimObject.get(); }
    [[nodiscard]] AnimalActor* get_ActorA() const { return actorA.get(); }
    [[nodiscard]] AnimalActor* get_ActorB() const { return actorB.get(); }
    [[nodiscard]] CurveMover* get_Mover() const { return mover.get(); }
    [[nodiscard]] engine::GameObject* get_Guide() const { return guide.get(); }

    // steps
    [[nodiscard]] const std::vector<std::string>& get_Steps() const { return steps; }
    [[nodiscard]] const std::vector<float>& get_Delays() const { return delays; }
    [[nodiscard]] std::int32_t get_StepIndex() const { return stepIndex; }
    [[nodiscard]] bool get_Running() const { return running; }
    [[nodiscard]] bool get_Finished() const { return finished; }
    void StartSteps();
    void NextStep();
    void TickSteps(float deltaTime);
    // Ends the tutorial once: the finish action, the shooter's aim reset, the aim
    // controller back to its first state and armed to raise the gun, and the aim prompt to
    // the machine.
    void Finish();

    void PlaceActors();
    void SetHelperVisible(bool visible);
    void AimRigAtPoint();
    void OnIntroTimer();
    void OnTargetViewFinished();
    void EnterDemo();
    void ReturnToRig();

    void Update() override;

private:
    static const bool registered;

    std::unique_ptr<StateMachine<TutorialDirector>> machine;
    engine::Ref<AnimalActor> actorB;
    engine::Ref<CurveMover> mover;
    engine::Vector3 aimPoint;
    engine::Ref<engine::GameObject> aimObject;
    engine::Ref<AnimalActor> actorA;
    std::vector<std::string> steps;
    std::vector<float> delays;
    std::int32_t stepIndex = 0;
    float stepTimer = 0.0f;
    bool running = false;
    std::int32_t lastStepIndex = -2;
    engine::Ref<TutorialSettings> settings;
    engine::Ref<engine::GameObject> guide;
    // where the moving target stood before it was hidden
    engine::Vector3 hiddenActorPosition;
    bool finished = false;
};

class TutorialIdleState : public MachineState<TutorialDirector> {};

class TutorialIntroState : public MachineState<TutorialDirector> {
public:
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    [[nodiscard]] float get_Timer() const { return timer; }

    // The rig's two flights, for a later step: a turn in place toward the aim point
    // over 1 s, then FlyAlongPath through the tutorial path over the flight
    // duration while looking at the aim point, ending aimed at it. Nothing without a rig.
    static void FlyBack(TutorialDirector& director);
    static void FlyAlongPath(TutorialDirector& director);

private:
    float timer = 0.0f;
    // False while a scene view, target view or rig is missing: the intro then
    // ends when the view would have, instead of waiting for it for good.
    bool viewStarted = false;
    float viewTimer = 0.0f;
};

class TutorialDemoState : public MachineState<TutorialDirector> {
public:
    void Enter(int previousStateId, const StateArgs& args) override;
    void OnEvent(int eventId, const StateArgs& args) override;
    void Update() override;
    [[nodiscard]] bool get_AimRequested() const { return aimRequested; }
    [[nodiscard]] bool get_AimDone() const { return aimDone; }
    [[nodiscard]] bool get_PlayerAimed() const { return playerAimed; }
    [[nodiscard]] bool get_Reached() const { return reached; }
    [[nodiscard]] bool get_Triggered() const { return triggered; }

private:
    void UpdateMover();
    void UpdateAnswer();
    void UpdateAimPrompt();

    engine::Ref<AnimalActor> actorA;
    engine::Ref<AnimalActor> actorB;
    engine::Ref<CurveMover> mover;
    bool reached = false;
    bool triggered = false;
    bool waitingB = false;
    bool seenB = false;
    bool waitingA = false;
    bool seenA = false;
    bool aimRequested = false;
    bool aimDone = false;
    bool playerAimed = false;
};

}  // namespace game

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/StepTimer.h"
#include "engine/Coroutine.h"

namespace game {

class AppRoot;

// The boot coroutine of the application root: 32 named steps from the first
// frame to the first level. Each step is marked on the root's step timer before
// it runs, numbered after the awake step's marks. The sequence waits for the content loader, checks the start-up
// requirements and the remote content, loads the game data, creates or loads
// the player profile, prepares the mission session and the weapons, starts the
// services and loads the first level, whose completion
// (AppRoot::OnBootLevelLoaded) switches the root to the menu.
//
// Three conditions stop it for good with a blocking alert (too little free
// disk, a halted server, content that cannot be restored); a required object
// that is missing, game data without a table the game needs, or a step that
// throws, fails it: the step is named in an error, the spinners hide and the
// quit alert shows. Main thread only.
class BootSequence {
public:
    enum class Outcome : std::int32_t {
        Running = 0,
        Finished = 1,  // step 32 ran; the first level may still be loading
        Stopped = 2,   // a blocking alert waits for ever
        Failed = 3,    // a step failed or lacked a required object
    };

    static constexpr int kStepCount = 32;
    // The step names, step 1 first. Steps 14 and 28 do no work: their marks only
    // time what the step before them did.
    static constexpr std::array<const char*, kStepCount> kStepNames = {
        "player action listeners",
        "device quality",
        "download cache clean-up",
        "language file",
        "content loader",
        "start-up requirements",
        "remote content check",
        "content downloads",
        "ui framework",
        "game data",
        "player profile",
        "mission session",
        "current mission",
        "checkpoint: mission chosen",
        "content catalogue clean-up",
        "location progress",
        "game centre sign-in",
        "start-up objects",
        "weapon data",
        "notifications and menu music",
        "view camera",
        "profile refresh",
        "offer wall",
        "equipped weapon report",
        "first-run check",
        "first level load",
        "store start-up",
        "checkpoint: store started",
        "frame delta and menu layout",
        "start-up data files",
        "sound themes",
        "boot done"};
    // The level timer's one step, marked when the first level has loaded; it is
    // numbered after the root timer's steps.
    static constexpr const char* kLevelLoadedStep = "first level loaded";
    // The built-in resource instantiated under the root at step 18, and its copy's name.
    static constexpr const char* kRootPrefabPath = "AppRootPrefab";
    static constexpr const char* kRootPrefabCopyName = "AppRootContent";
    // The persistent object of the first-run view's controller (step 25).
    static constexpr const char* kFirstRunObjectName = "FirstRunController";
    // The device language whose language file the boot waits for.
    static constexpr const char* kLanguageFileCode = "ja";
    static constexpr float kMaximumDeltaTime = 0.1f;

    // Coroutine factories the remote content check runs on the device service;
    // replaceable for tests. The check first, the retry when the check left no result.
    using RoutineFactory = std::function<engine::IEnumerator()>;

    explicit BootSequence(AppRoot& root);
    ~BootSequence();
    BootSequence(const BootSequence&) = delete;
    BootSequence& operator=(const BootSequence&) = delete;

    // The coroutine body; the root starts it once.
    engine::IEnumerator Run();

    [[nodiscard]] Outcome get_Outcome() const { return outcome; }
    // The step that stopped or failed the sequence (1..32), 0 while none did.
    [[nodiscard]] int get_StopStep() const { return stopStep; }
    // That step as the start-up's log numbers and names it ("step 21 'start-up
    // objects'": the awake step's marks come first); empty while none did.
    [[nodiscard]] const std::string& get_StopStepText() const { return stopStepText; }
    // Why the sequence stopped or failed; empty while it did not.
    [[nodiscard]] const std::string& get_StopReason() const { return stopReason; }
    // The step that runs or ran last (1..32), 0 before the first.
    [[nodiscard]] int get_CurrentStep() const { return currentStep; }
    // Created at step 26; null before.
    [[nodiscard]] StepTimer* get_LevelTimer() const { return levelTimer.get(); }

    // The remote content check's coroutines (default: the asset-cache-list
    // service's probe and its base-content update).
    void set_RemoteCheck(RoutineFactory value) { remoteCheck = std::move(value); }
    void set_RemoteRetry(RoutineFactory value) { remoteRetry = std::move(value); }
    [[nodiscard]] engine::IEnumerator StartRemoteCheck() const;
    [[nodiscard]] engine::IEnumerator StartRemoteRetry() const;

    // Records a stop for ever (an alert waits) at the current step.
    void Stop(const std::string& reason);
    // The first level did not load: fails the sequence as a failed step does,
    // named for the level timer's step.
    void FailLevelLoad(const std::string& reason);

private:
    void Mark(int step);
    // Runs the step's synchronous work; a throw fails the sequence at that step.
    bool RunStep(int step, const std::function<void()>& work);
    void Fail(const std::string& reason);
    // Records the outcome at the current step; the step and reason as text.
    std::string End(Outcome how, const std::string& reason);

    // steps
    // Every player action reaches the tiered goals (and through them the achievements); the menu
    // layout refreshes after player actions of kinds 3, 2 and 7.
    static void RegisterActionListeners();
    // The menu layout manager (made on the root when the scene has none) starts its loop.
    void StartMenuLayout();
    [[nodiscard]] bool LoadRequirements();
    [[nodiscard]] bool HasFreeDisk() const;
    void CreateProfile();
    void SetUpStartupObjects();
    void SetUpWeapons();
    void ClearNotifications();
    void FindViewCamera();
    void StartFirstRun();
    void LoadFirstLevel();
    void StartStore();

    AppRoot& root;
    Outcome outcome = Outcome::Running;
    int currentStep = 0;
    int stopStep = 0;
    std::string stopStepText;
    std::string stopReason;
    // Set by the requirements file's load callback; shared with it, since the
    // holder outlives the sequence.
    std::shared_ptr<bool> requirementsLoaded = std::make_shared<bool>(false);
    int loaderHandler = 0;
    std::unique_ptr<StepTimer> levelTimer;
    RoutineFactory remoteCheck;
    RoutineFactory remoteRetry;
};

}  // namespace game

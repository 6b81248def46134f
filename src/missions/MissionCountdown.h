#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class DebugOptionBool;
class PlayerShooter;
class TSoundThemeEventClip;

// A mission scene's time limit and closing sequence. Start plays a lead-in
// (a short delay, then two seconds of game time with the HUD's tracked object
// hidden), then counts the time down while the shooter rig is free, beeping as
// each whole second from six down to one passes, and sets TimeUp at zero. A
// second lead-in (mode 1) interrupts the first and continues the same
// countdown. Finish plays the closing sequence: it blocks the shooter, waits,
// shows a closing object and ends two seconds after that object deactivates.
// States: 0 idle, 1-4 first start, delay, lead-in, countdown; 5-8 the same for
// the second lead-in; 9-11 closing; 12 done (final).
class MissionCountdown : public MonoSingleton<MissionCountdown> {
public:
    static constexpr std::int32_t kStateIdle = 0;
    static constexpr std::int32_t kStateStarting = 1;
    static constexpr std::int32_t kStateFirstDelay = 2;
    static constexpr std::int32_t kStateFirstLeadIn = 3;
    static constexpr std::int32_t kStateFirstCountdown = 4;
    static constexpr std::int32_t kStateSecondStart = 5;
    static constexpr std::int32_t kStateSecondDelay = 6;
    static constexpr std::int32_t kStateSecondLeadIn = 7;
    static constexpr std::int32_t kStateSecondCountdown = 8;
    static constexpr std::int32_t kStateClosing = 9;
    static constexpr std::int32_t kStateClosingDelay = 10;
    static constexpr std::int32_t kStateClosingObject = 11;
    static constexpr std::int32_t kStateDone = 12;

    static constexpr float kLeadInHoldSeconds = 2.0f;
    static constexpr float kClosingDelaySeconds = 1.5f;
    static constexpr float kClosingObjectSeconds = 2.0f;
    static constexpr int kFirstBeepSecond = 5;

    // fixed texts
    static constexpr const char* kStartCue = "mission_countdown_start";
    static constexpr const char* kSecondStartCue = "mission_countdown_second_start";
    static constexpr const char* kFiveSecondCue = "mission_countdown_five";
    static constexpr const char* kClosingCue = "mission_countdown_closing";
    // The beep is an event of its own theme, played on the shooter's sound player.
    static constexpr const char* kBeepEvent = "CountdownBeep";
    static constexpr const char* kBeepThemeFolder = "Sounds";
    static constexpr const char* kBeepThemeName = "Countdown";
    static constexpr const char* kLeadInTable = "UI";
    static constexpr const char* kLeadInKey = "countdown_second_lead_in";
    static constexpr const char* kClosingPrefabPath = "UI/MissionClosing";
    static constexpr const char* kSwitchName = "Mission countdown runs";
    static constexpr const char* kSwitchUnit = "on";

    MissionCountdown() = default;

    // Seconds <= 0 (or not a number) ends it. The first start from idle takes
    // the times. Mode 1 starts the second lead-in from state 4 or earlier; mode
    // 0 starts the first only from idle. A start that moves the state queues
    // its cue and answers true.
    using engine::MonoBehaviour::Start;
    bool Start(std::int32_t mode, float seconds);
    // States 0 to 8 go to the closing sequence; later ones stay.
    void Finish();
    // Idle ends at once; otherwise the time left becomes 0.
    void ExpireNow();
    void Stop() { state = kStateDone; }

    [[nodiscard]] bool get_IsRunning() const { return state > kStateIdle; }
    [[nodiscard]] bool get_IsClosing() const { return state >= kStateClosing && state <= kStateClosingObject; }
    [[nodiscard]] bool get_IsDone() const { return state == kStateDone; }
    [[nodiscard]] bool get_IsStarting() const { return state == kStateStarting; }
    [[nodiscard]] bool get_IsCountingDown() const {
        return state == kStateFirstCountdown || state == kStateSecondCountdown;
    }
    [[nodiscard]] bool get_IsFirstLeadInHolding() const;
    [[nodiscard]] bool get_IsSecondLeadInHolding() const;

    [[nodiscard]] std::int32_t get_State() const { return state; }
    void set_State(std::int32_t value) { state = value; }
    [[nodiscard]] bool get_TimeUp() const { return timeUp; }
    void set_TimeUp(bool value) { timeUp = value; }
    [[nodiscard]] float get_Duration() const { return duration; }
    void set_Duration(float value) { duration = value; }
    [[nodiscard]] float get_Remaining() const { return remaining; }
    [[nodiscard]] float get_TimeLeft() const { return remaining; }
    void set_Remaining(float value) { remaining = value; }
    [[nodiscard]] float get_HoldTime() const { return holdTime; }
    [[nodiscard]] const std::string& get_LeadInText() const { return leadInText; }
    void set_LeadInText(std::string value) { leadInText = std::move(value); }
    [[nodiscard]] bool get_SecondIndicator() const { return secondIndicator; }
    void set_SecondIndicator(bool value) { secondIndicator = value; }
    [[nodiscard]] bool get_MainIndicator() const { return mainIndicator; }
    void set_MainIndicator(bool value) { mainIndicator = value; }
    [[nodiscard]] engine::GameObject* get_ClosingObject() const { return closingObject.get(); }
    void set_ClosingPrefab(engine::GameObject* prefab) { closingPrefab = prefab; }
    // Whole seconds from six down to one crossed so far: the beeps due. Each
    // sounds only while the application root has a player shooter.
    [[nodiscard]] int get_BeepCount() const { return beepCount; }
    // The last beep played, stopped when the component goes.
    [[nodiscard]] const std::shared_ptr<TSoundThemeEventClip>& get_BeepSound() const { return beepSound; }
    [[nodiscard]] bool get_FiveSecondCuePlayed() const { return fiveSecondCuePlayed; }

    // While off, the time left does not decrease.
    [[nodiscard]] static DebugOptionBool& get_CountdownSwitch();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static const bool registered;

    static void QueueCue(const char* cue);
    [[nodiscard]] static bool IsRigFree();
    void StepLeadIn(bool& indicator, std::int32_t next);
    void BlockShooter(PlayerShooter* shooter);
    void Beep(PlayerShooter* shooter);
    static void ClearAimFlags(PlayerShooter* shooter);

    float leadInDelay = 0.6f;
    std::int32_t state = kStateIdle;
    float holdTime = 0.0f;
    float remaining = 0.0f;
    float previousRemaining = 0.0f;
    bool fiveSecondCuePlayed = false;
    int beepCount = 0;
    std::shared_ptr<TSoundThemeEventClip> beepSound;
    engine::Ref<engine::GameObject> closingPrefab;
    engine::Ref<engine::GameObject> closingObject;
    float closingObjectTime = 0.0f;
    float closingDelay = 0.0f;
    float delayTimer = 0.0f;
    bool timeUp = false;
    float duration = 0.0f;
    std::string leadInText;
    bool secondIndicator = false;
    bool mainIndicator = false;
    engine::Ref<PlayerShooter> blockedShooter;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <string>

#include "actors/ActorSwitch.h"
#include "engine/Ref.h"

namespace game {

// A range target in cover: it comes up, stays up a random time, goes down,
// waits a random time and comes up again; it cannot be hit while down. The
// scene's activation director hands the pop-ups their turns. The timing comes
// from the actor's health record.
class PopUpActor : public ActorSwitch {
public:
    static constexpr const char* kUpState = "Up";
    static constexpr const char* kDownState = "Down";
    static constexpr const char* kHeadDeathState = "DeathHead";  // a kill of code 2
    static constexpr const char* kDeathState = "Death";
    static constexpr float kFade = 0.1f;
    // 0 down, 1 up, 2 moving between them.
    static constexpr int kDown = 0;
    static constexpr int kUp = 1;
    static constexpr int kMoving = 2;

    void SwitchOn(float delay) override;
    void SetUpDelay(float delay);
    bool HandleEvent(int eventId, const StateArgs& args) override;
    void GoUp();
    void GoDown();
    void OnKilled();
    void ScheduleNext();
    void PlayState(int towards, const std::string& stateName, float fade);

    void Start() override;
    void Update() override;

    [[nodiscard]] int get_Phase() const { return phase; }
    [[nodiscard]] int get_Direction() const { return direction; }
    [[nodiscard]] float get_UpDelay() const { return upDelay; }
    [[nodiscard]] float get_PendingUpTime() const { return pendingUpTime; }
    [[nodiscard]] const Countdown& get_Timer() const { return timer; }
    [[nodiscard]] bool get_RestoreOnUp() const { return restoreOnUp; }

private:
    static const bool registered;

    Countdown timer;
    float upDelay = 0.0f;
    float pendingUpTime = 0.0f;
    bool restoreOnUp = false;
    int phase = kDown;
    int direction = 0;
};

}  // namespace game

#pragma once

#include <string>

#include "actors/ActorSwitch.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// A range target on a rail: it places its rail prop, comes up, slides back and
// forth between the prop's two end markers with random pauses, may go down
// after a pause near an end, and takes turns through the scene's activation
// director. It cannot be hit while down. The timing comes from the actor's health record.
class SlidingPopUpActor : public ActorSwitch {
public:
    static constexpr const char* kRailStartName = "RailStart";
    static constexpr const char* kRailEndName = "RailEnd";
    static constexpr const char* kUpState = "Up";
    static constexpr const char* kDownState = "Down";
    static constexpr const char* kHeadDeathState = "DeathHead";
    static constexpr const char* kDeathState = "Death";
    static constexpr float kFade = 0.1f;
    // Seconds of sliding from an end within which the actor counts as near it.
    static constexpr float kNearEndTime = 0.2f;
    static constexpr float kStopCheckInterval = 1.0f;
    static constexpr int kDown = 0;
    static constexpr int kUp = 1;
    static constexpr int kMoving = 2;

    void SwitchOn(float delay) override;
    bool HandleEvent(int eventId, const StateArgs& args) override;
    void GoUp();
    void GoDown();
    void OnKilled();
    void ScheduleNext();
    void PlayState(int towards, const std::string& stateName, float fade);
    void StartSliding();
    void StopSliding();
    [[nodiscard]] bool get_NearRailStart() const { return railPosition / slideRate <= kNearEndTime; }
    [[nodiscard]] bool get_NearRailEnd() const { return (1.0f - railPosition) / slideRate <= kNearEndTime; }
    [[nodiscard]] bool get_NearRailEdge() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] engine::GameObject* get_Prop() const { return prop.get(); }
    [[nodiscard]] const engine::Vector3& get_RailStart() const { return railStart; }
    [[nodiscard]] const engine::Vector3& get_RailEnd() const { return railEnd; }
    [[nodiscard]] float get_RailLength() const { return railLength; }
    [[nodiscard]] float get_RailPosition() const { return railPosition; }
    void set_RailPosition(float value) { railPosition = value; }
    [[nodiscard]] float get_SlideRate() const { return slideRate; }
    [[nodiscard]] float get_SlideDirection() const { return slideDirection; }
    void set_SlideDirection(float value) { slideDirection = value; }
    [[nodiscard]] const Countdown& get_Timer() const { return timer; }
    [[nodiscard]] float get_SlideDelay() const { return slideDelay; }
    [[nodiscard]] bool get_Sliding() const { return sliding == 1; }
    [[nodiscard]] int get_Phase() const { return phase; }
    [[nodiscard]] int get_Direction() const { return direction; }

private:
    static const bool registered;
    // The rail's ends from the prop's markers; false (logged) when one is missing or both meet.
    bool ReadRail();

    engine::Ref<engine::GameObject> prop;
    engine::Vector3 railStart;
    engine::Vector3 railEnd;
    float railLength = 0.0f;
    float railPosition = 0.0f;
    float slideRate = 1.0f;
    float slideDirection = 1.0f;
    Countdown timer;
    float slideDelay = 0.0f;
    int sliding = 0;
    int phase = kDown;
    int direction = 0;
};

}  // namespace game

#pragma once

#include <array>
#include <cstdint>

#include "core/MonoSingleton.h"

namespace game {

// The closing stretch of a mission scene: once started it runs for a duration
// and then reports its stage as over. Stages: 0 idle, 1 and 5 running, 9 to 11
// finishing, 12 over. The mission session starts it and moves its stage.
class MissionWrapUpController : public MonoSingleton<MissionWrapUpController> {
public:
    static constexpr std::int32_t kStageIdle = 0;
    static constexpr std::int32_t kStageRunning = 1;
    static constexpr std::int32_t kStageCountdown = 5;
    static constexpr std::int32_t kStageFinishing = 9;
    static constexpr std::int32_t kStageOver = 12;
    static constexpr const char* kWrapUpSoundName = "mission_wrap_up";

    MissionWrapUpController() = default;

    // A duration of 0 or less ends it at once; otherwise an idle controller
    // takes the duration; kind 1 moves a stage of 4 or less to 5, kind 0 moves
    // stage 0 to 1. Only the start that sets it going queues the wrap-up sound
    // (through the application root's queue) and answers true.
    bool StartWrapUp(float duration, std::int32_t kind);
    [[nodiscard]] std::int32_t get_Stage() const { return stage; }
    void set_Stage(std::int32_t value) { stage = value; }
    [[nodiscard]] bool get_FlawlessHint() const { return flawlessHint; }
    void set_FlawlessHint(bool value) { flawlessHint = value; }
    [[nodiscard]] float get_TimeLeft() const { return timers[0]; }

    // A running wrap-up counts down; at 0 it is over. The finishing stages
    // advance one a frame to over.
    void Update() override;

private:
    static const bool registered;
    std::int32_t stage = kStageIdle;
    std::array<float, 3> timers{};
    bool flawlessHint = false;
    bool soundQueued = false;
};

}  // namespace game

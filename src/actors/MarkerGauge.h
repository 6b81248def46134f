#pragma once

#include <cstdint>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiWidget;

// The persistent object that runs the shared burst queue of the marker gauges,
// so the queue outlives the scene of the gauges that joined it.
class MarkerBurstHost : public PersistentMonoSingleton<MarkerBurstHost> {
    static const bool registered;
};

// The gauge on a prop marker's visual: a row of stages shown filled or empty
// for a fill level, a tint and a fading widget, and a burst of particle effects
// when the marker appears. The bursts of gauges that appear together are
// spread out: each joins one shared queue, served one gauge per interval.
class MarkerGauge : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultBurstInterval = 0.5f;

    void Start() override;

    [[nodiscard]] bool get_BurstOnStart() const { return burstOnStart; }
    void set_BurstOnStart(bool value) { burstOnStart = value; }
    [[nodiscard]] std::int32_t get_FilledStages() const { return filledStages; }

    // Plays the first active particle system of each burst effect with its children.
    void PlayBursts();
    [[nodiscard]] int get_BurstsPlayed() const { return burstsPlayed; }
    // The first n stages filled, the rest empty: n = min(count, trunc(f x count) + 1)
    // for f = the fraction clamped to 0..1 above 0, else none.
    void SetFill(float fraction);
    void ApplyTint();
    void SetFadeTargetVisible(bool visible);
    void HideFadeTarget() { SetFadeTargetVisible(false); }
    void SetFadeAlpha(float alpha);

    // The gauges waiting for their burst, and whether the queue runs.
    [[nodiscard]] static const std::vector<engine::Ref<MarkerGauge>>& get_BurstQueue() { return burstQueue; }
    [[nodiscard]] static bool get_QueueRunning() { return queueRunning; }
    // Forgets the queue (the engine drops its coroutine with the host).
    static void ResetQueue();

    std::vector<engine::Ref<engine::GameObject>> fillStages;
    // Parallel to fillStages; a missing entry is skipped.
    std::vector<engine::Ref<engine::GameObject>> emptyStages;
    std::vector<engine::Ref<engine::GameObject>> burstEffects;
    engine::Ref<VromiWidget> tintTarget;
    engine::Ref<VromiWidget> fadeTarget;
    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t filledStages = 0;
    bool burstOnStart = false;

private:
    static const bool registered;
    static engine::IEnumerator BurstQueueRoutine();

    static inline std::vector<engine::Ref<MarkerGauge>> burstQueue;
    static inline bool queueRunning = false;
    int burstsPlayed = 0;
};

}  // namespace game

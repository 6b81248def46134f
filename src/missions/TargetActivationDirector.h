#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "gamedata/MissionRecordParts.h"

namespace game {

class AnimalActor;
class GameEventListener;
class MissionDefinition;
struct HitValue;

// A delay that reads as 0 until set; never negative.
class ClampedValue {
public:
    void Set(float v) { value = v < 0.0f ? 0.0f : v; }
    [[nodiscard]] float Get() const { return value < 0.0f ? 0.0f : value; }
    [[nodiscard]] bool IsZero() const { return value == 0.0f; }

private:
    float value = -1.0f;
};

// The scene singleton of mission scenes that lets waiting targets act a few at
// a time, and keeps the player's hit streak: consecutive shots that hit at
// least one target, the mission's best streak and the hit count.
class TargetActivationDirector : public MonoSingleton<TargetActivationDirector> {
public:
    // How many targets act at once and how many before the first release.
    using Settings = ActivationSettingsRecord;
    static constexpr float kFirstReleaseDelay = 2.5f;
    // A flier released first starts sooner.
    static constexpr float kFirstFlierReleaseDelay = 0.4f;
    static constexpr float kStartDelay = 1.0f;
    // the opening view: the rig flies to a point behind and above the first
    // target, holds there and flies back
    static constexpr float kViewDistance = 6.0f;
    static constexpr float kViewHeight = 2.5f;
    static constexpr float kLookHeight = 1.0f;
    static constexpr float kFlightSeconds = 2.5f;
    static constexpr float kHoldSeconds = 3.5f;  // from the start of the flight
    static constexpr float kFlierFlightSeconds = 1.5f;
    static constexpr float kFlierHoldSeconds = 2.0f;
    static constexpr float kReturnSeconds = 4.0f;
    static constexpr float kReturnEasing = 0.9f;

    TargetActivationDirector() = default;

    // Settings the mission scene gives before the start; without them (or with
    // both counts 0) the director disables itself at the start.
    void set_Settings(const Settings& value) { settings = value; hasSettings = true; }
    [[nodiscard]] bool get_HasSettings() const { return hasSettings; }
    // Set once the opening view is handed back to the player: up targets then
    // count their time up.
    [[nodiscard]] bool get_IntroActive() const { return introActive; }
    void set_IntroActive(bool value) { introActive = value; }
    // The opening view: 0 waiting for the first target and the shooter, 1 at
    // the target, 2 flying back, 3 over.
    [[nodiscard]] int get_IntroPhase() const { return phase; }

    // Set in the scene: released targets show their indicator, unregistered ones hide it.
    [[nodiscard]] bool get_MarkTargets() const { return markTargets; }
    void set_MarkTargets(bool value) { markTargets = value; }

    // targets
    void Register(AnimalActor* target);
    void Unregister(AnimalActor* target);
    void Release(AnimalActor* target);
    void ReleaseRandom();
    [[nodiscard]] std::int32_t get_ActiveCount() const { return static_cast<std::int32_t>(activeTargets.size()); }
    [[nodiscard]] std::size_t get_WaitingCount() const { return waitingTargets.size(); }
    // The delay the release gave the target's behaviour (2.5 s for the first, 0.4 s for
    // a first flier, else 0).
    [[nodiscard]] float get_LastReleaseDelay() const { return lastReleaseDelay; }

    // the streak
    // A hit with points on a target not yet hit by this shot counts once.
    void OnTargetHit(AnimalActor* target, const HitValue* hit);
    // A range target's applied hit: its streak points count as the points of a hit.
    void RegisterHit(AnimalActor* target, std::int32_t streakPoints);
    // A shot that hit nothing ends the streak.
    void EndShot();
    [[nodiscard]] std::int32_t GetStreakBonus(std::int32_t kind) const;
    [[nodiscard]] bool IsActiveAndRunning() const;
    void OnShotFired() {}
    [[nodiscard]] std::int32_t get_Streak() const { return streak; }
    void set_Streak(std::int32_t value) { streak = value; }
    [[nodiscard]] std::int32_t get_BestStreak() const { return bestStreak; }
    void set_BestStreak(std::int32_t value) { bestStreak = value; }
    [[nodiscard]] std::int32_t get_HitCount() const { return hitCount; }
    void set_HitCount(std::int32_t value) { hitCount = value; }

    // messages
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static const bool registered;
    void AdvanceIntro();
    void EndIntro();
    void HandBack();
    static bool Contains(const std::vector<engine::Ref<AnimalActor>>& list, const AnimalActor* target);
    static void Remove(std::vector<engine::Ref<AnimalActor>>& list, const AnimalActor* target);

    bool introActive = false;
    const MissionDefinition* mission = nullptr;
    Settings settings;
    bool hasSettings = false;
    ClampedValue startDelay;
    std::vector<engine::Ref<AnimalActor>> activeTargets;
    std::vector<engine::Ref<AnimalActor>> waitingTargets;
    std::vector<engine::Ref<AnimalActor>> shotHits;
    std::shared_ptr<GameEventListener> listener;
    bool markTargets = false;
    engine::Ref<AnimalActor> firstTarget;
    int phase = 0;
    engine::Vector3 rigPosition;
    engine::Quaternion rigRotation = engine::Quaternion::identity;
    float phaseTimer = 0.0f;
    bool weaponsPutAway = false;
    // scene objects that go when the opening view ends
    std::vector<engine::Ref<engine::GameObject>> introObjects;
    float lastReleaseDelay = 0.0f;
    std::int32_t streak = 0;
    std::int32_t bestStreak = 0;
    std::int32_t hitCount = 0;
};

}  // namespace game

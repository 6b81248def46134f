#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;

// An actor in view during the last frame and its spotting progress (0..1).
struct AimTargetEntry {
    engine::Ref<AnimalActor> actor;
    float progress = 0.0f;
    float distance = std::numeric_limits<float>::max();
};

// Each frame while the player looks through a scope: finds the target actors
// under the centre of the view, takes the nearest as the aimed actor and
// fills a spotting progress for every actor in view. An aimed actor whose
// progress reaches 1 becomes spotted: marked on the actor, counted in the
// mission statistics and, for mission targets, announced by a voice line.
class AimTargetDetector : public MonoSingleton<AimTargetDetector> {
public:
    // The HUD action sent when the aim moves onto an actor not spotted yet.
    static constexpr const char* kTargetInViewAction = "AimTargetInView";
    static constexpr const char* kTargetSpottedVoice = "TargetSpotted";
    static constexpr const char* kLastTargetVoice = "LastTargetSpotted";
    static constexpr float kCastDistance = 1000.0f;
    static constexpr int kActorLayerA = 18;
    static constexpr int kActorLayerB = 24;
    static constexpr int kBlockingLayerA = 16;
    static constexpr int kBlockingLayerB = 20;
    // Missions of this kind detect nothing; the silent kinds spot without voice.
    static constexpr std::int32_t kUndetectedMissionKind = 12;

    [[nodiscard]] AnimalActor* get_AimedActor() const { return aimedActor.get(); }
    void set_AimedActor(AnimalActor* value) { aimedActor = value; }
    [[nodiscard]] float get_AimedProgress() const { return aimedProgress; }
    void set_AimedProgress(float value) { aimedProgress = value; }
    [[nodiscard]] bool get_VoiceEnabled() const { return voiceEnabled; }
    void set_VoiceEnabled(bool value) { voiceEnabled = value; }
    [[nodiscard]] const std::vector<AimTargetEntry>& get_Tracked() const { return tracked; }

    // Rebuilds the tracked list from a cast along the rig's forward axis
    // while the shooter looks through a scope outside the kill camera (else
    // from nothing) and takes the nearest entry as the aimed actor; actors
    // that stay in view keep their progress.
    void RaycastUnderCrosshair();
    // The same from an explicit ray (the rig's position and forward axis).
    void RaycastFrom(const engine::Vector3& origin, const engine::Vector3& forward);
    void ClearTracked() { Merge({}); }
    // Live actors not spotted yet that are targets of the current mission.
    [[nodiscard]] static int CountUnspottedTargets();
    void ResetProgress();

    // Per frame: the cast, the HUD's notice and the spotting on unscaled time.
    void Update() override;
    // The spotting step after the cast: `deltaSeconds` of aim at a spotting
    // time of `spotTime` seconds (0 or less spots at once).
    void AdvanceSpotting(float deltaSeconds, float spotTime);

private:
    static const bool registered;
    void Merge(std::vector<AimTargetEntry> hits);
    void Spot(AnimalActor& actor);

    std::vector<AimTargetEntry> tracked;
    bool voiceEnabled = true;
    engine::Ref<AnimalActor> aimedActor;
    float aimedProgress = 0.0f;
};

}  // namespace game

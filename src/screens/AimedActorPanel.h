#pragma once

#include <cstdint>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimalActor;
class VromiMeter;
class VromiText;

// The actor under the crosshair on the HUD: its spotting progress, its name
// once spotted (coloured by whether it is a mission target), a rank line from
// its spawn index and its portrait. One portrait shows at a time: a load starts
// only when the actor or its spawn index changes, and only the newest load lands.
class AimedActorPanel : public engine::MonoBehaviour {
public:
    static constexpr const char* TextKeyActorKindSpecial = "hud_actor_special";
    static constexpr const char* TextKeyActorTarget = "hud_actor_target";
    static constexpr const char* TextKeyActorKind3 = "hud_actor_kind3";
    static constexpr const char* TextKeyActorUnknown = "hud_actor_unknown";
    static constexpr const char* TextKeyRankLabel = "hud_actor_rank";
    static constexpr const char* RankLabelSeparator = " ";
    static constexpr const char* RankMarkUnit = "*";
    static constexpr const char* RankLabelEnd = "";

    engine::Ref<engine::GameObject> spottedMark;
    engine::Ref<engine::GameObject> unspottedMark;
    float tabletOffsetY = 0.0f;
    engine::Ref<VromiMeter> spotMeter;
    engine::Ref<VromiText> rankText;
    engine::Ref<VromiText> nameText;
    engine::Ref<engine::Transform> portraitAnchor;

    void Start() override;
    // Each frame after the aim detector's cast: Refresh.
    void LateUpdate() override { Refresh(); }
    // Shows the detector's aimed actor and its progress; nothing without a
    // detector or while the actors' information is hidden.
    void Refresh();
    // One refresh for the aimed actor (null for none) and its spotting progress.
    void Show(AnimalActor* actor, float spotProgress);
    [[nodiscard]] static std::string GetActorLabel(const AnimalActor* actor);
    // The rank line of a spawn index; empty when the localised rank label is.
    [[nodiscard]] static std::string RankLabel(std::int32_t spawnIndex);
    [[nodiscard]] engine::GameObject* get_Portrait() const { return portrait.get(); }
    [[nodiscard]] int get_PortraitLoads() const { return portraitLoads; }

private:
    static const bool registered;
    void RequestPortrait(AnimalActor* actor);
    void OnPortraitLoaded(engine::GameObject* model, std::uint64_t generation);

    engine::Ref<engine::GameObject> portrait;
    engine::Ref<engine::Object> portraitActor;
    std::int32_t portraitSpawnIndex = -1;
    std::uint64_t portraitGeneration = 0;
    int portraitLoads = 0;
};

}  // namespace game

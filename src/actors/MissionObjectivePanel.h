#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimalActor;
class DebugOptionBool;
class GameEventListener;
class MissionDefinition;
class TargetIconRow;
class VromiText;
class VromiTransitionTweener;

// The overlay that states the current mission's goal: the required count, the
// kill type, the spawn marks, one icon per target (or one icon with a kill
// counter when the targets are too many to show), and a warning once too few
// targets are left in play to meet the goal.
class MissionObjectivePanel : public engine::MonoBehaviour {
public:
    // Texts of the game's data.
    static constexpr const char* RequiredCountFormat = "x{0}";
    static constexpr const char* KillsFormat = "{0}/{1}";
    static constexpr const char* SpawnMark = "*";
    // A kill type's text is the localized text of its zone name followed by this.
    static constexpr const char* KillTypeTextSuffix = "_shot";
    static constexpr const char* CounterOptionName = "Objective panel: kill counter";

    engine::Ref<TargetIconRow> iconStrip;
    engine::Ref<VromiText> spawnMarksText;
    engine::Ref<VromiText> killTypeText;
    engine::Ref<VromiText> killTypeTitleText;
    engine::Ref<VromiText> requiredCountText;
    engine::Ref<engine::GameObject> revealRoot;
    engine::Ref<engine::GameObject> countedModeObject;
    engine::Ref<VromiText> counterText;
    engine::Ref<TargetIconRow> counterStrip;
    engine::Ref<VromiText> killsText;

    // A clone of the prefab for the mission's kill type, under its parent (the
    // other parent hidden), filled; null without a mission or that prefab.
    static MissionObjectivePanel* Create(const MissionDefinition* mission, const engine::GameObject* prefab,
                                         const engine::GameObject* killType100Prefab, engine::GameObject* parent,
                                         engine::GameObject* killType100Parent, bool reveal);
    // The same with the parents given by their transforms (either may be null).
    static MissionObjectivePanel* Create(const MissionDefinition* mission, const engine::GameObject* prefab,
                                         const engine::GameObject* killType100Prefab, engine::Transform* parent,
                                         engine::Transform* killType100Parent, bool reveal);
    void Fill(const MissionDefinition* mission, bool reveal);
    void RefreshCounters();
    // A target's state changed: warns when too few targets are left in play.
    void OnTargetEvent(AnimalActor* actor);
    [[nodiscard]] static bool IsMissionTarget(const AnimalActor* actor);
    [[nodiscard]] static bool IsDead(const AnimalActor* actor);
    // Counts the kills instead of showing an icon per target.
    [[nodiscard]] static DebugOptionBool& get_CounterOption();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] const std::vector<engine::Ref<VromiTransitionTweener>>& get_RevealEffects() const {
        return revealEffects;
    }
    [[nodiscard]] const std::shared_ptr<GameEventListener>& get_Listener() const { return listener; }
    // The kills counter the HUD writes the goal's progress to.
    [[nodiscard]] VromiText* get_CounterText() const { return killsText.get(); }

private:
    static const bool registered;
    [[nodiscard]] std::int32_t RequiredCount() const;

    std::vector<engine::Ref<VromiTransitionTweener>> revealEffects;
    std::vector<engine::Ref<engine::Animation>> revealAnimations;
    std::shared_ptr<GameEventListener> listener;
    engine::Ref<MissionDefinition> mission;
};

}  // namespace game

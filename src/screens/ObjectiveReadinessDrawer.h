#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Animation;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ObjectiveReadinessRow;
class VromiText;
class VromiWidget;

// The shared list model shown as up to four readiness rows with an overall
// state indicator; it opens and closes with legacy animation clips.
class ObjectiveReadinessDrawer : public engine::MonoBehaviour {
public:
    static constexpr std::size_t kMaxRows = 4;

    void Start() override;
    void Update() override;
    void Show(bool instant);
    void Hide(bool instant);
    void Toggle();
    [[nodiscard]] bool get_Shown() const { return shown; }
    [[nodiscard]] const std::vector<engine::Ref<ObjectiveReadinessRow>>& get_Rows() const { return rows; }
    // The highest state of the rows; 0 without any.
    [[nodiscard]] std::int32_t GetOverallState() const;

    engine::Ref<engine::Component> indicatorWarning;
    engine::Ref<engine::Component> indicatorBlocked;
    engine::Ref<engine::Component> indicatorReady;
    engine::Ref<VromiText> titleText;
    std::vector<engine::Ref<engine::GameObject>> anchors;
    engine::Ref<engine::Animation> animation;
    std::string showClip;
    std::string hideClip;
    bool reverseOrder = false;

private:
    static const bool registered;
    // The game data's auto-expand setting, read once.
    [[nodiscard]] bool AutoExpands();
    void UpdateIndicator();
    void PlayClip(const std::string& clip, bool instant);

    bool autoExpand = false;
    bool autoExpandRead = false;
    std::vector<engine::Ref<ObjectiveReadinessRow>> rows;
    bool rowsBuilt = false;
    bool shown = false;
    bool pendingShow = false;
};

// Shows one or both readiness drawers beside a panel, by a state.
class ObjectiveReadinessHint : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kPrefabPath = "UI/ObjectiveReadinessHint";
    static constexpr const char* kToggleFirstAction = "ReadinessHint.ToggleFirst";
    static constexpr const char* kToggleSecondAction = "ReadinessHint.ToggleSecond";
    static constexpr const char* kCollapseAction = "ReadinessHint.Collapse";

    // With game data whose hint is on, while the shared model needs attention.
    [[nodiscard]] static bool ShouldShow();
    [[nodiscard]] static ObjectiveReadinessHint* Create(engine::Transform* parent);
    // 1 the first drawer, 2 the second, 3 both, anything else neither.
    void SetState(std::int32_t state);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    engine::Ref<ObjectiveReadinessDrawer> firstPanel;
    engine::Ref<ObjectiveReadinessDrawer> secondPanel;

private:
    static const bool registered;
    // The game data's auto-open setting, read once: drawers made visible open at once.
    [[nodiscard]] bool AutoOpens();

    bool autoOpen = false;
    bool autoOpenRead = false;
};

// Marker objects switched by a kind code and a flag.
class ObjectiveStateBadge : public engine::MonoBehaviour {
public:
    void SetState(std::int32_t kind, bool flag);

    engine::Ref<VromiWidget> kind0;
    engine::Ref<VromiWidget> kind4;
    engine::Ref<VromiWidget> kind7;
    engine::Ref<VromiWidget> kind8;
    engine::Ref<VromiWidget> kind9;
    engine::Ref<VromiWidget> kind10;
    engine::Ref<engine::GameObject> flagObject;

private:
    static const bool registered;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class Component;
class GameObject;
}  // namespace engine

namespace game {

class ObjectiveReadinessRow;
class VromiText;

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
    // The game data's panel auto-expand setting, read by the owner.
    bool autoExpand = false;

private:
    static const bool registered;
    void UpdateIndicator();
    void PlayClip(const std::string& clip, bool instant);

    std::vector<engine::Ref<ObjectiveReadinessRow>> rows;
    bool rowsBuilt = false;
    bool shown = false;
    bool pendingShow = false;
};

}  // namespace game

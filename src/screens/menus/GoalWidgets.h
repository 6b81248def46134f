#pragma once

#include <cstdint>
#include <functional>

#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace game {

class GoalDefinition;
class VromiButton;
class VromiWidget;

// Grows a named widget on its object from its width to a target size while
// shifting its colour, both as looping tweens.
class PulseWidget : public engine::MonoBehaviour {
public:
    static constexpr const char* PulseWidgetName = "VromiWidget";
    static constexpr const char* ApplySizeName = "ApplyPulseSize";
    static constexpr const char* ApplyColourName = "ApplyPulseColour";
    static constexpr float PulseSeconds = 0.65f;

    float targetSize = 1.0f;
    engine::Color fromColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color toColour{1.0f, 1.0f, 1.0f, 1.0f};

    // A missing widget is logged; the pulse then does nothing.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ApplySize(float value);
    void ApplyColour(engine::Color colour);
    [[nodiscard]] VromiWidget* get_Widget() const { return widget.get(); }
    [[nodiscard]] float get_StartSize() const { return startSize; }

private:
    static const bool registered;
    float startSize = 0.0f;
    engine::Ref<VromiWidget> widget;
};

// One goal of a goals list: its done and not-done looks, and the completion
// animation when the list announces it.
class GoalEntry : public engine::MonoBehaviour {
public:
    // + the entry's index
    static constexpr const char* GoalActionFormat = "SelectGoal.{0}";
    static constexpr const char* CompletionClip = "GoalCompleted";

    engine::Ref<VromiButton> button;
    engine::Ref<engine::GameObject> notDoneObject;
    engine::Ref<engine::GameObject> doneObject;
    engine::Ref<engine::Animation> completionAnimation;
    engine::Ref<engine::GameObject> freshObject;

    void SetGoal(std::int32_t index, const GoalDefinition* goal);
    void SetSelected(bool selected);
    void HideFresh();
    // The routine the caller starts; `done` is called once the animation is over.
    [[nodiscard]] engine::IEnumerator PlayCompletion(bool instant, std::function<void()> done);
    [[nodiscard]] const GoalDefinition* get_Goal() const { return goal; }

private:
    static const bool registered;
    [[nodiscard]] bool IsDone() const;
    const GoalDefinition* goal = nullptr;
};

}  // namespace game

#pragma once

#include <functional>
#include <vector>

#include "engine/Animation.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class MissionDefinition;
class VromiText;
class VromiWidget;

// One variant of a slot marker: the widget shown for its position in the row.
struct MissionSlotMarkerVariant {
    engine::Ref<VromiWidget> widget;
    static const bool registered;
};

// The marker prefab of a mission slot: one variant per row position.
class MissionSlotMarker : public engine::MonoBehaviour {
public:
    std::vector<MissionSlotMarkerVariant> variants;

private:
    static const bool registered;
};

// One place in the location progress row: the mission's marker and label, a
// done marker, and a colour transition over a position from 0 (start look) to
// 1 (end look) with a start delay; the end of a transition calls back once.
//
//   scheme, position   marker       label
//   done, 0            doneColour   doneColour
//   plain, 0           white        the label's own colour
//   plain, 1           black        lockedLabelColour
//   done, 1            white        lockedLabelColour
class MissionSlot : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> prefabParent;
    engine::Ref<VromiText> label;
    engine::Ref<engine::GameObject> defaultObject;
    engine::Ref<engine::GameObject> justCompletedObject;
    engine::Ref<engine::Animation> doneAnimation;
    engine::Ref<engine::Animation> doneHoldAnimation;
    engine::Ref<engine::GameObject> doneMarker;
    engine::Ref<engine::GameObject> pendingObject;
    std::function<void()> onTransitionEnd;
    engine::Ref<MissionSlotMarker> marker;
    const MissionSlotMarkerVariant* markerVariant = nullptr;
    engine::Color baseLabelColour = engine::Color(1, 1, 1, 1);
    engine::Color lockedLabelColour = engine::Color(1, 1, 1, 1);
    engine::Color doneColour = engine::Color(1, 1, 1, 1);
    std::vector<engine::Ref<VromiWidget>> fadeWidgets;
    float delay = 0.0f;
    float direction = 0.0f;
    float position = 0.0f;
    float duration = 0.0f;
    bool useDoneScheme = false;

    void Setup(int index, const MissionDefinition* mission, engine::GameObject* prefab, bool resetScale,
               const engine::Color& lockedLabel, float startDelay, const engine::Color& done);
    void PlayDone(bool show, bool animate);
    void SetDefaultState(bool isDefault);
    // A duration of 0 jumps to the end without the end callback.
    void Play(bool towardOne, float seconds);
    void Apply();
    void Step(float deltaTime);
    void Update() override;

    void set_FadeWidgets(std::vector<engine::Ref<VromiWidget>> value) { fadeWidgets = std::move(value); }
    void set_UseDoneScheme(bool value) { useDoneScheme = value; }
    [[nodiscard]] bool get_UseDoneScheme() const { return useDoneScheme; }

    [[nodiscard]] static engine::Color LerpColor(const engine::Color& a, const engine::Color& b, float t) {
        return engine::Color::Lerp(a, b, t);
    }
    [[nodiscard]] static float LerpFloat(float a, float b, float t);

private:
    static const bool registered;
};

}  // namespace game

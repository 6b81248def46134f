#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "vromi/VromiTweenTrigger.h"
#include "vromi/VromiWidget.h"

namespace game {

// One pose of a transition.
struct TransitionState {
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

// A transition between two poses along a curve, after a delay of real time.
struct TransitionRecord {
    std::vector<TransitionState> states = std::vector<TransitionState>(2);
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float duration = 1.0f;
    float delay = 0.0f;
};

// Moves, rotates and scales its targets (or its own object) between the two
// poses of a transition record, tints their widgets, and reports the arrival
// through `finished` and a UI action. Kind 1 and kind 2 are two records that the
// trigger mode picks from a requested direction (1 = show, 0 = hide, 2 =
// toggle). The pose follows the record's curve at the run's share of its
// duration times the curve's key count (held past the last key); the arrival
// comes when the duration is used up.
//
// Tints are relative to each widget's colours when it was first registered
// (unless absolute); a widget whose colour list has grown since takes the
// colours it has when first tinted as the base of the new entries.
class VromiTransitionTweener : public VromiTweenTrigger {
public:
    static constexpr const char* kMenuPath = "Vromi/Transition Tweener";

    // the reached state index (0 or 1), also when disabled mid-run (the current index)
    MulticastEvent<int> finished;
    std::string actionAtState1;
    std::string actionAtState0;
    std::vector<engine::Ref<engine::GameObject>> targets;
    bool applyPosition = true;
    bool applyRotation = false;
    bool applyScale = false;
    // 0 no tint; 1 alpha; 2 red, green and blue; 3 all four channels.
    int colorMode = 1;
    // Tint every widget under each target, not only the target's own.
    bool includeChildren = true;
    // The state colour as it is, instead of the base colour multiplied by it.
    bool absoluteColor = false;
    int space = 0;  // 0 local, 1 world
    bool playOnStart = false;
    TransitionRecord transition1;
    TransitionRecord transition2;

    // playing
    // True when a transition started (it ends later, with `finished`).
    bool Play(int direction, bool invert);
    bool Toggle() { return Play(2, false); }
    bool PlayForward(bool invert = false) { return Play(1, invert); }
    bool PlayBackward(bool invert = false) { return Play(0, invert); }
    // Completes the running transition now, with its event and action.
    void JumpToEnd();

    // records: kind 1 or 2 (none / ignored for other kinds)
    [[nodiscard]] TransitionRecord* GetTransition(int kind);
    void SetTransition(int kind, const TransitionRecord& record);

    // queries
    [[nodiscard]] int get_CurrentState() const { return currentState; }
    [[nodiscard]] int get_TargetState() const { return targetState; }
    [[nodiscard]] bool get_IsIdle() const { return remaining == 0.0f; }
    // The transition kind the last request chose (1 at creation).
    [[nodiscard]] int get_Kind() const { return kind; }

    // tinting
    [[nodiscard]] std::vector<VromiWidget*> GetTintedWidgets() const;
    // The object's widget, or with children every widget under it (inactive ones too).
    void AddTintTargets(engine::GameObject* object, bool withChildren);
    // Registers the widget (once), keeps its base colours, and tints it with the
    // current state's colour when no transition runs.
    void AddTintTarget(VromiWidget* widget);
    // Stores every tinted widget's colours as its base (force: also those already stored).
    void SnapshotColours(bool force);
    // Registers the widgets of the targets (or of this object) afresh.
    void RefreshTintTargets();
    void ApplyColours(const engine::Color& color);
    // The stored base colours of a widget; empty when it has none.
    [[nodiscard]] std::vector<engine::Color> GetBaseColours(const VromiWidget* widget) const;

    // messages
    void Start() override;
    void Update() override;
    // The colour of the frame's step.
    void LateUpdate() override;
    void OnDisable() override;

private:
    static const bool registered;

    // A transition with time left to run (a NaN time counts as left).
    [[nodiscard]] bool IsRunning() const { return current != nullptr && !(remaining <= 0.0f); }
    void Step(bool forced, float dt);
    void ApplyPose(const engine::Vector3& position, const engine::Quaternion& rotation, const engine::Vector3& scale);
    [[nodiscard]] static float FrameDelta();
    void ApplyColour(VromiWidget* widget, const engine::Color& color);

    float remaining = 0.0f;
    int targetState = 0;
    int currentState = 0;
    float startTime = 0.0f;
    int kind = 1;
    TransitionRecord* current = nullptr;
    std::optional<engine::Color> pendingColor;
    std::map<int, std::vector<engine::Color>> baseColours;
    std::vector<engine::Ref<VromiWidget>> tintedWidgets;
};

}  // namespace game

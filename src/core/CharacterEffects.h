#pragma once

#include "core/TextCharacterMesh.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// Offsets each character by a curve along the text (the last character takes
// the curve at 1) times the amplitude, once per capture unless always is set.
class CharacterCurveOffset : public CharacterEffect {
public:
    engine::AnimationCurve curve{{0.0f, -1.0f}, {0.5f, 1.0f}, {1.0f, -1.0f}};
    engine::Vector3 amplitude{0.0f, 5.0f, 0.0f};
    bool always = false;
    void Step(TextCharacterMesh& target) override;

private:
    static const bool registered;
};

// Stands the characters around a circular arc about the world origin, a slot
// per character (spaces keep theirs, empty), spacing degrees apart, the run
// centred on the top when centred is set.
class CharacterArcLayout : public CharacterEffect {
public:
    static constexpr const char* kPivotName = "ArcPivot";
    static constexpr const char* kArmName = "ArcArm";

    float radius = 128.0f;
    float startAngle = 0.0f;
    float spacing = 10.0f;
    bool centred = true;
    bool always = false;

    void Awake() override { CreateHelpers(); }
    void CreateHelpers();
    void Layout(TextCharacterMesh& target);
    void Step(TextCharacterMesh& target) override;
    [[nodiscard]] engine::GameObject* get_Pivot() const { return pivot.get(); }

private:
    static const bool registered;
    engine::Ref<engine::GameObject> pivot;
    engine::Ref<engine::GameObject> arm;
};

// Colours every character's first edge and second edge, once per capture
// unless always is set.
class CharacterGradient : public CharacterEffect {
public:
    engine::Color firstColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color secondColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    bool always = false;
    void Step(TextCharacterMesh& target) override;

private:
    static const bool registered;
};

// A highlight band that sweeps along the text over a repainted gradient, then
// waits for the pause before entering again. It marks the text captured each
// frame, so capture-driven effects on it apply every frame.
class CharacterHighlightSweep : public CharacterEffect {
public:
    engine::AnimationCurve curve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    float sweepTime = 0.5f;
    float width = 0.5f;
    float pause = 2.0f;
    engine::Color firstColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color secondColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color highlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float phase = 0.0f;

    void Step(TextCharacterMesh& target) override;
    void Sweep(TextCharacterMesh& target) const;
    void Advance();

private:
    static const bool registered;
};

// A looping wave along the text, one cycle per period: the characters scale
// between the minimum and the maximum as the curve runs from 0 to 1 (below 0
// holds the minimum).
class CharacterScaleWave : public engine::MonoBehaviour, public CharacterMeshStep {
public:
    engine::AnimationCurve curve{{0.0f, -1.0f}, {0.5f, 1.0f}, {1.0f, -1.0f}};
    float period = 1.0f;
    float spread = 1.0f;
    engine::Vector3 maximumScale{1.1f, 1.1f, 1.1f};
    engine::Vector3 minimumScale{0.9f, 0.9f, 0.9f};
    float phase = 0.0f;

    void Awake() override { Initialise(); }
    void OnEnable() override { Join(*this); }
    void OnDisable() override { Leave(*this); }
    void Update() override { RequireTarget(*this); }
    void Initialise();
    void Step(TextCharacterMesh& target) override;
    void AdvanceOnly();
    [[nodiscard]] engine::Vector3 ScaleAt(int i, int count) const;

private:
    static const bool registered;
};

// A looping wave along the text that offsets each character by the curve
// times the amplitude.
class CharacterOffsetWave : public engine::MonoBehaviour, public CharacterMeshStep {
public:
    engine::AnimationCurve curve{{0.0f, -1.0f}, {0.5f, 1.0f}, {1.0f, -1.0f}};
    float period = 1.0f;
    float spread = 1.0f;
    engine::Vector3 amplitude{0.0f, 5.0f, 0.0f};
    float phase = 0.0f;

    void Awake() override { Initialise(); }
    void OnEnable() override { Join(*this); }
    void OnDisable() override { Leave(*this); }
    void Update() override { RequireTarget(*this); }
    void Initialise();
    void Step(TextCharacterMesh& target) override;
    void AdvanceOnly();
    [[nodiscard]] engine::Vector3 OffsetAt(int i, int count) const;

private:
    static const bool registered;
};

}  // namespace game

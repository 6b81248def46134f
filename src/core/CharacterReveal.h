#pragma once

#include "core/TextCharacterMesh.h"
#include "engine/AnimationCurve.h"
#include "engine/Vector3.h"
#include "vromi/VromiTransition.h"

namespace game {

// Shows and hides a text character by character: a wave runs along the text
// (from the first quad or the last) and each character's value follows the
// in or out curve; subclasses say what the value does to a character. Runs in
// real time under slow or fast motion and stands still while paused; nothing
// is edited while the progress stands.
class CharacterReveal : public VromiTransition, public CharacterMeshStep {
public:
    bool showing = false;
    bool forwardIn = true;
    bool forwardOut = true;
    engine::AnimationCurve curveIn = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float durationIn = 1.0f;
    engine::AnimationCurve curveOut = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float durationOut = 1.0f;
    // 0 hidden, 1 shown
    float progress = 0.0f;
    float lastProgress = 0.0f;

    // the transition protocol: each answers false (the reveal takes time)
    bool BeginShow() override;
    bool BeginHide() override;
    bool SetShowing(bool flag) override;
    bool SetHiding(bool flag) override;
    [[nodiscard]] bool get_IsDone() const override;

    // messages
    void Awake() override { Initialise(); }
    void OnEnable() override { Join(*this); }
    void OnDisable() override { Leave(*this); }
    void Update() override { RequireTarget(*this); }

    void Initialise();
    void Step(TextCharacterMesh& target) override;
    // Moves the progress on; whether it changed.
    bool Advance();
    [[nodiscard]] float OrderIndex(int i) const;
    [[nodiscard]] float Value(int i) const;
    virtual void Apply(TextCharacterMesh& target) = 0;

private:
    static const bool registered;
};

// Each character fades in and out.
class CharacterRevealAlpha : public CharacterReveal {
public:
    void Apply(TextCharacterMesh& target) override;

private:
    static const bool registered;
};

// Each character grows from nothing about its centre.
class CharacterRevealScale : public CharacterReveal {
public:
    void Apply(TextCharacterMesh& target) override;

private:
    static const bool registered;
};

// Each character widens about its centre.
class CharacterRevealStretch : public CharacterReveal {
public:
    void Apply(TextCharacterMesh& target) override;

private:
    static const bool registered;
};

// Each character rises from the text's origin line.
class CharacterRevealSquash : public CharacterReveal {
public:
    void Apply(TextCharacterMesh& target) override;

private:
    static const bool registered;
};

// Each character slides into place from its offset.
class CharacterRevealSlide : public CharacterReveal {
public:
    engine::Vector3 offsetIn{0.0f, 100.0f, 0.0f};
    engine::Vector3 offsetOut{0.0f, 100.0f, 0.0f};
    void Apply(TextCharacterMesh& target) override;

private:
    static const bool registered;
};

}  // namespace game

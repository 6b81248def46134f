#pragma once

#include "core/IInputHandler.h"
#include "core/InputEvent.h"
#include "presentation/EffectContainer.h"

namespace game {

// Drives its effect from the input that reaches the effect's object: a press
// or a move plays it, a release (the finger lifted or the touch lost) stops
// it. Every event is reported handled.
class TouchConductor : public EffectConductor, public IInputHandler {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Touch";
    void Awake() override { FindContainer(); }
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

protected:
    [[nodiscard]] static bool IsPress(int kind) { return kind == InputEventKind::Down; }
    [[nodiscard]] static bool IsMove(int kind) { return kind == InputEventKind::Moved; }
    [[nodiscard]] static bool IsRelease(int kind) {
        return kind == InputEventKind::Up || kind == InputEventKind::Release;
    }
    virtual void OnTouch(const InputEvent& event);

private:
    static const bool registered;
};

// Plays its effect under the finger: on a press or a move the effect goes to
// the event's screen position; a release stops it.
class TouchFollowConductor : public TouchConductor {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Touch Follow";

protected:
    void OnTouch(const InputEvent& event) override;

private:
    static const bool registered;
};

// As TouchConductor, but a release kills the effect.
class TouchKillConductor : public TouchConductor {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Touch Kill";

protected:
    void OnTouch(const InputEvent& event) override;

private:
    static const bool registered;
};

}  // namespace game

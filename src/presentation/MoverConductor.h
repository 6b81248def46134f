#pragma once

#include <string>

#include "engine/Ref.h"
#include "presentation/EffectContainer.h"
#include "presentation/MotionPath.h"

namespace game {

class SoundConductor;

// Carries its effect along a motion path across the screen: after an optional
// delay the path advances each frame and the effect follows its point and
// scale; on arrival the effect is stopped (end mode 1), killed (2) or left
// (other values) and the arrival action is sent. The run starts on the hook
// its start mode selects: 0 as the effect plays, 1 as it stops, 2 as it is
// set up.
class MoverConductor : public EffectConductor {
public:
    static constexpr const char* kMenuPath = "Effect Sorvel/Effect Conductor - Mover";
    static constexpr int kEndStop = 1;
    static constexpr int kEndKill = 2;

    void SetPathStart(float x, float y);
    void SetPathEnd(float x, float y);
    [[nodiscard]] MotionPath* get_Path() const { return path.get(); }

    void set_Delay(float value) { delay = value; }
    void set_PathReference(MotionPath* value) { pathReference = value; }
    void set_ArrivalAction(std::string value) { arrivalAction = std::move(value); }
    void set_EndMode(int value) { endMode = value; }
    void set_StartMode(int value) { startMode = value; }

    void Awake() override;
    void Update() override;
    void OnEffectHookA() override;
    void OnEffectHookB() override;
    void OnEffectHookC() override;
    void OnScreenPosition(float x, float y) override;

private:
    static const bool registered;
    void StartRun();
    void Arrive();
    void StartSoundByMover();

    float delay = 0.0f;
    engine::Ref<MotionPath> pathReference;
    engine::Ref<MotionPath> path;
    std::string arrivalAction;
    int endMode = kEndKill;
    int startMode = 0;
    engine::Ref<SoundConductor> soundConductor;
};

}  // namespace game

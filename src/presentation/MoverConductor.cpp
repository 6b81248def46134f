/*
 * Drives an effect along a motion path and ties its sound and arrival action to the trip. A hook
 * starts the path's run; Update then counts down the delay, steps the path and places the effect
 * until the run reports that it is over. Awake resolves the path, effect and sound, and the later
 * calls check them for null before use.
 */
#include "presentation/MoverConductor.h"

#include <any>

#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundConductor.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool MoverConductor::registered = [] {
    engine::TypeRegistry::Register<MoverConductor, EffectConductor>("MoverConductor")
        .Field("delay", &MoverConductor::delay)
        .Field("pathReference", &MoverConductor::pathReference)
        .Field("arrivalAction", &MoverConductor::arrivalAction)
        .Field("endMode", &MoverConductor::endMode)
        .Field("startMode", &MoverConductor::startMode);
    return true;
}();

void MoverConductor::Awake() {
    FindContainer();
    // An assigned path wins over one on the same object. This is the only lookup, so a reference
    // set after Awake is not picked up.
    path = pathReference.get() != nullptr ? pathReference.get() : GetComponent<MotionPath>();
    soundConductor = GetComponent<SoundConductor>();
}

void MoverConductor::OnEffectHookA() {
    if (startMode == 0) StartRun();
}

void MoverConductor::OnEffectHookC() {
    if (startMode == 1) StartRun();
}

void MoverConductor::OnEffectHookB() {
    if (startMode == 2) StartRun();
}

void MoverConductor::StartRun() {
    MotionPath* run = path.get();
    if (run == nullptr) return;
    run->StartForward();
    // Without a delay there is nothing to wait out.
    if (delay <= 0.0f) StartSoundByMover();
}

void MoverConductor::OnScreenPosition(float x, float y) {
    EffectContainer* effect = container.get();
    if (effect == nullptr) return;
    effect->Play();
    effect->MoveToScreenPoint(x, y);
    if (delay <= 0.0f) StartSoundByMover();
}

void MoverConductor::StartSoundByMover() {
    SoundConductor* sound = soundConductor.get();
    if (sound != nullptr && sound->get_StartMode() == SoundConductor::kByMover) sound->StartSound();
}

void MoverConductor::Update() {
    MotionPath* run = path.get();
    EffectContainer* effect = container.get();
    if (run == nullptr || effect == nullptr || !run->get_IsMoving()) return;
    // The path is not stepped while the delay runs. With 0.05 s left and a 0.1 s frame, the sound
    // starts now and the first step comes on the next frame.
    if (delay > 0.0f) {
        delay -= engine::Time::get_deltaTime();
        if (delay <= 0.0f) StartSoundByMover();
        return;
    }
    const engine::Vector2 point = run->Advance();
    effect->MoveToScreenPoint(point.x, point.y, run->GetScale());
    // Advance may have ended the run just now. The effect has already been placed at the end
    // point, so arrival acts on it there.
    if (!run->get_IsMoving()) Arrive();
}

void MoverConductor::Arrive() {
    if (MotionPath* run = path.get()) run->Stop();
    if (EffectContainer* effect = container.get()) {
        if (endMode == kEndStop)
            effect->Stop();
        else if (endMode == kEndKill)
            effect->Kill();
    }
    // Sent whatever the end mode is, after the effect was told to stop or die.
    VromiActionDispatch::SendAction(arrivalAction, get_gameObject(), std::any());
    if (SoundConductor* sound = soundConductor.get()) sound->StopSound();
}

void MoverConductor::SetPathStart(float x, float y) {
    if (MotionPath* run = path.get()) run->SetPoint(0, x, y);
}

void MoverConductor::SetPathEnd(float x, float y) {
    if (MotionPath* run = path.get()) run->SetPoint(1, x, y);
}

}  // namespace game

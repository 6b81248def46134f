/*
 * Turns touch input into play, stop, move and kill calls on an effect. HandleInput hands each
 * event to OnTouch, which the two derived conductors define anew to change the reaction to a
 * touch. When the container reference gives null, the touch does nothing to an effect.
 */
#include "presentation/TouchConductor.h"

#include "core/InputResponse.h"
#include "core/InputTrackingRecord.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TouchConductor::registered = [] {
    engine::TypeRegistry::Register<TouchConductor, EffectConductor>("TouchConductor");
    return true;
}();

const bool TouchFollowConductor::registered = [] {
    engine::TypeRegistry::Register<TouchFollowConductor, TouchConductor>("TouchFollowConductor");
    return true;
}();

const bool TouchKillConductor::registered = [] {
    engine::TypeRegistry::Register<TouchKillConductor, TouchConductor>("TouchKillConductor");
    return true;
}();

// The response is Handled even when there is no effect or the event kind matches none of the
// tests.
void TouchConductor::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    OnTouch(record.get_Event());
    response = InputResponse::Handled;
}

void TouchConductor::OnTouch(const InputEvent& event) {
    EffectContainer* effect = container.get();
    if (effect == nullptr) return;
    const int kind = event.get_Kind();
    if (IsPress(kind) || IsMove(kind))
        effect->Play();
    else if (IsRelease(kind))
        effect->Stop();
}

void TouchFollowConductor::OnTouch(const InputEvent& event) {
    EffectContainer* effect = container.get();
    if (effect == nullptr) return;
    const int kind = event.get_Kind();
    if (IsPress(kind) || IsMove(kind)) {
        effect->Play();
        effect->MoveToScreenPoint(event.get_Position().x, event.get_Position().y);
    } else if (IsRelease(kind)) {
        effect->Stop();
    }
}

// The return keeps a release from reaching the base, which would call Stop; presses and moves
// still go there.
void TouchKillConductor::OnTouch(const InputEvent& event) {
    if (IsRelease(event.get_Kind())) {
        if (EffectContainer* effect = container.get()) effect->Kill();
        return;
    }
    TouchConductor::OnTouch(event);
}

}  // namespace game

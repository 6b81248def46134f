/*
 * Turns an effect's play, set-up and kill hooks into named events sent to the global sound
 * handler. The playing flag is shared by the start and stop paths, so a repeated start or stop
 * does nothing. The clip returned for the loop event is held until the loop has to end.
 */
#include "presentation/SoundConductor.h"

#include <any>

#include "engine/TypeRegistry.h"
#include "presentation/TSoundThemeEventClip.h"
#include "vromi/VromiGlobalSoundHandler.h"

namespace game {

namespace {

std::shared_ptr<TSoundThemeEventClip> PlayEvent(const std::string& name) {
    VromiGlobalSoundHandler* handler = VromiGlobalSoundHandler::get_Instance();
    if (handler == nullptr) return nullptr;
    const std::any started = handler->PlaySoundEvent(name);
    // The pointer form of any_cast gives null instead of throwing when the handler returned
    // nothing or another type.
    if (const auto* clip = std::any_cast<std::shared_ptr<TSoundThemeEventClip>>(&started)) return *clip;
    return nullptr;
}

}  // namespace

const bool SoundConductor::registered = [] {
    engine::TypeRegistry::Register<SoundConductor, EffectConductor>("SoundConductor")
        .Field("startMode", &SoundConductor::startMode)
        .Field("startSound", &SoundConductor::startSound)
        .Field("loopSound", &SoundConductor::loopSound)
        .Field("stopSound", &SoundConductor::stopSound);
    return true;
}();

void SoundConductor::StartSound() {
    if (playing) return;
    if (!loopSound.empty()) {
        EndLoop();
        runningLoop = PlayEvent(loopSound);
    }
    if (!startSound.empty()) (void)PlayEvent(startSound);
    // Set even when no handler took the events, so further starts are ignored until a stop or
    // kill.
    playing = true;
}

void SoundConductor::StopSound() {
    if (!playing) return;
    EndLoop();
    if (!stopSound.empty()) (void)PlayEvent(stopSound);
    playing = false;
}

void SoundConductor::EndLoop() {
    if (runningLoop) runningLoop->Stop();
    runningLoop.reset();
}

void SoundConductor::OnEffectHookA() {
    if (startMode == kOnPlay) StartSound();
}

void SoundConductor::OnEffectHookB() {
    if (startMode == kOnSetUp) StartSound();
}

void SoundConductor::OnEffectKill(bool silent) {
    EffectConductor::OnEffectKill(silent);
    if (silent) {
        EndLoop();
        playing = false;
    } else {
        StopSound();
    }
}

}  // namespace game

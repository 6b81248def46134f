#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "storage/ItemTimer.h"
#include "vromi/VromiWeakSingleton.h"
#include "weapons/WeaponDataRecord.h"

namespace game {

class VromiStateMachineBase;

// On the menu scene: once the menus have been idle for two frames in a row,
// announces the newest finished weapon delivery and claims every finished one,
// granting the weapon or raising the player's part of that slot by one.
class WeaponTimerCompletionWatcher : public VromiWeakSingleton<WeaponTimerCompletionWatcher> {
public:
    static constexpr const char* ShowWeaponReadyAction = "ShowWeaponReady";
    static constexpr const char* ClaimMissingRecordMessage = "A finished weapon delivery holds no weapon record";
    static constexpr const char* ClaimMissingWeaponMessage = "A finished weapon delivery names no weapon definition";

    // While this holder shows content the watcher waits.
    engine::Ref<VromiStateMachineBase> stateHolder;
    std::int32_t idleFrames = 0;

    void Awake() override { Register(this); }
    void Update() override { Poll(); }
    void Poll();
    // Finishes and claims the timer and hands its weapon or part to the player;
    // a timer without a record or weapon raises InvalidOperationException.
    static void ClaimTimer(ItemTimer<WeaponDataRecord>* timer);

private:
    static const bool registered;
};

}  // namespace game

/*
 * Counts the uses of an ability whose effect runs in ShooterRig: TryUse starts the rig's focus and
 * takes a use only if the rig accepted. Setup gives the number of uses and the hold time, which
 * the rig reads back while its focus runs.
 */
#include "weapons/ScopeAbility.h"

#include "app/EventScheduler.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "vromi/VromiSound.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool ScopeAbility::registered = [] {
    engine::TypeRegistry::Register<ScopeAbility, engine::MonoBehaviour>("ScopeAbility");
    return true;
}();

void ScopeAbility::Setup(std::int32_t uses_, float duration_) {
    duration = duration_;
    uses = uses_;
    usesLeft = uses_;
    unlimited = false;
}

float ScopeAbility::get_FadeOutDuration() {
    constexpr float kWithoutSettings = 1.0f;
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    return settings != nullptr ? settings->get_FocusFadeOutDuration() : kWithoutSettings;
}

// With a use left, a running focus answers false silently. The empty sound and broadcast come only
// with no use left, no unlimited flag and no focus running.
bool ScopeAbility::TryUse() {
    ShooterRig* rig = ShooterRig::get_Instance();
    const bool focusActive = rig != nullptr && rig->get_IsFocusActive();
    if (usesLeft > 0 || unlimited) {
        if (!focusActive) {
            if (rig == nullptr || !rig->StartFocus()) return false;
            VromiSound::PlaySound(kUseSound, get_gameObject());
            if (!unlimited) --usesLeft;
            return true;
        }
        if (usesLeft > 0) return false;
    }
    if (unlimited || focusActive) return false;
    ++emptyCount;
    VromiSound::PlaySound(kEmptySound, get_gameObject());
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastNamedEvent(kEmptyEventName);
    return false;
}

}  // namespace game

/*
 * Waits for a quiet spell in the menus, then hands finished weapon deliveries over to the player.
 * Poll runs from Update and keeps its place in idleFrames; once past the waiting checks it sends
 * the announcement and then has WeaponData claim the finished timers through ClaimTimer.
 * ClaimTimer empties a timer and writes the result into the profile's weapon collection.
 */
#include "screens/flow/WeaponTimerCompletionWatcher.h"

#include <any>
#include <exception>
#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateMachineBase.h"
#include "weapons/WeaponData.h"

namespace game {

const bool WeaponTimerCompletionWatcher::registered = [] {
    engine::TypeRegistry::Register<WeaponTimerCompletionWatcher, engine::MonoBehaviour>("WeaponTimerCompletionWatcher")
        .Field("stateHolder", &WeaponTimerCompletionWatcher::stateHolder);
    return true;
}();

void WeaponTimerCompletionWatcher::Poll() {
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const VromiStateMachineBase* holder = stateHolder.get();
    // The watcher lives with the persistent root: during a mission the menus are away, so it waits.
    if (root == nullptr || root->get_Mode() == AppRoot::kModeMission || !root->IsUiFree() ||
        (holder != nullptr && !holder->HasNoMatchingContent())) {
        // A busy frame starts the wait again, so two short quiet moments with a busy frame between
        // them do not add up.
        idleFrames = 0;
        return;
    }
    // The old value is compared: the first quiet frame sees 0 and returns, the second sees 1 and
    // goes on. Later quiet frames pass at once, so a delivery that finishes then is picked up
    // without a new wait.
    if (idleFrames++ < 1) return;
    WeaponData* data = root->get_WeaponData();
    if (data == nullptr) return;
    const int count = data->get_FinishedCount();
    if (count < 1) return;
    // This is read and announced before ClaimAll, because claiming takes the records out of their
    // timers.
    ItemTimer<WeaponDataRecord>* last = data->GetFinished(count - 1);
    VromiActionDispatch::SendAction(ShowWeaponReadyAction, get_gameObject(),
                                    std::any(last != nullptr ? last->get_Item() : nullptr));
    // A broken delivery is logged and skipped: the others are still claimed and
    // the list empties, so nothing is announced again next frame.
    data->ClaimAll([this](ItemTimer<WeaponDataRecord>& timer) {
        try {
            ClaimTimer(&timer);
        } catch (const std::exception& failure) {
            engine::Debug::LogError(std::string("WeaponTimerCompletionWatcher: the delivery is dropped: ") + failure.what(),
                                    this);
        }
    });
}

void WeaponTimerCompletionWatcher::ClaimTimer(ItemTimer<WeaponDataRecord>* timer) {
    // A timer already claimed is left alone, so a repeated call cannot grant the same delivery
    // twice.
    if (timer == nullptr || timer->get_IsClaimed()) return;
    if (!timer->get_IsFinished()) (void)timer->Finish();
    // The claimed record belongs to this call and is destroyed when it returns; the collection is
    // given ids and numbers, not the record.
    std::unique_ptr<WeaponDataRecord> record;
    (void)timer->Claim(record);
    if (record == nullptr) throw engine::InvalidOperationException(ClaimMissingRecordMessage);
    const WeaponDefinition* definition = record->get_Object();
    if (definition == nullptr) throw engine::InvalidOperationException(ClaimMissingWeaponMessage);
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return;
    WeaponCollection& owned = profile->get_OwnedWeapons();
    if (definition->get_HasCategory()) {
        const int slot = definition->get_Category();
        // A part delivery moves its slot up one step and installs it at once: with index 2
        // unlocked, both unlocked and installed become 3. A negative index ends the call with
        // nothing written.
        const int index = owned.GetUnlocked(record->get_Id(), slot);
        if (index < 0) return;
        owned.SetUnlocked(record->get_Id(), slot, index + 1);
        owned.SetInstalled(record->get_Id(), slot, index + 1);
        return;
    }
    (void)owned.AddWeapon(definition->get_Id());
}

}  // namespace game

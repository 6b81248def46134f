/*
 * Holds the ids of the weapons a player owns and finds, starts and finishes their delivery
 * countdowns. Fill takes a snapshot of the ids, while the countdowns sit in the timer data of the
 * base class. The static helpers go through the application root and give null or do nothing when
 * it has no weapon data.
 */
#include "weapons/WeaponData.h"

#include <vector>

#include <algorithm>
#include <memory>

#include "app/AppRoot.h"
#include "debug/DebugOptionBool.h"
#include "engine/TypeRegistry.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"

namespace game {
namespace {

constexpr const char* kFinishAllName = "Weapons/Finish delivery timers";

}  // namespace

const bool WeaponData::registered = [] {
    engine::TypeRegistry::Register<WeaponData, engine::MonoBehaviour>("WeaponData");
    (void)get_FinishAllOption();
    return true;
}();

DebugOptionBool& WeaponData::get_FinishAllOption() {
    // The callback ignores the option's value, so each time it is invoked it finishes the
    // countdowns.
    static DebugOptionBool option(kFinishAllName, false, [](bool, DebugOptionBool&) { FinishAll(); });
    return option;
}

// Replaces the whole list; later changes in the profile show up only after another Fill.
void WeaponData::Fill(const PlayerProfile& profile) { weaponIds = profile.get_OwnedWeapons().GetEnumerable(); }

bool WeaponData::Contains(const std::string& weaponId) const {
    return std::find(weaponIds.begin(), weaponIds.end(), weaponId) != weaponIds.end();
}

WeaponData* WeaponData::FindRootData() {
    return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_WeaponData() : nullptr;
}

WeaponData::Timer* WeaponData::FindRootTimer(std::string_view weaponId) {
    const WeaponData* data = FindRootData();
    return data != nullptr ? data->Find(weaponId) : nullptr;
}

WeaponData::Timer* WeaponData::StartTimer(const std::string& weaponId, const WeaponDefinition* definition,
                                          float minutes) {
    auto timer = std::make_unique<Timer>(std::make_unique<WeaponDataRecord>(weaponId, definition));
    // Taken before the move, which leaves timer empty. It is returned only when the manager
    // reports success.
    Timer* started = timer.get();
    return ItemTimerManager::StartTimer(std::move(timer), minutes) ? started : nullptr;
}

WeaponData::Timer* WeaponData::FindTimer(std::string_view weaponId, std::string_view definitionId) const {
    return get_Data() != nullptr ? FindTimerIn(*get_Data(), weaponId, definitionId) : nullptr;
}

WeaponData::Timer* WeaponData::FindTimerIn(ItemTimerData<WeaponDataRecord>& timers, std::string_view weaponId,
                                           std::string_view definitionId) {
    if (weaponId.empty()) return nullptr;
    // Running timers are searched first, so a running match wins over a finished one.
    for (const auto* list : {&timers.get_Running(), &timers.get_Finished()}) {
        for (const auto& timer : list->get_Items()) {
            const WeaponDataRecord* item = timer != nullptr ? timer->get_Item() : nullptr;
            if (item == nullptr || item->get_Object() == nullptr) continue;
            // Both ids must match: for weapon "a" with part option "b", FindTimer("a", "b") finds
            // the part's countdown, while Find("a") looks for "a" delivering "a".
            if (item->get_Id() == weaponId && item->get_Object()->get_Id() == definitionId) return timer.get();
        }
    }
    return nullptr;
}

void WeaponData::FinishAll() {
    WeaponData* data = FindRootData();
    if (data == nullptr || data->get_Data() == nullptr) return;
    // The timers are taken first: a finish callback may start another countdown,
    // which grows the list being walked.
    std::vector<Timer*> running;
    for (const auto& timer : data->get_Data()->get_Running().get_Items())
        if (timer != nullptr) running.push_back(timer.get());
    for (Timer* timer : running) (void)timer->Finish();
}

}  // namespace game

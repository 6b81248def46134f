/*
 * Keeps the ammunition counts of a gun's magazine and the record behind its muzzle part. Each
 * change to the counts is followed by a refresh of the HUD text.
 */
#include "weapons/WeaponMagazine.h"

#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PartModelRecords.h"
#include "screens/MissionHudController.h"

namespace game {

const bool WeaponMagazine::registered = [] {
    engine::TypeRegistry::Register<WeaponMagazine, ModelAttachment>("WeaponMagazine");
    return true;
}();

const bool MuzzleAttachment::registered = [] {
    engine::TypeRegistry::Register<MuzzleAttachment, ModelAttachment>("MuzzleAttachment");
    return true;
}();

void MuzzleAttachment::Configure(const std::string& key) {
    recordKey = key;
    // An empty key skips the lookup, which clears any earlier record.
    const GameDatabase* database = key.empty() ? nullptr : GameDatabase::FindInstance();
    record = database != nullptr ? database->GetMuzzleRecord(key) : nullptr;
}

float MuzzleAttachment::GetForwardOffset() const { return record != nullptr ? record->get_ForwardOffset() : 0.0f; }

void WeaponMagazine::Configure(std::int32_t kind_, std::int32_t capacity_, std::int32_t total) {
    kind = kind_;
    capacity = capacity_;
    loaded = capacity_;
    unlimited = capacity_ == 0;
    shotsLeft = total;
    shotsAtStart = total;
    MissionHudController::RefreshAmmoText(this);
}

void WeaponMagazine::UseShot() {
    // An unlimited magazine has capacity and loaded at 0, so it returns here and shotsLeft never
    // falls.
    if (loaded < 1) return;
    --loaded;
    --shotsLeft;
    MissionHudController::RefreshAmmoText(this);
}

void WeaponMagazine::LoadShot() {
    if (loaded >= capacity) return;
    ++loaded;
    MissionHudController::RefreshAmmoText(this);
}

void WeaponMagazine::Refill() {
    // Leaves shotsLeft alone: with capacity 5 and total 20, three shots give 2 loaded and 17 left,
    // and a refill gives 5 and 17.
    loaded = capacity;
    MissionHudController::RefreshAmmoText(this);
}

}  // namespace game

#include "weapons/WeaponMagazine.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool WeaponMagazine::registered = [] {
    engine::TypeRegistry::Register<WeaponMagazine, ModelAttachment>("WeaponMagazine");
    return true;
}();

const bool MuzzleAttachment::registered = [] {
    engine::TypeRegistry::Register<MuzzleAttachment, ModelAttachment>("MuzzleAttachment");
    return true;
}();

void WeaponMagazine::Configure(std::int32_t kind_, std::int32_t capacity_, std::int32_t total) {
    kind = kind_;
    capacity = capacity_;
    loaded = capacity_;
    unlimited = capacity_ == 0;
    shotsLeft = total;
    shotsAtStart = total;
}

void WeaponMagazine::UseShot() {
    if (loaded < 1) return;
    --loaded;
    --shotsLeft;
}

void WeaponMagazine::LoadShot() {
    if (loaded < capacity) ++loaded;
}

}  // namespace game

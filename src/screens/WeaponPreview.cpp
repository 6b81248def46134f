#include "screens/WeaponPreview.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/WeaponRecord.h"

namespace game {

const bool WeaponPreview::registered = [] {
    engine::TypeRegistry::Register<WeaponPreview, engine::MonoBehaviour>("WeaponPreview")
        .Field("holder", &WeaponPreview::holder);
    return true;
}();

void WeaponPreview::ShowWeapon(const WeaponRecord* record, LoadedHandler onLoaded) {
    shownWeaponId = record != nullptr ? record->get_Id() : std::string();
    pendingLoaded = std::move(onLoaded);
}

void WeaponPreview::SetModel(engine::GameObject* value) {
    if (engine::GameObject* old = model.get(); old != nullptr && old != value) engine::Object::Destroy(old);
    model = value;
    if (value != nullptr && hidden) value->SetActive(false);
    if (LoadedHandler handler = std::exchange(pendingLoaded, nullptr)) handler(value);
}

void WeaponPreview::ApplyModules(const WeaponRecord*, const std::vector<std::int32_t>& modules) {
    appliedModules = modules;
}

void WeaponPreview::SetHidden(bool value) {
    hidden = value;
    if (engine::GameObject* shown = model.get(); shown != nullptr && shown->get_activeSelf() == value) shown->SetActive(!value);
}

engine::Transform* WeaponPreview::get_ModelTransform() const {
    engine::GameObject* shown = model.get();
    return shown != nullptr ? shown->get_transform() : nullptr;
}

}  // namespace game

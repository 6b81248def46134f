#include "screens/WeaponPreview.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "gamedata/WeaponRecord.h"

namespace game {

const bool WeaponPreview::registered = [] {
    engine::TypeRegistry::Register<WeaponPreview, engine::MonoBehaviour>("WeaponPreview")
        .Field("holder", &WeaponPreview::holder)
        .Field("key", &WeaponPreview::key);
    return true;
}();

void WeaponPreview::ShowWeapon(const std::string& weaponId) {
    shownWeaponId = weaponId;
    settings = nullptr;
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    settings = database.GetWeaponPreviewSettings(PerWeaponKey(weaponId, key));
    if (settings == nullptr) settings = database.GetWeaponPreviewSettings(key);
}

void WeaponPreview::ShowWeapon(const WeaponRecord* record) {
    if (record != nullptr) ShowWeapon(record->get_Id());
}

void WeaponPreview::ShowWeapon(const std::string& weaponId, LoadDone done) {
    ShowWeapon(weaponId);
    pending = std::move(done);
    loadState = LoadStateLoading;
}

void WeaponPreview::ShowWeapon(const WeaponRecord* record, LoadedHandler onLoaded) {
    ShowWeapon(record != nullptr ? record->get_Id() : std::string());
    pendingLoaded = std::move(onLoaded);
}

void WeaponPreview::CompleteLoad(bool loaded) {
    if (loadState != LoadStateLoading) return;
    loadState = loaded ? LoadStateLoaded : LoadStateNone;
    if (LoadDone done = std::exchange(pending, nullptr)) done(loaded);
}

void WeaponPreview::SetModel(engine::GameObject* value) {
    if (engine::GameObject* old = model.get(); old != nullptr && old != value) engine::Object::Destroy(old);
    model = value;
    if (value != nullptr && hidden) value->SetActive(false);
    CompleteLoad(value != nullptr);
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

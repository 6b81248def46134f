/*
 * Keeps one manager object that supplies sound templates, the master volume and the themes built
 * from players' own events. get_Instance makes it on demand, while Awake is what records it, so a
 * manager placed in a scene and a created one end up in the same Instance. SoundThemePlayer takes
 * templates and custom themes from it, and SoundThemeCustomEffect multiplies its volume into each
 * sound.
 */
#include "presentation/SoundThemeManager.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/SceneSoundTheme.h"
#include "presentation/SoundThemeCustomEffect.h"
#include "presentation/SoundThemePlayer.h"
#include "services/DeviceInfo.h"

namespace game {

const bool SoundThemeManager::registered = [] {
    engine::TypeRegistry::Register<SoundThemeManager, engine::MonoBehaviour>("SoundThemeManager")
        .Field("DefaultPrefab", &SoundThemeManager::DefaultPrefab)
        .Field("OverridePrefab", &SoundThemeManager::OverridePrefab)
        .Field("Volume", &SoundThemeManager::Volume);
    return true;
}();

void SoundThemeManager::Awake() {
    if (SoundThemeManager* other = Instance.get(); other != nullptr && other != this)
        engine::Object::DestroyImmediate(other);
    Instance = this;
    engine::Object::DontDestroyOnLoad(get_gameObject());
}

void SoundThemeManager::OnDestroy() {
    // A manager that has already been replaced must not clear the entry of its successor.
    if (Instance.get() == this) Instance = nullptr;
}

SoundThemeManager* SoundThemeManager::get_Instance() {
    // Awake sets Instance while the component is being added, so nothing is stored here. While the
    // application quits the result can be null, and callers have to check it.
    if (Instance.get() == nullptr && !DeviceInfo::get_IsQuitting()) {
        auto* made = engine::GameObject::Create(kObjectName)->AddComponent<SoundThemeManager>();
        made->Volume = 1.0f;
    }
    return Instance.get();
}

void SoundThemeManager::PauseLooping(bool pause) {
    for (SoundThemeCustomEffect* sound : engine::Object::FindObjectsOfType<SoundThemeCustomEffect>()) {
        const SoundThemeEventPtr& event = sound->get_Event();
        // A loop that is fading out counts as ending and is left to finish.
        if (event && event->Loop && sound->get_IsPlaying()) sound->SetPaused(pause);
    }
}

SoundTheme* SoundThemeManager::GetCustomTheme(SoundThemePlayer& player) {
    const std::string name = player.get_gameObject()->get_name() + kCustomThemeSuffix;
    SoundTheme* current = player.get_Theme();
    const auto& custom = player.get_CustomEvents();
    engine::Transform* own = get_transform();
    // A theme is reused when its name, fallback and number of events match; a player object named
    // Door looks for "Door events". The themes are children of the manager, so they outlast a
    // level load with it.
    for (int i = 0; i < own->get_childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        if (child->get_gameObject()->get_name() != name) continue;
        auto* theme = child->GetComponent<SoundTheme>();
        if (theme != nullptr && theme->get_Fallback() == current && theme->get_Events().size() == custom.size())
            return theme;
    }
    engine::GameObject* object = engine::GameObject::Create(name);
    object->get_transform()->SetParent(own);
    auto* theme = object->AddComponent<SoundTheme>();
    theme->set_Events(custom);
    theme->set_Fallback(current);
    return theme;
}

}  // namespace game

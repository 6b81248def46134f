/*
 * Destroys the application root, starts the scene load and records the new index at once, so a
 * repeated request is ignored even while loading.
 */
#include "core/LevelSwitcher.h"

#include "app/AppRoot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"

namespace game {

void LevelSwitcher::LoadLevel(int index) {
    if (index == currentIndex || index < 0 || index >= static_cast<int>(kSceneNames.size())) return;
    if (AppRoot::get_Exists()) engine::Object::Destroy(AppRoot::get_Instance()->get_gameObject());
    (void)engine::Application::LoadLevelAsync(kSceneNames[static_cast<std::size_t>(index)]);
    currentIndex = index;
}

}  // namespace game

#pragma once

#include <functional>

#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "gamedata/GameDatabase.h"

// Loads the game data as the boot does: once the content loader is ready, through the
// game data's load, which in asset-bundle mode fetches the game data bundle from the
// content server first. `step` runs one engine frame; false when either part does not
// end within `frames` frames.
inline bool LoadGameDataAsTheBootDoes(const std::function<void()>& step, int frames = 120) {
    class LoadHost : public engine::MonoBehaviour {};
    game::ContentLoader::Initialize();
    for (int frame = 0; frame < frames && !game::ContentLoader::get_IsInitialized(); ++frame) step();
    if (!game::ContentLoader::get_IsInitialized()) return false;
    auto* host = engine::GameObject::Create("GameDataLoad")->AddComponent<LoadHost>();
    (void)host->StartCoroutine(game::GameDatabase::get_Instance().LoadAsync());
    for (int frame = 0; frame < frames && !game::GameDatabase::get_Instance().get_IsLoaded(); ++frame) step();
    engine::Object::DestroyImmediate(host->get_gameObject());
    return game::GameDatabase::get_Instance().get_IsLoaded();
}

#pragma once

#include <initializer_list>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/GameFlowScreen.h"

// A game flow screen with a bubble layer and the named input blockers (inactive), made on an
// inactive object that is then activated, as the screen's prefab is.
inline game::GameFlowScreen* MakeGameFlowScreen(std::initializer_list<const char*> blockers = {}) {
    engine::GameObject* object = engine::GameObject::Create("GameFlow");
    object->SetActive(false);
    auto* screen = object->AddComponent<game::GameFlowScreen>();
    engine::GameObject* bubbles = engine::GameObject::Create("Bubbles");
    bubbles->get_transform()->SetParent(object->get_transform(), false);
    screen->bubbleRoot = bubbles->get_transform();
    for (const char* name : blockers) {
        engine::GameObject* blocker = engine::GameObject::Create(name);
        blocker->SetActive(false);
        screen->inputBlockers.emplace_back(blocker);
    }
    object->SetActive(true);
    return screen;
}

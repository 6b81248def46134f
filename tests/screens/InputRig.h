#pragma once

#include "core/InputCrawler.h"
#include "core/InputManager.h"
#include "core/InputTrace.h"
#include "engine/GameObject.h"
#include "vromi/InputRouterVromi.h"

// The input manager with its crawler, trace and a Vromi router over every
// layer: engine touches reach the widgets under them.
inline game::InputManager* MakeInputRig() {
    engine::GameObject* inputObject = engine::GameObject::Create("Input");
    inputObject->SetActive(false);
    auto* crawler = inputObject->AddComponent<game::InputCrawler>();
    inputObject->AddComponent<game::InputTrace>();
    auto* router = inputObject->AddComponent<game::InputRouterVromi>();
    router->set_layerMask(-1);
    crawler->set_walkers({engine::Ref<engine::Component>(router)});
    auto* manager = inputObject->AddComponent<game::InputManager>();
    inputObject->SetActive(true);
    return manager;
}

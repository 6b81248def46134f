#pragma once

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "engine/GameObject.h"
#include "presentation/ImpactEffects.h"

// The application root on its own object with the event bus and the impact
// effects it expects beside it.
inline game::AppRoot* CreateRootObject() {
    engine::GameObject* object = engine::GameObject::Create("Root");
    object->AddComponent<game::EventScheduler>();
    object->AddComponent<game::ImpactEffects>();
    return object->AddComponent<game::AppRoot>();
}

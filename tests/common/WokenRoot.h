#pragma once

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/AnalyticsSpool.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "presentation/ImpactEffects.h"
#include "services/TrustedClock.h"
#include "storage/ConfigKeys.h"

// An application root that has only woken, with its profile marked ready, for
// tests of what waits for the root's profile (the store's set-up). It is left
// inactive: its frames would start the game.
inline engine::GameObject* CreateWokenRoot() {
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->AddComponent<game::EventScheduler>();
    root->AddComponent<game::ImpactEffects>();
    root->AddComponent<game::AppRoot>()->set_IsProfileReady(true);
    root->SetActive(false);
    return root;
}

// Ends the engine `world` that held a woken root, and what the root's awake
// step started: the trusted clock, the analytics services, the content store.
template <class World>
void EndWokenRoot(World& world) {
    game::TrustedClock::Shutdown();
    ResetAnalyticsServices();
    world.reset();
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
    engine::Application::CancelQuit();
}

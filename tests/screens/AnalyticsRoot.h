#pragma once

#include "analytics/AnalyticsEventSender.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/AnalyticsSpool.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "platform/KontagentClient.h"
#include "presentation/ImpactEffects.h"
#include "services/ReachabilityRelay.h"

// An application root with the analytics sender started over fresh services
// and a reachable network, so that analytics events reach the recorded client.
// The caller resets the services (ResetAnalyticsServices) and the game's
// singletons afterwards.
inline engine::GameObject* StartAnalyticsUnderRoot() {
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    rootObject->AddComponent<game::AppRoot>();
    game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    platform::KontagentClient::Reset();
    return rootObject;
}

#pragma once

#include "app/AppRoot.h"
#include "engine/GameObject.h"
#include "profile/PlayerProfile.h"
#include "screens/flow/WeaponTimerCompletionWatcher.h"
#include "weapons/WeaponData.h"

// An application root whose weapon data counts down in the profile's saved
// countdowns, as the boot sets it up. Needs a running engine world.
inline game::WeaponData* MakeRootWeaponData(game::PlayerProfile& profile) {
    auto* root = engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
    auto* data = root->get_gameObject()->AddComponent<game::WeaponData>();
    root->set_WeaponData(data);
    data->SetData(&profile.get_WeaponTimers());
    return data;
}

// Claims every finished countdown as the menus' watcher does.
inline void ClaimFinished(game::WeaponData& data) {
    data.ClaimAll([](game::WeaponData::Timer& timer) { game::WeaponTimerCompletionWatcher::ClaimTimer(&timer); });
}

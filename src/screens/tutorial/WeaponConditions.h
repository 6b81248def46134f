#pragma once

#include <memory>

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/IUiCondition.h"
#include "weapons/ScopeAbility.h"

namespace game {

class GameEventListener;
class WeaponController;

// Conditions about the player's gun, its scope and the aim.

// The current gun's scope has a meter.
class ScopeMeterPresentCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The gun stands ready and idle, its scope meter runs and is at or below the
// threshold; held back while an animal's scripted event has happened before
// the profile's milestone.
class ScopeMeterLowCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    float threshold = 0.2f;

    [[nodiscard]] bool IsMet() override;
    // The gate the scope conditions share: a shooter, no scripted event ahead of
    // the milestone, and the current gun's controller ready with nothing pending.
    [[nodiscard]] static WeaponController* FindIdleController();

private:
    static const bool registered;
};

// The aim's abilities hold every bit of the mask, or (expected false) not all.
class AimAbilityMatchCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int abilityMask = 0;
    bool expected = false;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Latches once the rig's named event is broadcast; met while the gun stands
// ready and idle after that.
class EventFlagCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    // The named event of the rig's focus: the scope ability tried with no use left.
    static constexpr const char* kRigEventName = ScopeAbility::kEmptyEventName;

    [[nodiscard]] bool IsMet() override;
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] bool get_Received() const { return received; }

private:
    static const bool registered;
    std::shared_ptr<GameEventListener> listener;
    bool received = false;
};

}  // namespace game

/*
 * Tests the ability mask against the aim controller of the player's shooter; while there is no
 * shooter or no controller the answer is false, so the condition simply stays unmet until both
 * exist.
 */
#include "screens/tutorial/AimAbilityCondition.h"

#include "app/AppRoot.h"
#include "engine/TypeRegistry.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"

namespace game {

const bool AimAbilityCondition::registered = [] {
    engine::TypeRegistry::Register<AimAbilityCondition, engine::MonoBehaviour>("AimAbilityCondition")
        .Field("abilityMask", &AimAbilityCondition::abilityMask);
    return true;
}();

bool AimAbilityCondition::IsMet() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    return aim != nullptr && aim->HasAbilities(abilityMask);
}

}  // namespace game

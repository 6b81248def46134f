/*
 * Answers, without state of its own, whether a calm actor should ignore a shot and whether the
 * kill camera is busy with another actor.
 */
#include "actors/ReactionRules.h"

#include <any>

#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "core/StateNameValueArgs.h"
#include "services/CollectionUtils.h"
#include "weapons/AimController.h"
#include "presentation/BulletCamera.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

bool ReactionRules::IsShotUnheard(const StateArgs& args) {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    // The ability settles it alone; without a shooter or aim controller the event's arguments
    // decide.
    if (aim != nullptr && aim->HasAbilities(kQuietAbility)) return true;
    return CarriesShotValue(args);
}

bool ReactionRules::CarriesShotValue(const StateArgs& args) {
    const StateNameValueArgs* shot = CollectionUtils::FindByName<StateNameValueArgs>(&args, ActorState::kShotValueName);
    return shot != nullptr && shot->value > 0.0f;
}

bool ReactionRules::IsKillCameraOnAnother(const AnimalActor& actor) {
    const ShooterRig* rig = ShooterRig::get_Instance();
    const auto* camera = rig != nullptr ? dynamic_cast<const BulletCamera*>(rig->get_KillCamera()) : nullptr;
    // A missing camera or one of another type gives false, but a BulletCamera that follows nothing
    // counts as being on another.
    return camera != nullptr && camera->get_FollowedObject() != actor.get_gameObject();
}

}  // namespace game

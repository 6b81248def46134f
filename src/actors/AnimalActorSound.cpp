// AnimalActor: the loudness of the actor's sounds near the aim line.

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "content/ContentPath.h"
#include "core/MathUtil.h"
#include "engine/AudioSource.h"
#include "engine/Transform.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// Distance from the aim line, in world units, at which a sound is back to its own minimum
// distance.
constexpr float kAimLineWidth = 4.0f;

}  // namespace

// Makes sounds close to the aim line louder by raising the source's minimum distance, within which
// it plays at full volume. Acts only while the player is fully scoped in.
void AnimalActor::OnSoundPlayed(TSoundThemePlayer& player, TSoundThemeEventClip& sound) {
    if (!AppRoot::get_Exists()) return;
    const PlayerShooter* shooter = AppRoot::get_Instance()->get_Shooter();
    if (shooter == nullptr) return;
    const AimController* aim = shooter->get_AimController();
    const ShooterRig* rig = shooter->get_Rig();
    engine::AudioSource* source = sound.get_Source();
    if (aim == nullptr || rig == nullptr || source == nullptr || !aim->IsScoped() || aim->IsInScopeTransition())
        return;
    const engine::Transform* rigTransform = rig->get_transform();
    const engine::Vector3 offset = source->get_transform()->get_position() - rigTransform->get_position();
    const engine::Vector3 forward = rigTransform->get_forward();
    // Removing the part of the offset along forward leaves the sideways distance from the line;
    // this relies on forward having length 1.
    const engine::Vector3 side = offset - forward * engine::Vector3::Dot(offset, forward);
    // On the line the minimum distance becomes the full distance to the rig, so nothing is lost to
    // range. For a source 50 units away with a minimum of 5, one unit off the line gives 50 - 45 *
    // 0.25 = 38.75.
    source->set_minDistance(MathUtil::RemapClamped(side.get_magnitude(), 0.0f, kAimLineWidth,
                                                   offset.get_magnitude(), source->get_minDistance()));
    (void)player;
}

void AnimalActor::PlayThemeEvent(const char* eventName, const char* themeName) const {
    if (TSoundThemePlayer* player = soundPlayer.get())
        (void)player->PlayEvent(eventName, ContentPath(kSoundThemeFolder, themeName));
}

}  // namespace game

/*
 * Takes a flier from waiting on its path through its attack on the player to its removal. The
 * waiting state does nothing in Update until event 2 gives the group its order; then it watches
 * the fliers ahead and changes to state 10 once the closest has enough lead. The attack state
 * moves through phases: approach (0), strike (2), maul (3) and, once the mission has ended, an
 * idle phase (5). The Link set while waiting is used again in the approach to keep the spacing.
 * What the attack changes outside its actor, such as time scale, weapon speeds and the attacker
 * count, is put back in Exit.
 */
#include "actors/FlierStates.h"

#include <cmath>
#include <limits>
#include <optional>

#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/FlyingActor.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "core/AnimationStateHelper.h"
#include "core/MathUtil.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/tutorial/MissionConditions.h"
#include "services/GameClock.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"

namespace game {

namespace {

// Falls back to a default object that lives as long as the program, so the returned reference
// stays valid when there is no database or no settings in it.
const GlobalSettings& Settings() {
    static const GlobalSettings defaults;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    return settings != nullptr ? *settings : defaults;
}

engine::Vector3 RigBasePosition() {
    return ShooterRig::get_Exists() ? ShooterRig::get_Instance()->get_BasePosition() : engine::Vector3::zero;
}

// StrikeStep sets this profile flag when a strike freezes. Without a profile it reads as not seen,
// which keeps waiting fliers behind one that is attacking.
bool AttackFreezeSeen() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->get_PromptFlagB();
}

bool MissionEnded() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr && session->get_IsEnded();
}

// Every slot weapon's animation at normal speed again.
void RestoreWeaponSpeeds(const PlayerShooter* shooter) {
    if (shooter == nullptr) return;
    for (int slot = 0; slot < 3; ++slot) {
        const RangedWeapon* weapon = shooter->GetWeapon(slot);
        const WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
        if (AnimationStateHelper* helper = controller != nullptr ? controller->get_AnimationComponent() : nullptr)
            helper->SetSpeedScale(1.0f);
    }
}

// Parameters the controller does not have are skipped, so one call works for animators of
// different make.
void SetAnimatorBool(engine::Animator* animator, const char* name, bool value) {
    const int hash = engine::Animator::StringToHash(name);
    if (animator != nullptr && animator->HasParameter(hash)) animator->SetBool(hash, value);
}

}  // namespace

// ------------------------------------------------------------- FlierWaitState

void FlierWaitState::Enter(int, const StateArgs&) {
    AnimalActor& owner = get_Owner();
    // Stored before the early returns, because Update needs it to set the link even when no path
    // was found.
    flier = owner.GetComponent<FlyingActor>();
    const ObjectiveSlot* slot = owner.get_ObjectiveSlot();
    if (slot == nullptr || slot->placementName.empty()) return;
    const bool oneWay = !slot->endPointName.empty();
    const std::optional<ActorPathPlanner::PointList> points =
        ActorPathPlanner::FindLevelObject(slot->placementName, kFlightPathGroupName);
    if (!points.has_value() || points->empty()) return;
    auto* mover = owner.GetComponent<FlightPathMover>();
    if (mover == nullptr) return;
    const SpawnBehaviourDefinition* record = owner.get_BehaviourRecord();
    const AnimalDefinition* definition = owner.get_Definition();
    // Only a definition without the group flag gets jitter, so grouped fliers keep exactly to the
    // path.
    const float jitter =
        definition != nullptr && !definition->get_GroupFlag() && record != nullptr ? record->pathJitter : 0.0f;
    mover->StartPath(*points, oneWay, jitter);
    if (record != nullptr && record->flightScale > 0.0f) owner.set_RootMotionPositionScale(record->flightScale);
}

// Takes back the flight scale from Enter, so it does not carry over to the next state.
void FlierWaitState::Exit(int) { get_Owner().set_RootMotionPositionScale(1.0f); }

void FlierWaitState::OnEvent(int eventId, const StateArgs&) {
    if (eventId != 2) return;
    // The order has to be assigned before CollectAhead, which compares the order indices.
    if (FlyingActorOrder::get_Exists()) FlyingActorOrder::get_Instance()->AssignOrder();
    CollectAhead();
    get_Owner().ShowSpottedIndicator();
}

void FlierWaitState::CollectAhead() {
    AnimalActor& owner = get_Owner();
    if (!FlyingActor::IsGroupFlier(&owner) || aheadCollected) return;
    // Set only for group fliers, and Update does nothing without it, so other fliers do not leave
    // this state through Update. It also makes the collection happen once; later spawns are not
    // added.
    aheadCollected = true;
    const auto* mine = owner.GetComponent<FlyingActor>();
    ahead.clear();
    for (const engine::Ref<AnimalActor>& entry : AnimalActor::get_Instances()) {
        AnimalActor* other = entry.get();
        if (other == nullptr || other == &owner || !FlyingActor::IsGroupFlier(other)) continue;
        auto* theirs = other->GetComponent<FlyingActor>();
        // With orders 0, 1 and 2, the flier with 2 collects the other two and the one with 0
        // collects none.
        if (theirs != nullptr && mine != nullptr && theirs->get_OrderIndex() < mine->get_OrderIndex())
            ahead.emplace_back(theirs);
    }
}

std::vector<FlyingActor*> FlierWaitState::get_Ahead() const {
    std::vector<FlyingActor*> result;
    for (const engine::Ref<engine::Object>& entry : ahead)
        if (auto* flierAhead = dynamic_cast<FlyingActor*>(entry.get())) result.push_back(flierAhead);
    return result;
}

void FlierWaitState::Update() {
    if (!aheadCollected) return;
    checkTimer -= engine::Time::get_deltaTime();
    if (checkTimer > 0.0f) return;
    // Restarted before the checks, so each early return below means waiting one more interval.
    checkTimer = kCheckInterval;
    AnimalActor& owner = get_Owner();
    const engine::Vector3 rig = RigBasePosition();
    const float myDistance = (rig - owner.get_transform()->get_position()).get_magnitude();
    // Stays at the maximum when nobody is ahead or all of them are gone, and the flier then goes
    // at its first check.
    float best = std::numeric_limits<float>::max();
    auto* mine = dynamic_cast<FlyingActor*>(flier.get());
    for (const engine::Ref<engine::Object>& entry : ahead) {
        auto* other = dynamic_cast<FlyingActor*>(entry.get());
        if (other == nullptr) continue;  // destroyed
        const AnimalActor* actor = other->get_Actor();
        if (actor == nullptr) continue;
        if (actor->get_CurrentStateId() == 9) return;
        // An attacker ahead holds this flier back while its strike is to freeze, and also as long
        // as the profile has not recorded a freeze.
        if (const auto* attack = dynamic_cast<const FlierAttackState*>(actor->get_CurrentState())) {
            if (attack->get_FreezeAtStrike()) return;
            if (!AttackFreezeSeen()) return;
        }
        // How much nearer the other is to the player than this flier. The smallest value belongs
        // to the one directly ahead, which becomes the link.
        const float margin = myDistance - (other->get_transform()->get_position() - rig).get_magnitude();
        if (margin < best) {
            best = margin;
            if (mine != nullptr) mine->set_Link(other);
        }
    }
    // With a spacing of 10, a flier 60 units out behind others at 30 and 45 has margins of 30 and
    // 15; the smaller, 15, is enough and it goes. With the second one at 52 the margin is 8 and it
    // waits.
    if (best > Settings().flierSpacing) owner.ChangeState(10, {});
}

// ----------------------------------------------------------- FlierAttackState

FlyingActor* FlierAttackState::Flier() const { return dynamic_cast<FlyingActor*>(flier.get()); }

FlightPathMover* FlierAttackState::Mover() const { return dynamic_cast<FlightPathMover*>(mover.get()); }

void FlierAttackState::Enter(int, const StateArgs&) {
    AnimalActor& owner = get_Owner();
    AppRoot::PlayActionOrCalmMusic();
    owner.ShowSpottedIndicator();
    flier = owner.GetComponent<FlyingActor>();
    mover = owner.GetComponent<FlightPathMover>();
    animator = owner.GetComponent<engine::Animator>();
    if (FlyingActor* own = Flier()) {
        own->ShowPropB();
        own->NotifyPropSpawner();
    }
    if (FlightPathMover* path = Mover()) {
        path->FlyTo(RigBasePosition());
        path->slowBanking = true;
    }
    const SpawnBehaviourDefinition* record = owner.get_BehaviourRecord();
    if (record != nullptr && record->attackMotionScale > 0.0f) {
        const float v = record->attackMotionScale;
        owner.set_RootMotionPositionScale(v);
        // The turning scale lies a quarter of the way from the motion scale back to 1, so turning
        // is changed less than speed: 0.4 gives 0.55, and 2 gives 1.75.
        owner.set_RootMotionRotationScale(v + (1.0f - v) * 0.25f);
    }
    if (animator.get() != nullptr) animator->set_speed(1.0f);
    AttackSeenCondition::Raise();
}

void FlierAttackState::Exit(int) {
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->SetScale(1.0f);
    AnimalActor& owner = get_Owner();
    owner.set_RootMotionPositionScale(1.0f);
    PlayerShooter* shooter = AppRoot::FindShooter();
    // The player's aim comes back: controls offered and input on, the gun at its default ready.
    if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr) aim->ExitAlternateMode();
    RestoreWeaponSpeeds(shooter);
    if (ShooterRig::get_Exists()) {
        ShooterRig* rig = ShooterRig::get_Instance();
        rig->effectTimer = 0.0f;
        rig->effectScale = 1.0f;
    }
    if (shooter != nullptr) shooter->ClearEndSequence();
    // Only an attack that got as far as the strike was counted, so leaving during the approach
    // must not lower the number.
    if (counted) {
        if (MissionSession* session = AppRoot::FindMissionSession()) session->attackerCount -= 1;
        counted = false;
    }
    if (FlyingActor* own = Flier()) own->HidePropA();
}

void FlierAttackState::Update() {
    // While flight is held the whole attack stands still, its timers included.
    if (FlyingActor::IsFlightHeld()) return;
    AnimalActor& owner = get_Owner();
    const engine::Vector3 rig = RigBasePosition();
    switch (phase) {
        case 0: {
            Approach();
            engine::Vector3 gap = rig - owner.get_transform()->get_position();
            // Reach is measured on the ground plane, so the flier's height does not delay the
            // strike.
            gap.y = 0.0f;
            float reach = Settings().flierReach;
            if (ShooterRig::get_Exists() && ShooterRig::get_Instance()->get_ShootingPosition() != nullptr)
                reach *= kShootingPositionReachFactor;
            if (gap.get_magnitude() < reach) {
                if (MissionSession* session = AppRoot::FindMissionSession()) session->attackerCount += 1;
                counted = true;
                owner.set_RootMotionPositionScale(1.0f);
                owner.set_RootMotionRotationScale(1.0f);
                if (FlightPathMover* path = Mover()) path->StopFlying();
                SetAnimatorBool(animator.get(), kStrikeBool, true);
                // The approach may have left the animation between half and one and a half times
                // normal speed to keep the spacing; the strike plays at normal speed.
                if (animator.get() != nullptr) animator->set_speed(1.0f);
                phase = 2;
            }
            break;
        }
        case 2:
            StrikeStep();
            break;
        case 3:
            MaulStep();
            break;
        default:
            break;
    }
    // Past the approach the flier no longer steers by its path, so it is turned toward the player
    // here, starting in the very frame the strike begins.
    if (phase == 0) return;
    engine::Transform* own = owner.get_transform();
    if (ShooterRig::get_Exists()) ShooterRig::get_Instance()->SetAttackerFocus(own->get_position(), 0.2f);
    const engine::Vector3 look = rig - own->get_position();
    // A zero vector has no direction to look in.
    if (look.get_sqrMagnitude() <= 0.0f) return;
    const engine::Vector3 wanted = engine::Quaternion::LookRotation(look).get_eulerAngles();
    own->set_eulerAngles(MathUtil::ApproachEuler(own->get_eulerAngles(), wanted, 1.5f, engine::Time::get_deltaTime(), 1.0f));
}

void FlierAttackState::StrikeStep() {
    const GlobalSettings& settings = Settings();
    if (!strikeSeen) {
        // The strike flag is set before the animator reaches the strike state, so timing begins
        // only when the tagged state is playing.
        if (animator.get() == nullptr || !animator->GetCurrentAnimatorStateInfo(0).IsTag(kStrikeTag)) return;
        strikeSeen = true;
        elapsed = 0.0f;
        // The later of the two frames ends the strike, so the prop is shown before or together
        // with the change to the maul. At 30 frames per second, an end at 60 and a prop at 45 give
        // 2 seconds.
        strikeDuration = std::max(settings.strikeEndFrame, settings.strikePropFrame) / kFramesPerSecond;
    }
    elapsed += engine::Time::get_deltaTime();
    bool restore = false;
    if (!strikeLanded && elapsed >= settings.strikeContactFrame / kFramesPerSecond) {
        strikeLanded = true;
        const SpawnBehaviourDefinition* record = get_Owner().get_BehaviourRecord();
        // Counting starts with the next call, because the countdown is in the else branch, and it
        // uses GameClock while the strike itself uses engine::Time.
        stunTimer = record != nullptr && record->strikeStunTime > 0.0f ? record->strikeStunTime : kDefaultStunTime;
        if (freezeAtStrike) {
            if (animator.get() != nullptr) animator->set_speed(0.0f);
            // A frozen strike holds here: the stun practically cannot run out, and the block that
            // leads to the maul is skipped while freezeAtStrike is set.
            stunTimer = std::numeric_limits<float>::max();
            if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_PromptFlagB(true);
        }
    } else if (stunTimer > 0.0f) {
        stunTimer -= GameClock::get_DeltaTime();
        if (stunTimer <= 0.0f) restore = true;
    }
    if (!freezeAtStrike && !MissionEnded()) {
        if (!propShown && elapsed >= settings.strikePropFrame / kFramesPerSecond) {
            propShown = true;
            if (FlyingActor* own = Flier()) own->ShowPropA();
            restore = true;
        }
        if (elapsed >= strikeDuration) {
            // The maul reuses this clock and measures its delay from zero.
            elapsed = 0.0f;
            phase = 3;
            restore = true;
        }
    }
    // The end of the stun, the prop and the end of the strike can each ask for normal speed;
    // whichever comes first does it, and the later ones are ignored.
    if (restore && !speedRestored) {
        speedRestored = true;
        if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->SetScaleFull(0, 1.0f, 1.0f, 0.0f);
        RestoreWeaponSpeeds(AppRoot::FindShooter());
    }
}

void FlierAttackState::MaulStep() {
    if (MissionEnded()) {
        // After the mission's end the prop goes and the flier stays in phase 5, where it just
        // keeps facing the player.
        if (FlyingActor* own = Flier()) own->HidePropA();
        phase = 5;
        return;
    }
    const float dt = engine::Time::get_deltaTime();
    elapsed += dt;
    if (elapsed > Settings().flierMaulDelay && hitDelay <= 0.0f) {
        hitDelay = engine::Random::Range(0.15f, 0.5f);
        const AnimalDefinition* definition = get_Owner().get_Definition();
        // Damage grows with the interval drawn, so the average per second does not depend on
        // chance. With an attack damage of 20, a hit after 0.3 seconds does 6 and one after 0.5
        // does 10.
        hitDamage = (definition != nullptr ? definition->get_AttackDamage() : 0.0f) * hitDelay;
    }
    if (hitDelay > 0.0f) {
        hitDelay -= dt;
        if (hitDelay <= 0.0f)
            if (PlayerShooter* shooter = AppRoot::FindShooter()) shooter->TakeDamage(&get_Owner(), hitDamage);
    }
}

// Alternates slanted and straight legs (steps 0 and 1) until the flier is close, then flies in, by
// way of a flank point if the player is at a shooting position (steps 3 to 5). Each step starts
// its leg when the timer of the one before has run out.
void FlierAttackState::Approach() {
    FlightPathMover* path = Mover();
    if (path == nullptr || animator.get() == nullptr) return;
    const GlobalSettings& settings = Settings();
    AnimalActor& owner = get_Owner();
    const engine::Vector3 own = owner.get_transform()->get_position();
    const engine::Vector3 rig = RigBasePosition();
    const float d = (rig - own).get_magnitude();
    const SpawnBehaviourDefinition* record = owner.get_BehaviourRecord();
    const float flightScale = record != nullptr ? record->flightScale : 0.0f;
    // Happens once, and step 3 then runs in this same call without waiting for the timer. Without
    // a record the scale is 0 and no distance is below it, so the zigzag goes on.
    if (!closeIn && d < settings.flierCloseDistance * flightScale) {
        closeIn = true;
        approachStep = 3;
    }
    approachTimer -= engine::Time::get_deltaTime();
    const bool atShootingPosition =
        ShooterRig::get_Exists() && ShooterRig::get_Instance()->get_ShootingPosition() != nullptr;
    switch (approachStep) {
        case 0:
            if (approachTimer <= 0.0f) {
                side = side == 1 ? -1 : 1;
                const float yaw = settings.flierZigAngle * engine::Random::Range(0.7f, 1.3f) * static_cast<float>(side);
                engine::Vector3 toward = rig - own;
                toward.y = 0.0f;
                // The target lies far beyond the player, so the leg is flown as a straight heading
                // and its end is set by the timer.
                path->FlyTo(own + engine::Quaternion::Euler(0.0f, yaw, 0.0f) * toward * 1000.0f);
                // A new time is drawn for one side only; the leg to the other side starts from the
                // time already in use.
                if (side == 1) legTime = settings.flierZigTime * engine::Random::Range(0.7f, 1.3f);
                // Legs get shorter near the player: full length from 20 units beyond the close
                // distance, half at 10 beyond, and zero at the close distance itself.
                legTime *= MathUtil::RemapClamped(d, settings.flierCloseDistance, settings.flierCloseDistance + 20.0f,
                                                  0.0f, 1.0f);
                approachTimer = legTime;
                owner.set_RootMotionRotationScale(1.0f);
                approachStep = 1;
            }
            break;
        case 1:
            if (approachTimer <= 0.0f) {
                path->FlyTo(rig);
                approachTimer = settings.flierStraightTime * engine::Random::Range(0.8f, 1.3f);
                owner.set_RootMotionRotationScale(settings.flierStraightTurnScale);
                approachStep = 0;
            }
            break;
        case 3:
            if (atShootingPosition) {
                // A point in front of the player at about two thirds of the present distance: from
                // 30 units away it lies about 20 in front.
                flankPoint = rig + MathUtil::ForwardOf(ShooterRig::get_Instance()->get_BaseRotation()) *
                                       ((own - rig).get_magnitude() * 0.666f);
                path->FlyTo(flankPoint);
                approachStep = 4;
                approachTimer = 1.5f;
            } else {
                path->FlyTo(rig);
                approachStep = 5;
                approachTimer = 0.5f;
            }
            owner.set_RootMotionRotationScale(3.0f);
            break;
        case 4:
            // The time limit lets the flier turn in even if it misses the flank point.
            if (approachTimer <= 0.0f || MathUtil::DistanceXZ(own, flankPoint) < 3.0f) {
                path->FlyTo(rig);
                approachStep = 5;
                approachTimer = 0.5f;
            }
            break;
        case 5:
            // The target is renewed every half second, so the flight follows a player who moves.
            if (approachTimer <= 0.0f) {
                approachTimer = 0.5f;
                engine::Vector3 aim = rig;
                if (atShootingPosition) aim.y -= 0.3f;
                path->FlyTo(aim);
            }
            break;
        default:
            break;
    }
    // A link to a flier that is gone reads as none: no spacing to keep.
    const FlyingActor* ownFlier = Flier();
    const FlyingActor* link = ownFlier != nullptr ? ownFlier->get_Link() : nullptr;
    if (link != nullptr) {
        const float d1 = (own - rig).get_magnitude();
        const float d2 = (link->get_transform()->get_position() - rig).get_magnitude();
        // Spacing is kept by animation speed. With a spacing of 10, a gap of 7 or less gives 0.5,
        // 10 gives 1 and 13 or more gives 1.5, so a flier too close behind drops back and a late
        // one catches up.
        animator->set_speed(MathUtil::RemapClamped(d1 - d2, settings.flierSpacing * 0.7f, settings.flierSpacing * 1.3f,
                                                   0.5f, 1.5f));
    }
}

// ----------------------------------------------------------- FlierKilledState

void FlierKilledState::Enter(int, const StateArgs&) {
    AnimalActor& owner = get_Owner();
    // The prop has to be dropped before the game object that carries the component is destroyed.
    if (auto* own = owner.GetComponent<FlyingActor>()) own->DropProp();
    engine::Object::Destroy(owner.get_gameObject());
}

}  // namespace game

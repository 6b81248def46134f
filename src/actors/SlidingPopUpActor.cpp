/*
 * Drives a rail target through two linked states: phase and direction follow the animator between
 * down and up, while sliding tells movement from a pause once it is up. Start has to read the rail
 * and derive slideRate first, since the near-end tests and each step depend on them. Update then
 * advances everything, and without a director it does nothing. One countdown serves in turn as the
 * wait while down, the interval between stop checks and the length of a pause.
 */
#include "actors/SlidingPopUpActor.h"

#include <algorithm>

#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "content/ContentLoader.h"
#include "core/TransformUtils.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "missions/TargetActivationDirector.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool SlidingPopUpActor::registered = [] {
    engine::TypeRegistry::Register<SlidingPopUpActor, ActorSwitch>("SlidingPopUpActor");
    return true;
}();

// Distance to the closer end, as seconds of sliding. At a rate of 0.25, position 0.96 is 0.04 /
// 0.25 = 0.16 s away and counts as near; 0.9 is 0.4 s away and does not.
bool SlidingPopUpActor::get_NearRailEdge() const {
    return std::min(railPosition, 1.0f - railPosition) / slideRate <= kNearEndTime;
}

bool SlidingPopUpActor::ReadRail() {
    const engine::Transform* start = TransformUtils::FindDescendant(prop->get_transform(), kRailStartName);
    const engine::Transform* end = TransformUtils::FindDescendant(prop->get_transform(), kRailEndName);
    const std::string& path = get_HealthRecord()->railPropPath;
    if (start == nullptr || end == nullptr) {
        // With both markers missing, only the start marker is named.
        engine::Debug::LogError("The rail prop '" + path + "' lacks its end marker '" +
                                (start == nullptr ? kRailStartName : kRailEndName) + "'");
        return false;
    }
    railStart = start->get_position();
    railEnd = end->get_position();
    railLength = (railEnd - railStart).get_magnitude();
    // Start divides the slide speed by this length, so a zero length has to be refused here.
    if (railLength <= 0.0f) {
        engine::Debug::LogError("The rail prop '" + path + "' has both end markers at one point");
        return false;
    }
    return true;
}

void SlidingPopUpActor::Start() {
    ActorSwitch::Start();
    if (!get_enabled()) return;
    const ActorHealthDefinition* record = get_HealthRecord();
    auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(record->railPropPath, nullptr, ContentLoader::kBuiltInResources));
    if (prefab == nullptr) {
        set_enabled(false);
        return;
    }
    engine::Transform* own = get_transform();
    prop = engine::Object::Instantiate(prefab, own->get_position(), own->get_rotation());
    if (prop.get() == nullptr || !ReadRail()) {
        // A rail it cannot slide on leaves the target out, as a missing prop does.
        set_enabled(false);
        return;
    }
    // Turns world units per second into rail fractions per second: speed 2 on a rail of length 8
    // gives 0.25, or four seconds from end to end.
    slideRate = record->slideSpeed / railLength;
    // The prop was placed with the earlier rotation, so this turns the target but not its rail.
    // Dropping the height difference keeps the target upright.
    if (ShooterRig::get_Exists()) {
        const engine::Vector3 d = ShooterRig::get_Instance()->get_BasePosition() - own->get_position();
        own->set_rotation(engine::Quaternion::LookRotation(engine::Vector3(d.x, 0.0f, d.z), engine::Vector3::up));
    }
    // The first test matters because the random value can be 0, which would pass a chance of 0. A
    // zero wait does not raise the target by itself: Update still goes through the switch or the
    // director.
    if (record->upChance > 0.0f && engine::Random::get_value() <= record->upChance)
        timer.Start(0.0f);
    else
        ScheduleNext();
}

void SlidingPopUpActor::OnDestroy() {
    // The prop was created as a separate object, so it would outlive the actor without this.
    if (prop.get() != nullptr) engine::Object::Destroy(prop.get());
}

void SlidingPopUpActor::PlayState(int towards, const std::string& stateName, float fade) {
    // The values of towards match kDown and kUp. A target already in that phase stays there, so
    // replaying its state does not make Update start the slide again.
    if (phase != towards) phase = kMoving;
    direction = towards;
    CrossFadeTo(stateName, fade);
}

void SlidingPopUpActor::SwitchOn(float delay) {
    set_IsOn(true);
    slideDelay = delay;
    // A target that is up or coming up only takes the new delay. One still going down passes this
    // test and is raised again.
    if (phase != kDown && direction == 1) return;
    timer.Stop();
    GoUp();  // the delay holds back the sliding, not the coming up
}

void SlidingPopUpActor::GoUp() {
    if (AnimalActor* owner = get_Actor()) owner->ResetHealth();
    // railPosition survives a turn, so the target reappears where it last stopped.
    get_transform()->set_position(engine::Vector3::Lerp(railStart, railEnd, railPosition));
    PlayState(1, kUpState, kFade);
}

void SlidingPopUpActor::GoDown() {
    PlayState(0, kDownState, kFade);
    EndTurn();
    // This wait begins to count only once the down state is reached, because Update does not tick
    // the timer while moving.
    ScheduleNext();
}

void SlidingPopUpActor::OnKilled() {
    const bool headKill = LastHitWasHeadKill(true);
    PlayState(0, headKill ? kHeadDeathState : kDeathState, kFade);
    // Drops a pending stop check or pause. Only a record with comesBack gets a new wait.
    timer.Stop();
    EndTurn();
    if (get_HealthRecord() != nullptr && get_HealthRecord()->comesBack) ScheduleNext();
}

void SlidingPopUpActor::ScheduleNext() {
    const TargetActivationDirector* director = Director();
    // An enabled director does the pacing, so the target reports to it without a wait of its own;
    // otherwise a drawn time spaces the turns.
    timer.Start(director != nullptr && director->get_enabled() ? 0.0f : DrawDownTime());
}

void SlidingPopUpActor::StartSliding() {
    sliding = 1;
    const ActorHealthDefinition* record = get_HealthRecord();
    // Near an end the direction is forced inwards, and the start wins if the rail is so short that
    // both tests hold. Elsewhere the old direction stays, or flips half the time with randomTurn.
    if (get_NearRailStart())
        slideDirection = 1.0f;
    else if (get_NearRailEnd())
        slideDirection = -1.0f;
    else if (record != nullptr && record->randomTurn && engine::Random::get_value() < 0.5f)
        slideDirection = -slideDirection;
    if (record != nullptr && record->stopChance > 0.0f)
        timer.Start(kStopCheckInterval);
    else
        timer.Stop();
}

void SlidingPopUpActor::StopSliding() {
    sliding = 0;
    if (AnimalActor* owner = get_Actor(); owner != nullptr && owner->get_AnimParams() != nullptr)
        owner->get_AnimParams()->SetTrigger(slideDirection < 0.0f ? PopUpHashes::StopUp : PopUpHashes::StopDown, true);
    const ActorHealthDefinition* record = get_HealthRecord();
    timer.Start(record != nullptr ? engine::Random::Range(record->pauseMin, record->pauseMax) : 0.0f);
}

bool SlidingPopUpActor::HandleEvent(int eventId, const StateArgs&) {
    return HandleCoverEvent(eventId, [this] { OnKilled(); });
}

void SlidingPopUpActor::Update() {
    TargetActivationDirector* director = Director();
    if (director == nullptr) return;
    const float dt = engine::Time::get_deltaTime();
    const ActorHealthDefinition* record = get_HealthRecord();
    // The slide delay and the timer never run in the same frame, so a delay also postpones stop
    // checks and pauses.
    if (phase != kMoving) {
        if (slideDelay > 0.0f)
            slideDelay -= dt;
        else
            timer.Tick(dt);
    }
    AnimalActor* owner = get_Actor();
    const engine::Animator* animator = owner != nullptr ? owner->get_Animator() : nullptr;
    if (phase == kMoving && (animator == nullptr || !animator->IsInTransition(0))) {
        if (direction == 1 && IsAnimatorInState(PopUpHashes::Up)) {
            phase = kUp;
            StartSliding();
        } else if (direction == 0 && IsAnimatorInState(PopUpHashes::Down)) {
            phase = kDown;
        }
    }
    if (phase == kDown && timer.get_IsDone()) {
        timer.Stop();
        if (get_IsOn())
            GoUp();
        else
            director->Register(owner);
    } else if (phase == kUp) {
        if (sliding == 1 && slideDelay <= 0.0f) {
            railPosition = std::clamp(railPosition + slideRate * slideDirection * dt, 0.0f, 1.0f);
            get_transform()->set_position(engine::Vector3::Lerp(railStart, railEnd, railPosition));
            // Exact comparison works because the clamp returns the bounds themselves.
            if (railPosition == 0.0f || railPosition == 1.0f) {
                // A check that falls due near an end stays pending until the target has left that
                // zone or reached the end, so random stops happen only further in.
                StopSliding();
            } else if (timer.get_IsDone() && !get_NearRailEdge()) {
                timer.Stop();
                if (record != nullptr && record->stopChance > 0.0f && engine::Random::get_value() < record->stopChance)
                    StopSliding();
                else
                    timer.Start(kStopCheckInterval);
            }
        }
        if (sliding == 0 && timer.get_IsDone()) {
            timer.Stop();
            if (get_NearRailEdge() && record != nullptr && record->goDownChance > 0.0f &&
                engine::Random::get_value() < record->goDownChance)
                GoDown();
            else
                StartSliding();
        }
    }
    // Only the fully down phase protects the target; it can be hit while coming up or going down.
    if (owner != nullptr) owner->set_IsInvulnerable(phase == kDown);
}

}  // namespace game

/*
 * Runs launchers that throw volleys of targets, the flight and end of those targets, and a
 * separate global shader tint. A launcher waits on its countdown in Update, then registers its
 * actor with the activation director; SwitchOn starts ThrowRoutine, which spawns and launches the
 * targets, restarts the countdown and unregisters the actor. Start has to build the spawner before
 * a volley can run. After Launch a target moves itself until its age or the killed event destroys
 * it.
 */
#include "actors/TargetThrower.h"

#include "actors/ActorRecords.h"
#include "actors/ActorSpawnInfo.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "content/ContentLoader.h"
#include "core/MathUtil.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "missions/TargetActivationDirector.h"

namespace game {

namespace {

constexpr int kKilledEvent = 4;

}  // namespace

const bool TargetThrower::registered = [] {
    engine::TypeRegistry::Register<TargetThrower, ActorSwitch>("TargetThrower");
    return true;
}();

const bool ThrownTarget::registered = [] {
    engine::TypeRegistry::Register<ThrownTarget, engine::MonoBehaviour>("ThrownTarget").Field("spinSpeed",
                                                                                           &ThrownTarget::spinSpeed);
    return true;
}();

const bool GlobalShaderTint::registered = [] {
    engine::TypeRegistry::Register<GlobalShaderTint, engine::MonoBehaviour>("GlobalShaderTint")
        .Field("tint", &GlobalShaderTint::tint)
        .Field("level", &GlobalShaderTint::level);
    return true;
}();

// Defined here because the header only forward-declares ActorSpawner, and unique_ptr needs the
// complete type to destroy it.
TargetThrower::TargetThrower() = default;
TargetThrower::~TargetThrower() = default;

void TargetThrower::Start() {
    ActorSwitch::Start();
    // The base Start may have disabled the component; then no spawner is built and no countdown
    // starts.
    if (!get_enabled()) return;
    const ActorHealthDefinition* record = get_HealthRecord();
    auto slot = std::make_shared<ObjectiveSlot>();
    slot->animalId = record->thrownDefinitionId;
    slot->behaviourId = record->get_Id();  // the thrown targets share this record
    spawnInfo = std::make_shared<ActorSpawnInfo>(slot);
    spawner = std::make_unique<ActorSpawner>(spawnInfo);
    // Without a prefab there is nothing to throw, so the launcher disables itself before its
    // countdown starts.
    if (spawner->get_Prefab() == nullptr) {
        set_enabled(false);
        return;
    }
    countdown.Start(record->throwAtStart ? 0.0f : engine::Random::Range(record->throwDelayMin, record->throwDelayMax));
}

// Time only counts while a director exists. Registering asks for a turn; the next wait begins at
// the end of ThrowRoutine, not here.
void TargetThrower::Update() {
    TargetActivationDirector* director = Director();
    if (director == nullptr) return;
    countdown.Tick(engine::Time::get_deltaTime());
    if (!countdown.get_IsDone()) return;
    countdown.Stop();
    director->Register(get_Actor());
}

// The delay argument is ignored. The switch stays on until ThrowRoutine turns it off after the
// last throw.
void TargetThrower::SwitchOn(float) {
    set_IsOn(true);
    countdown.Stop();
    StartCoroutine(ThrowRoutine());
}

bool TargetThrower::HandleEvent(int, const StateArgs&) { return false; }

engine::IEnumerator TargetThrower::ThrowRoutine() {
    const ActorHealthDefinition* record = get_HealthRecord();
    int remaining = engine::Random::Range(record->throwCountMin, record->throwCountMax);
    while (remaining > 0) {
        // Counted down before spawning, so a failed spawn uses up a throw and the loop still ends.
        --remaining;
        AnimalActor* actor = spawner->Spawn();
        if (actor == nullptr) {
            // A throw that builds nothing is left out; the volley goes on.
            engine::Debug::LogError("The launcher " + get_gameObject()->get_name() + " could not build its target '" +
                                    record->thrownDefinitionId + "'");
        } else if (auto* target = actor->GetComponent<ThrownTarget>()) {
            const engine::Transform* own = get_transform();
            target->get_transform()->set_position(own->get_position());
            const float tilt = -engine::Random::Range(record->tiltMin, record->tiltMax);
            const float heading = engine::Random::Range(record->headingMin, record->headingMax);
            // The rightmost factor acts first: heading, then tilt, then the launcher's own
            // rotation, so both angles are relative to the launcher.
            const engine::Quaternion rotation = own->get_rotation() *
                                                engine::Quaternion::AngleAxis(tilt, engine::Vector3(1.0f, 0.0f, 0.0f)) *
                                                engine::Quaternion::AngleAxis(heading, engine::Vector3::up);
            target->Launch(rotation, engine::Random::Range(record->throwSpeedMin, record->throwSpeedMax));
            ++thrown;
        }
        // With an interval of zero the whole volley leaves without a pause between throws.
        if (record->throwInterval > 0.0f) co_yield engine::WaitForSeconds(record->throwInterval);
    }
    // Suspends at least once even for an empty volley or a zero interval, so the steps below do
    // not run within the SwitchOn call.
    co_yield nullptr;
    countdown.Start(engine::Random::Range(record->throwDelayMin, record->throwDelayMax));
    set_IsOn(false);
    ++volleys;
    if (TargetActivationDirector* director = Director()) director->Unregister(get_Actor());
}

// The direction goes into the velocity only; the object itself starts unrotated, because Update
// turns it about the up axis alone.
void ThrownTarget::Launch(const engine::Quaternion& direction, float speed) {
    get_transform()->set_rotation(engine::Quaternion::identity);
    velocity = MathUtil::ForwardOf(direction) * speed;
}

// Returns false even after breaking the target. A missing effect is skipped, and the target is
// destroyed all the same.
bool ThrownTarget::HandleEvent(int eventId, const StateArgs&) {
    if (eventId != kKilledEvent) return false;
    const auto* effect = dynamic_cast<engine::GameObject*>(ContentLoader::Load(
        kBreakEffectPath, &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kBuiltInResources));
    const engine::Transform* own = get_transform();
    if (effect != nullptr) {
        if (engine::Object* instance = engine::Object::Instantiate(effect, own->get_position(), own->get_rotation()))
            engine::Object::Destroy(instance, kBreakEffectLife);
    }
    engine::Object::Destroy(get_gameObject());
    return false;
}

void ThrownTarget::Update() {
    const float dt = engine::Time::get_deltaTime();
    age += dt;
    if (age > kLifeTime) {
        engine::Object::Destroy(get_gameObject());
        return;
    }
    // Velocity changes before position, so the step uses the new speed: from rest with dt 0.1, y
    // velocity becomes -0.98 and y drops by 0.098.
    velocity += engine::Vector3(0.0f, -kGravity, 0.0f) * dt;
    engine::Transform* own = get_transform();
    own->set_position(own->get_position() + velocity * dt);
    spinAngle += spinSpeed * dt;
    // One subtraction is enough while a frame turns less than a full circle: 350 plus 36 gives
    // 386, stored as 26.
    if (spinAngle > 360.0f) spinAngle -= 360.0f;
    own->set_rotation(engine::Quaternion::AngleAxis(spinAngle, engine::Vector3::up));
}

void GlobalShaderTint::Apply() const {
    engine::Shader::SetGlobalColor(kTintProperty, tint);
    engine::Shader::SetGlobalFloat(kLevelProperty, level);
}

// Global shader values outlive the component, so neutral white and 1 are put back.
void GlobalShaderTint::OnDestroy() {
    engine::Shader::SetGlobalColor(kTintProperty, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    engine::Shader::SetGlobalFloat(kLevelProperty, 1.0f);
}

}  // namespace game

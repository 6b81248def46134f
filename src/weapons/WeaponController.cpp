/*
 * Runs one gun's state machine: Start builds nine states, Update ticks the current one each frame
 * and tells subscribers when the frame ended in a different state. A posted action lives for one
 * update, in which the states can read it before Update clears it; Fire skips that slot and goes
 * to the machine as an event. Magazine, shooter and aim controller are looked up through the gun
 * on each call, so a missing link gives null, false or a neutral value. The machine exists only
 * from Start on, so the methods that use it test for null first.
 */
#include "weapons/WeaponController.h"

#include <sstream>

#include "core/AnimationStateHelper.h"
#include "core/CallbackComponent.h"
#include "core/DebugAssert.h"
#include "core/TransformUtils.h"
#include "engine/GUI.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/ConsumableKinds.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "presentation/ImpactEffects.h"
#include "weapons/AimController.h"
#include "weapons/EffectPool.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/WeaponStates.h"

namespace game {

// Runs during static initialization. The two getter calls construct both debug options then, not
// at their first use.
const bool WeaponController::registered = [] {
    engine::TypeRegistry::Register<WeaponController, engine::MonoBehaviour>("WeaponController")
        .Method("FireShot", &WeaponController::FireShot)
        .Method("SpawnMuzzleFlash", &WeaponController::SpawnMuzzleFlash)
        .Method("ShowProjectileModel", &WeaponController::ShowProjectileModel)
        .Method("HideProjectileModel", &WeaponController::HideProjectileModel);
    (void)get_ShootEveryTarget();
    (void)get_StateLabel();
    return true;
}();

WeaponController::WeaponController() = default;
WeaponController::~WeaponController() = default;

DebugOptionBool& WeaponController::get_ShootEveryTarget() {
    // A function-local static is built on the first call, so the option is ready even when another
    // static initializer asks for it.
    static DebugOptionBool option(kShootEveryTargetOption, false);
    return option;
}

DebugOptionBool& WeaponController::get_StateLabel() {
    static DebugOptionBool option(kStateLabelOption, false);
    return option;
}

void WeaponController::Start() {
    auto* helper = get_gameObject()->GetComponent<AnimationStateHelper>();
    if (helper == nullptr) helper = get_gameObject()->AddComponent<AnimationStateHelper>();
    helper->SetCullingType(0);
    animation = helper;
    // The machine has to exist before the AddState calls. Until then get_CurrentState reports 0
    // and events are dropped.
    machine = std::make_unique<StateMachine<WeaponController>>(*this, kStateCount);
    // The ids equal the WeaponStateId values and index the names in StateLabelName, so a new or
    // moved state has to change in all three places and in kStateCount.
    machine->AddState<WeaponStateLowered>(0);
    machine->AddState<WeaponStateReady>(1);
    machine->AddState<WeaponStateFiring>(2);
    machine->AddState<WeaponStateRepeatFiring>(3);
    machine->AddState<WeaponStateReloading>(4);
    machine->AddState<WeaponStateCycling>(5);
    machine->AddState<WeaponStateZooming>(6);
    machine->AddState<WeaponStateRaising>(7);
    machine->AddState<WeaponStateLowering>(8);
    auto* callback = get_gameObject()->AddComponent<CallbackComponent>();
    // The lambda holds a raw pointer to this controller, which is why OnDestroy destroys the
    // component.
    callback->add_Callback([this] { DrawDebugLabel(); });
    // The first activation ends here: a gun with a weapon starts lowered.
    if (get_Weapon() != nullptr) machine->ChangeState(0);
}

void WeaponController::OnEnable() {
    // Does nothing before Start has built the machine; Start does the first lowering itself.
    if (machine != nullptr && get_Weapon() != nullptr) ResetToLowered();
}

void WeaponController::Update() {
    if (machine == nullptr) return;
    const int before = get_CurrentState();
    // Counted down before the machine runs, so states see this frame's value. It is not clamped
    // and keeps falling below zero.
    blendTimer -= engine::Time::get_deltaTime();
    machine->Update();
    // Cleared only after the states have run. An action posted from inside machine->Update is
    // therefore dropped too, unless the state reads it in the same update.
    requestedAction = WeaponAction::None;
    const int after = get_CurrentState();
    // Only the states at both ends of the update are compared: 1 to 2 to 5 in one update reports
    // just 5, and 1 to 2 and back to 1 reports nothing.
    if (after == before) return;
    // Iterates over a copy, because a handler may add or remove handlers. One removed during this
    // round can still be called once more.
    const auto handlers = stateChanged;
    for (const auto& [id, handler] : handlers) handler(after);
}

void WeaponController::OnDestroy() {
    if (engine::GameObject* object = get_gameObject())
        if (auto* callback = object->GetComponent<CallbackComponent>()) engine::Object::Destroy(callback);
}

void WeaponController::set_Weapon(RangedWeapon* value) {
    // The weapon is meant to be set once; the assert looks at the old value, so even passing null
    // trips it when a weapon is present.
    DebugAssert::Assert(weapon.get() == nullptr, "The weapon controller already has a weapon");
    weapon = value;
}

// The reference is stored as a plain engine object; the cast gives null for an empty reference as
// well as for an object of another type.
RangedWeapon* WeaponController::get_Weapon() const { return dynamic_cast<RangedWeapon*>(weapon.get()); }

AnimationStateHelper* WeaponController::get_AnimationComponent() const {
    return dynamic_cast<AnimationStateHelper*>(animation.get());
}

WeaponMagazine* WeaponController::GetMagazine() const {
    const RangedWeapon* gun = get_Weapon();
    return gun != nullptr ? gun->get_Magazine() : nullptr;
}

PlayerShooter* WeaponController::GetShooter() const {
    const RangedWeapon* gun = get_Weapon();
    return gun != nullptr ? gun->get_Shooter() : nullptr;
}

AimController* WeaponController::GetAimController() const {
    const PlayerShooter* shooter = GetShooter();
    return shooter != nullptr ? shooter->get_AimController() : nullptr;
}

bool WeaponController::IsShooterHeld() const {
    const PlayerShooter* shooter = GetShooter();
    return shooter != nullptr && shooter->get_IsHeld();
}

bool WeaponController::IsMagazineEmpty() const {
    const WeaponMagazine* magazine = GetMagazine();
    // A gun without a magazine counts as not empty, and so does an unlimited magazine.
    return magazine != nullptr && magazine->get_IsEmpty();
}

bool WeaponController::IsScoped() const {
    const AimController* aim = GetAimController();
    return aim != nullptr && aim->IsScoped();
}

bool WeaponController::IsAimingView() const {
    const AimController* aim = GetAimController();
    if (aim == nullptr) return false;
    if (aim->IsScoped()) return true;
    // The move into the scope counts as aiming only while the scope is held; once fully scoped,
    // the hold no longer matters.
    if (!aim->get_ScopeHeld()) return false;
    return aim->IsEnteringScope();
}

void WeaponController::RequestAction(WeaponAction action) {
    // A pending Reload, Raise or Lower blocks every later request, Fire included. A pending ZoomIn
    // can be replaced by Reload, but not by None, so a request cannot be cancelled this way.
    if (requestedAction != WeaponAction::None &&
        (action == WeaponAction::None ||
         (requestedAction != WeaponAction::ZoomIn && requestedAction != WeaponAction::ZoomOut)))
        return;
    // Fire is never stored. With ZoomIn pending, event 2 is sent at once and ZoomIn stays in the
    // slot.
    if (action == WeaponAction::Fire) {
        SendStateEvent(2);
        return;
    }
    requestedAction = action;
}

int WeaponController::get_CurrentState() const { return machine != nullptr ? machine->get_CurrentStateId() : 0; }

void WeaponController::SendStateEvent(int eventId, const StateArgs& args) {
    if (machine != nullptr) machine->SendEvent(eventId, args);
}

// Unlike ResetToLowered, this also drops the pending action and does not require a weapon.
void WeaponController::Reset() {
    requestedAction = WeaponAction::None;
    if (machine != nullptr) machine->ChangeState(0);
}

void WeaponController::ResetToLowered() {
    DebugAssert::Assert(get_Weapon() != nullptr, "The weapon controller has no weapon");
    if (machine != nullptr) machine->ChangeState(0);
}

void WeaponController::UseAlternateReady() {
    const RangedWeapon* gun = get_Weapon();
    if (machine == nullptr || gun == nullptr || gun->get_Definition() == nullptr ||
        gun->get_Definition()->get_Mechanism() != 4)
        return;
    // Registers under id 1, the id Start gave WeaponStateReady, so code that changes to state 1
    // needs no knowledge of the variant.
    machine->AddState<WeaponStateReadyAlternate>(1);
    // A gun already in state 1 is sent into it again to pick up the new state; from other states
    // the swap counts at the next entry into 1.
    if (get_CurrentState() == 1) machine->ChangeState(1);
}

void WeaponController::UseDefaultReady() {
    const RangedWeapon* gun = get_Weapon();
    if (machine == nullptr || gun == nullptr || gun->get_Definition() == nullptr ||
        gun->get_Definition()->get_Mechanism() != 4)
        return;
    machine->AddState<WeaponStateReady>(1);
    if (get_CurrentState() == 1) machine->ChangeState(1);
}

int WeaponController::add_ShotFired(WeaponEventHandlers::ShotFiredHandler handler) {
    // Both handler lists draw from one counter starting at 1, so an id is unique across them:
    // after a shot handler gets 1, a state handler gets 2, and remove_ShotFired(2) erases nothing.
    const int id = nextHandlerId++;
    shotFired.emplace_back(id, std::move(handler));
    return id;
}

void WeaponController::remove_ShotFired(int id) {
    std::erase_if(shotFired, [id](const auto& entry) { return entry.first == id; });
}

int WeaponController::add_StateChanged(WeaponEventHandlers::StateChangedHandler handler) {
    const int id = nextHandlerId++;
    stateChanged.emplace_back(id, std::move(handler));
    return id;
}

void WeaponController::remove_StateChanged(int id) {
    std::erase_if(stateChanged, [id](const auto& entry) { return entry.first == id; });
}

namespace {
// The slow-motion consumable's reload factor (its first) or reload-end factor (its second).
float SlowMotionFactor(bool end) {
    // Every fallback is 1, which leaves the speed it multiplies unchanged.
    if (!GameDatabase::get_Exists()) return 1.0f;
    const auto* consumable = dynamic_cast<const FiveFactorConsumable*>(GameDatabase::get_Instance().GetConsumable(8));
    if (consumable == nullptr) return 1.0f;
    return end ? consumable->get_Factor1() : consumable->get_Factor0();
}

float ActionSpeed(const RangedWeapon* gun) {
    // Without a gun or definition the speed is 0, which Stretch treats as 1: Stretch(2, 0) stays 2
    // seconds.
    return gun != nullptr && gun->get_Definition() != nullptr ? gun->get_Definition()->get_ActionSpeed() : 0.0f;
}
}  // namespace

float WeaponController::GetReloadSpeed() const {
    float speed = ActionSpeed(get_Weapon());
    const AimController* aim = GetAimController();
    // With an action speed of 1.5 and a factor of 2 the result is 3, so Stretch turns 3 seconds
    // into 1.
    if (aim != nullptr && aim->HasAbilities(8)) speed *= SlowMotionFactor(false);
    return speed;
}

float WeaponController::GetReloadEndSpeed() const {
    float speed = ActionSpeed(get_Weapon());
    const AimController* aim = GetAimController();
    if (aim != nullptr && aim->HasAbilities(8)) speed *= SlowMotionFactor(true);
    return speed;
}

namespace {
// The state as the label names it: its name, or its number when it has none
// (-1 before the first state change).
std::string StateLabelName(int state) {
    static constexpr const char* kNames[] = {"Lowered",   "Ready",     "Firing",  "RepeatFiring", "Reloading",
                                             "Cycling",   "Zooming",   "Raising", "Lowering"};
    // The range check keeps -1 from indexing the table; it is printed as "-1".
    return state >= 0 && state < WeaponController::kStateCount ? kNames[state] : std::to_string(state);
}
}  // namespace

std::string WeaponController::GetDebugLabel() const {
    const RangedWeapon* gun = get_Weapon();
    const AnimationStateHelper* helper = get_AnimationComponent();
    // An empty result is the signal for DrawDebugLabel to draw nothing.
    if (!get_StateLabel() || gun == nullptr || helper == nullptr) return {};
    std::ostringstream label;
    label << (gun->get_Definition() != nullptr ? gun->get_Definition()->get_Id() : std::string()) << " state "
          << StateLabelName(get_CurrentState()) << " clip "
          << (helper->get_CurrentName().empty() ? std::string("(none)") : helper->get_CurrentName()) << " speed "
          << helper->get_Speed() << " time " << helper->get_NormalizedTime();
    return label.str();
}

void WeaponController::DrawDebugLabel() const {
    const std::string text = GetDebugLabel();
    if (text.empty()) return;
    const auto width = static_cast<float>(engine::Screen::get_width());
    const auto height = static_cast<float>(engine::Screen::get_height());
    // The box is centred across half the width in the bottom 15 percent: on 1920 by 1080 it starts
    // at 480, 918 and measures 960 by 162.
    engine::GUI::Label(engine::Rect(width / 4.0f, 0.85f * height, width / 2.0f, 0.15f * height), text);
}

void WeaponController::SpawnMuzzleFlash() {
    // Both singletons must exist before an effect is requested, so the call is harmless in a scene
    // without them.
    if (!ImpactEffects::get_Exists() || !EffectPool::get_Exists()) return;
    RangedWeapon* gun = get_Weapon();
    if (gun == nullptr) return;
    constexpr int kMuzzleFlashMount = 10;
    engine::Transform* mount = gun->get_Mounts().GetObject(kMuzzleFlashMount);
    constexpr int kMuzzleFlashPrefab = 4;  // the flash the impact effects show for a shot
    engine::GameObject* prefab = gun->get_EffectPrefab(kMuzzleFlashPrefab);
    if (mount == nullptr || prefab == nullptr) return;
    // Parenting to the mount makes the flash follow the gun while it lasts; a null result means
    // there is nothing to attach.
    if (engine::GameObject* flash = ImpactEffects::SpawnEffect(prefab, 1.0f))
        TransformUtils::SetParent(mount, flash, true);
}

void WeaponController::ShowProjectileModel() {
    if (RangedWeapon* gun = get_Weapon()) gun->SetProjectileModelVisible(true);
}

void WeaponController::HideProjectileModel() {
    if (RangedWeapon* gun = get_Weapon()) gun->SetProjectileModelVisible(false);
}

}  // namespace game

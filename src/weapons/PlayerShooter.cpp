/*
 * Runs the player's side of a mission: which gun is in hand, where it hangs, what the overlays
 * show and how the player takes damage and dies. Awake gathers the helper components, then Setup
 * fills the slots and ends in SelectSlot, which attaches the gun, configures both overlays and
 * tells the listeners. Update retries a lost rig, moves the guns while they are put away or
 * brought back, and drives the end sequence's camera. Two pieces of state steer much of this: the
 * selected slot, and the holder object, whose existence means that the guns are away.
 */
#include "weapons/PlayerShooter.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "actors/ChargeStates.h"
#include "actors/MissionEndSequence.h"
#include "app/AppRoot.h"
#include "core/DebugAssert.h"
#include "core/EngineUtils.h"
#include "core/WeaponMeter.h"
#include "debug/DebugOptionBool.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector4.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/RefillMeterSettings.h"
#include "gamedata/ScopeDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModelDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/TSoundThemePlayer.h"
#include "screens/MissionHudController.h"
#include "screens/ScopeOverlayController.h"
#include "weapons/AimController.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponOverlay.h"
#include "weapons/WeaponScope.h"
#include "weapons/WeaponSlotObjects.h"

namespace game {

// Runs during static initialisation. The two getter calls build their function-local options here,
// so both exist without waiting for someone to ask for them.
const bool PlayerShooter::registered = [] {
    engine::TypeRegistry::Register<PlayerShooter, engine::MonoBehaviour>("PlayerShooter");
    (void)get_FillScopeMeterOption();
    (void)get_EmptyScopeMeterOption();
    return true;
}();

// Appending keeps the list in creation order, which FindActive relies on to return the oldest
// match. The destructor takes the entry out again, so the list holds no dangling pointers.
PlayerShooter::PlayerShooter() { instances.push_back(this); }

PlayerShooter::~PlayerShooter() { std::erase(instances, this); }

bool PlayerShooter::get_IsUnderAttack() { return AttackState::get_ActiveAttackers() > 0; }

PlayerShooter* PlayerShooter::FindActive() {
    if (engine::Engine::Current() == nullptr) return nullptr;
    for (PlayerShooter* shooter : instances) {
        // The object is tested for null as well, since the list holds a shooter from its
        // constructor on, whatever it is attached to by then.
        const engine::GameObject* object = shooter->get_gameObject();
        if (shooter->IsAlive() && object != nullptr && object->get_activeInHierarchy()) return shooter;
    }
    return nullptr;
}

namespace {

// Reuses a component already on the object. This is what lets a shooter added by Create take over
// the model and sound player left by the one it replaces instead of stacking duplicates.
template <class T>
T* GetOrAdd(engine::GameObject* object) {
    T* component = object->GetComponent<T>();
    return component != nullptr ? component : object->AddComponent<T>();
}

}  // namespace

void PlayerShooter::Awake() {
    engine::GameObject* object = get_gameObject();
    aimController = GetOrAdd<AimController>(object);
    weaponModel = GetOrAdd<WeaponModel>(object);
    // May be null at this point; Update keeps asking through ReacquireRig until a rig turns up.
    rig = ShooterRig::get_Instance();
    // Two overlays of the object's own, or two new ones. Of two found, the
    // first decides the roles: in texture mode it is the scope's.
    const std::vector<WeaponOverlay*> found = object->GetComponentsInChildren<WeaponOverlay>(true);
    if (found.empty()) {
        crosshairOverlay = object->AddComponent<WeaponOverlay>();
        scopeOverlay = object->AddComponent<WeaponOverlay>();
    } else {
        DebugAssert::Assert(found.size() == 2, "The shooter holds two weapon overlays");
        WeaponOverlay* first = found[0];
        // With a single overlay found, the missing one is added and takes whichever role the first
        // leaves free. Overlays beyond the second are ignored.
        WeaponOverlay* second = found.size() > 1 ? found[1] : object->AddComponent<WeaponOverlay>();
        const bool scopeFirst = first->get_IsTextureMode();
        crosshairOverlay = scopeFirst ? second : first;
        scopeOverlay = scopeFirst ? first : second;
    }
    soundPlayer = GetOrAdd<TSoundThemePlayer>(object);
}

// The references are stored as plain engine objects, so this getter and its siblings cast on each
// call and give null for an empty reference. Callers must check the result.
WeaponModel* PlayerShooter::get_WeaponModel() const { return dynamic_cast<WeaponModel*>(weaponModel.get()); }

WeaponOverlay* PlayerShooter::get_CrosshairOverlay() const {
    return dynamic_cast<WeaponOverlay*>(crosshairOverlay.get());
}

WeaponOverlay* PlayerShooter::get_ScopeOverlay() const { return dynamic_cast<WeaponOverlay*>(scopeOverlay.get()); }

TSoundThemePlayer* PlayerShooter::get_SoundPlayer() const {
    return dynamic_cast<TSoundThemePlayer*>(soundPlayer.get());
}

void PlayerShooter::set_SoundPlayer(TSoundThemePlayer* value) { soundPlayer = value; }

// An object named "Hunter" gives "Sounds.Hunter", so renaming the object changes the theme its
// sounds come from. The shooter must be attached to an object.
std::string PlayerShooter::get_SoundThemePath() const { return kSoundThemeFolder + get_gameObject()->get_name(); }

void PlayerShooter::PlaySound(const std::string& eventName) const {
    if (TSoundThemePlayer* player = get_SoundPlayer()) (void)player->PlayEvent(eventName, get_SoundThemePath());
}

// Existence is checked before the instance is asked for. Without a database or a settings record
// the struct's initial values, 0.25 and 0.25, are returned.
PlayerShooter::CrosshairTuning PlayerShooter::GetCrosshairTuning() {
    CrosshairTuning tuning;
    // The camera and aim tuning record's two shooter values: growth, then shrink.
    if (const RefillMeterSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_RefillMeterSettings() : nullptr) {
        tuning.growth = settings->get_ShooterTuning1();
        tuning.shrink = settings->get_WeaponSwitchTuning();
    }
    return tuning;
}

DebugOptionBool& PlayerShooter::get_FillScopeMeterOption() {
    // Built once, on the first call, and shared from then on. The callback drops both of its
    // arguments, so switching the option on or off has the same effect.
    static DebugOptionBool option(kFillScopeMeterOption, false, [](bool, DebugOptionBool&) { FillScopeMeter(); });
    return option;
}

DebugOptionBool& PlayerShooter::get_EmptyScopeMeterOption() {
    static DebugOptionBool option(kEmptyScopeMeterOption, false, [](bool, DebugOptionBool&) { EmptyScopeMeter(); });
    return option;
}

namespace {

// Prefers the application root's shooter and falls back to the first active one. Any missing link,
// be it shooter, gun, scope or meter, gives null, which turns both debug actions into no-ops.
WeaponMeter* CurrentScopeMeter() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    if (shooter == nullptr) shooter = PlayerShooter::FindActive();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    return scope != nullptr ? scope->get_Meter() : nullptr;
}

}  // namespace

void PlayerShooter::FillScopeMeter() {
    if (WeaponMeter* meter = CurrentScopeMeter()) meter->Add(1.0f);
}

void PlayerShooter::EmptyScopeMeter() {
    if (WeaponMeter* meter = CurrentScopeMeter()) meter->Empty();
}

// The rig is turned before the shot so that Fire runs with the new aim. The steps are independent:
// without a rig the controller still fires.
void PlayerShooter::AimAtAndFire(const engine::Vector3& point) {
    if (ShooterRig* own = get_Rig()) own->AimAt(point, 0.001f);
    if (AimController* aim = get_AimController()) aim->Fire();
}

// On a screen 1080 pixels high the unit is 540, so fractions of 0.05 and 0.2 give a range of 27 to
// 108 pixels.
PlayerShooter::SizeRange PlayerShooter::GetCrosshairSizeRange(const WeaponDefinition* definition) {
    if (definition == nullptr) return {};
    const float unit = GetOverlayUnit();
    return {unit * definition->get_OverlayMinFraction(), unit * definition->get_OverlayMaxFraction()};
}

// The height is converted before halving, so an odd one keeps its half: 1081 gives 540.5.
float PlayerShooter::GetOverlayUnit() { return static_cast<float>(engine::Screen::get_height()) * 0.5f; }

void PlayerShooter::SetOverlaysShown(bool shown) {
    if (WeaponOverlay* overlay = get_CrosshairOverlay()) overlay->SetShown(shown);
    if (WeaponOverlay* overlay = get_ScopeOverlay()) overlay->SetShown(shown);
}

void PlayerShooter::SetOverlaysSuppressed(bool suppressed) {
    if (WeaponOverlay* overlay = get_ScopeOverlay()) overlay->SetSuppressed(suppressed);
    if (WeaponOverlay* overlay = get_CrosshairOverlay()) overlay->SetSuppressed(suppressed);
}

void PlayerShooter::SuppressRootOverlays(bool suppressed) {
    if (PlayerShooter* shooter = AppRoot::FindShooter()) shooter->SetOverlaysSuppressed(suppressed);
}

PlayerShooter* PlayerShooter::Create(PlayerShooter* oldShooter, const std::vector<RangedWeapon*>& weapons) {
    DebugAssert::Assert(oldShooter != nullptr, "A new shooter replaces an old one");
    if (oldShooter == nullptr) return nullptr;
    engine::GameObject* object = oldShooter->get_gameObject();
    const bool wasActive = object->get_activeSelf();
    // Setup uses references that Awake fills, so the object is made active before the new
    // component is added. Its former state is put back only once setup is done.
    object->SetActive(true);
    // The controller is reached through the old shooter, so it has to go first. It must also be
    // gone before the new Awake runs, or GetOrAdd would pick it up again. After the next line
    // oldShooter may no longer be used.
    if (AimController* aim = oldShooter->get_AimController()) engine::Object::DestroyImmediate(aim);
    engine::Object::DestroyImmediate(oldShooter);
    auto* shooter = object->AddComponent<PlayerShooter>();
    shooter->Setup(weapons);
    // The overlays may be the ones the old shooter used, still carrying its colour, and SelectSlot
    // does not reset the scope overlay's colour in every case.
    for (WeaponOverlay* overlay : {shooter->get_CrosshairOverlay(), shooter->get_ScopeOverlay()})
        if (overlay != nullptr) overlay->SetColor(WeaponOverlay::get_DefaultColor());
    if (!wasActive) object->SetActive(false);
    return shooter;
}

// Re-attaches just the gun in hand; the others are attached when they are selected. If there is
// still no rig, AttachWeapon does nothing and the next frame tries again.
void PlayerShooter::ReacquireRig() {
    if (get_Rig() != nullptr) return;
    rig = ShooterRig::get_Instance();
    AttachWeapon(get_CurrentWeapon());
}

ShooterRig* PlayerShooter::get_Rig() const { return dynamic_cast<ShooterRig*>(rig.get()); }

AimController* PlayerShooter::get_AimController() const { return dynamic_cast<AimController*>(aimController.get()); }

// Null for an index outside 0 to 2 as well as for an empty slot, so get_CurrentWeapon can be null
// too.
RangedWeapon* PlayerShooter::GetWeapon(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    return dynamic_cast<RangedWeapon*>(weapons[static_cast<std::size_t>(slot)].get());
}

// Null entries are skipped. With guns of class 1, 3 and 3, the last one ends up in slot 1; the
// earlier class 3 gun loses its place but has already been switched off.
void PlayerShooter::Setup(const std::vector<RangedWeapon*>& list) {
    DebugAssert::Assert(!isSetUp, "The shooter is set up once");
    DebugAssert::Assert(!list.empty() && list.front() != nullptr, "The shooter needs a first weapon");
    for (auto& weapon : weapons) weapon = nullptr;
    for (RangedWeapon* weapon : list) {
        if (weapon == nullptr) continue;
        const int slot = SlotForWeapon(weapon);
        weapons[static_cast<std::size_t>(slot)] = weapon;
        weapon->set_Shooter(this);
        if (slot != 0) weapon->get_gameObject()->SetActive(false);
    }
    // The selected slot starts at 0, so nothing is switched off here, but the rest of SelectSlot
    // still runs and prepares the first gun. It comes before Init so that the aim controller
    // starts with a gun selected.
    SelectSlot(0);
    if (AimController* aim = get_AimController()) aim->Init(this);
    isSetUp = true;
}

int PlayerShooter::SlotForCategory(std::int32_t weaponClass) {
    switch (weaponClass) {
        case 1: return 0;
        case 3: return 1;
        default: return 2;
    }
}

// A missing gun or definition counts as slot 2, so the result is a valid index in every case.
int PlayerShooter::SlotForWeapon(const RangedWeapon* weapon) {
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    return definition != nullptr ? SlotForCategory(definition->get_Class()) : 2;
}

// Undoes SlotForCategory for classes 1, 2 and 3 only. Any other class is lost on the way: class 7
// goes to slot 2, which comes back as 2.
std::int32_t PlayerShooter::CategoryForSlot(int slot) {
    switch (slot) {
        case 0: return 1;
        case 1: return 3;
        default: return 2;
    }
}

// Out-of-range slots are clamped: -1 selects 0 and 5 selects 2. Selecting the gun already in hand
// skips the switch but repeats everything after it, which refreshes the attachment and overlays
// and calls the listeners again.
void PlayerShooter::SelectSlot(int slot) {
    const int index = std::clamp(slot, 0, kSlotCount - 1);
    RangedWeapon* next = GetWeapon(index);
    RangedWeapon* current = get_CurrentWeapon();
    if (current != next) {
        if (current != nullptr) current->get_gameObject()->SetActive(false);
        selectedSlot = index;
    }
    // Read again because the slot may just have changed. With no gun to show, the method hides
    // both overlays and leaves before the listeners are called.
    RangedWeapon* shown = get_CurrentWeapon();
    if (shown == nullptr) {
        SetOverlaysShown(false);
        return;
    }
    shown->get_gameObject()->SetActive(true);
    shown->SetVisible(true);
    AttachWeapon(shown);
    if (WeaponModel* model = get_WeaponModel()) {
        model->BindTo(shown->get_gameObject());
        model->SetVisible(true);
    }
    const WeaponDefinition* definition = shown->get_Definition();
    const float unit = GetOverlayUnit();
    if (WeaponOverlay* crosshair = get_CrosshairOverlay()) {
        const SizeRange range = GetCrosshairSizeRange(definition);
        crosshair->SetImage(kCrosshairImage, range.min, range.max);
        crosshair->SetColor(WeaponOverlay::get_DefaultColor());
        // The tuning is in overlay units per second and the overlay works in pixels: 0.25 on a
        // 1080-pixel-high screen becomes 135 pixels per second.
        crosshair->SetShrinkRate(unit * GetCrosshairTuning().shrink);
    }
    // A gun without a model record leaves the configured pose as it was.
    if (const WeaponModelDefinition* model = shown->get_ModelDefinition()) {
        configuredScopePosition = model->get_OffsetA();
        configuredScopeRotation = model->get_OffsetB();
    }
    // Cleared first so that a gun without a definition does not inherit the last gun's offset. The
    // scope's own offset is then added to the height alone: 0.01 from the gun and 0.03 from the
    // scope make 0.04.
    scopeOffset = engine::Vector3::zero;
    if (definition != nullptr)
        scopeOffset = {definition->get_AimOffsetX(), definition->get_AimOffsetY(), definition->get_AimOffsetZ()};
    const WeaponScope* scope = shown->get_Scope();
    const ScopeDefinition* scopeRecord = scope != nullptr ? scope->get_Record() : nullptr;
    if (scopeRecord != nullptr) scopeOffset.y += scopeRecord->get_AimOffset();
    if (WeaponOverlay* view = get_ScopeOverlay()) {
        // Three cases: a full scope view, with the default texture when the record names none; a
        // small reticle; or no image. The reticle gets equal minimum and maximum sizes, so it
        // stays fixed, at 21.6 pixels for a unit of 540.
        if (shown->IsScopeKind2()) {
            const engine::Object* texture = scopeRecord != nullptr ? scopeRecord->get_OverlayRef() : nullptr;
            const std::string name = texture != nullptr ? texture->get_name() : std::string();
            view->SetTexture(name.empty() ? std::string(kDefaultScopeTexture) : name);
        } else if (scope != nullptr && scope->get_SmallReticle()) {
            view->SetImage(kCrosshairImage, kSmallReticleSize * unit, kSmallReticleSize * unit);
            view->SetColor(WeaponOverlay::get_DefaultColor());
        } else {
            view->ClearImage();
        }
    }
    if (WeaponOverlay* crosshair = get_CrosshairOverlay()) crosshair->set_FrontFlag(false);
    // The scope view starts hidden after each selection, whatever the last gun left on screen.
    if (WeaponOverlay* view = get_ScopeOverlay()) {
        view->set_FrontFlag(true);
        view->SetShown(false);
    }
    // The loop runs over a copy, so a handler may add or remove handlers without breaking the
    // iteration. One removed during the loop is still called this time.
    const auto handlers = weaponChanged;
    for (const auto& [id, handler] : handlers) handler(this);
}

void PlayerShooter::AttachWeapon(RangedWeapon* weapon) {
    ShooterRig* own = get_Rig();
    if (own == nullptr || weapon == nullptr) return;
    // While the guns are away a newly selected one goes under the holder, so it is lowered along
    // with the rest.
    engine::Transform* parent = weaponsHolder.get() != nullptr ? weaponsHolder->get_transform() : own->get_transform();
    engine::Transform* transform = weapon->get_transform();
    transform->SetParent(parent, false);
    transform->set_localPosition(hipPosition);
    transform->set_localRotation(engine::Quaternion::Euler(hipRotation));
}

// Each slot is emptied at once, so the getters stop returning a gun already marked for
// destruction. The selected slot index is kept.
void PlayerShooter::DestroyWeapons() {
    for (auto& weapon : weapons) {
        if (auto* gun = dynamic_cast<RangedWeapon*>(weapon.get())) engine::Object::Destroy(gun->get_gameObject());
        weapon = nullptr;
    }
}

// A duration of -1 means the default, which differs by direction: putting away takes 0.75 seconds,
// bringing back is immediate. Repeated calls in the same direction only update the overlays.
void PlayerShooter::SetWeaponsAway(bool away, float duration) {
    ShooterRig* own = get_Rig();
    if (away) {
        if (weaponsHolder.get() != nullptr) {
            SetOverlaysShown(false);
            return;
        }
        awayBlend.SetTarget(EasingKind::Linear, 1.0f, duration == -1.0f ? kDefaultAwayDuration : duration, 0.0f);
        weaponsHolder = engine::GameObject::Create(kHolderName);
        if (own != nullptr) weaponsHolder->get_transform()->SetParent(own->get_transform(), false);
        // The holder starts at the rig's origin, and the guns are moved under it with their world
        // pose kept, so nothing jumps before the blend begins to lower them.
        weaponsHolder->get_transform()->set_localPosition(engine::Vector3::zero);
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (RangedWeapon* weapon = GetWeapon(slot)) weapon->get_transform()->SetParent(weaponsHolder->get_transform(), true);
        SetOverlaysShown(false);
        return;
    }
    WeaponOverlay* crosshair = get_CrosshairOverlay();
    if (weaponsHolder.get() == nullptr) {
        if (crosshair != nullptr) crosshair->SetShown(get_CanFire());
        return;
    }
    if (duration == -1.0f)
        awayBlend.SetValue(0.0f);
    else
        awayBlend.SetTarget(EasingKind::Linear, 0.0f, duration, 0.0f);
    // Both offsets are cleared before the guns change parent. The move keeps world poses, so guns
    // taken from a holder still lowered by 2 would stay 2 too low under the rig.
    get_transform()->set_position(engine::Vector3::zero);
    weaponsHolder->get_transform()->set_localPosition(engine::Vector3::zero);
    if (ShooterRig* instance = ShooterRig::get_Instance())
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (RangedWeapon* weapon = GetWeapon(slot)) weapon->get_transform()->SetParent(instance->get_transform(), true);
    engine::Object::Destroy(weaponsHolder.get());
    // Emptied right away because the holder reference is what AttachWeapon, Update and
    // get_AreWeaponsAway test.
    weaponsHolder = nullptr;
    if (crosshair != nullptr) crosshair->SetShown(get_CanFire());
}

void PlayerShooter::Update() {
    // A scene change may have replaced the rig the gun hung under.
    if (get_Rig() == nullptr) ReacquireRig();
    // The blend value scales a drop of 2 units: 0.5 puts the guns 1 unit down, 1 puts them fully
    // away. Without a holder only the shooter's own object is moved.
    if (!awayBlend.get_IsDone()) {
        awayBlend.Update(engine::Time::get_deltaTime());
        const engine::Vector3 offset(0.0f, -2.0f * awayBlend.get_Value(), 0.0f);
        get_transform()->set_position(offset);
        if (weaponsHolder.get() != nullptr) weaponsHolder->get_transform()->set_localPosition(offset);
    }
    if (endSequence != nullptr) endSequence->UpdateCamera();
}

// Bringing the guns back without a blend removes the holder, which would otherwise outlive the
// shooter that refers to it.
void PlayerShooter::OnDestroy() {
    SetWeaponsAway(false, -1.0f);
    ClearEndSequence();
}

// The sequence's scene objects are removed through Destroy while it still exists. Once it is
// reset, Die would start a new sequence, since its once-only check is this pointer.
void PlayerShooter::ClearEndSequence() {
    if (endSequence == nullptr) return;
    endSequence->Destroy();
    endSequence.reset();
}

// The gun's own active flag serves as the state, so a repeated call changes nothing, and the hand
// model is switched only together with the gun.
void PlayerShooter::SetWeaponHidden(bool hidden) {
    RangedWeapon* weapon = get_CurrentWeapon();
    if (weapon == nullptr) return;
    engine::GameObject* object = weapon->get_gameObject();
    // The hand model's own object: the model component sits on the shooter's object.
    const WeaponModel* model = get_WeaponModel();
    engine::GameObject* modelObject = model != nullptr ? model->get_Model() : nullptr;
    if (hidden && object->get_activeSelf()) {
        object->SetActive(false);
        if (modelObject != nullptr) modelObject->SetActive(false);
    }
    if (!hidden && !object->get_activeSelf()) {
        object->SetActive(true);
        if (modelObject != nullptr) modelObject->SetActive(true);
    }
}

// Goes through SetVisible and leaves the objects' active flags alone, so it does not affect what
// SetWeaponHidden tests.
void PlayerShooter::SetModelVisible(bool visible) {
    if (WeaponModel* model = get_WeaponModel()) model->SetVisible(visible);
    if (RangedWeapon* weapon = get_CurrentWeapon()) weapon->SetVisible(visible);
}

void PlayerShooter::UpdateScopeCamera(float t, bool applyTimeEffects) {
    ScopeOverlayController::SetRigSteadiness(t);
    ScopeOverlayController::ApplySlowMotion(applyTimeEffects);
}

void PlayerShooter::ComputeScopePose() {
    RangedWeapon* weapon = get_CurrentWeapon();
    const WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    engine::Transform* eye = nullptr;
    if (scope != nullptr) {
        // The eye point is searched for under mount 0 when the scope has a record and under mount
        // 8 when it has none. Failing that, the gun's direct children are tried, and the first
        // with the right name wins.
        const engine::Transform* anchor = weapon->get_Mounts().GetObject(scope->get_Record() != nullptr ? 0 : 8);
        if (anchor != nullptr)
            if (engine::GameObject* found = EngineUtils::FindChild(engine::Ref<engine::GameObject>(anchor->get_gameObject()), kEyePointName))
                eye = found->get_transform();
        if (eye == nullptr)
            for (int i = 0; i < weapon->get_transform()->get_childCount(); ++i)
                if (engine::Transform* child = weapon->get_transform()->GetChild(i);
                    child->get_gameObject()->get_name() == kEyePointName) {
                    eye = child;
                    break;
                }
    }
    if (eye == nullptr) {
        // The offset shifts only the position and is used only here; a pose derived from an eye
        // point ignores it.
        scopePosition = configuredScopePosition + scopeOffset;
        scopeRotation = configuredScopeRotation;
        return;
    }
    // The gun placed so that the eye point sits at its parent's origin, axes aligned.
    const engine::Transform* gun = weapon->get_transform();
    const engine::Transform* parent = gun->get_parent();
    const engine::Matrix4x4 parentToWorld =
        parent != nullptr ? parent->get_localToWorldMatrix() : engine::Matrix4x4::identity;
    // The eye's pose in the space of the gun's parent, the same space as the gun's local pose, so
    // the two can be combined.
    const engine::Matrix4x4 eyeInParent = parentToWorld.get_inverse() * eye->get_localToWorldMatrix();
    const engine::Matrix4x4 gunLocal =
        engine::Matrix4x4::TRS(gun->get_localPosition(), gun->get_localRotation(), engine::Vector3::one);
    // Undoing the eye's pose carries the gun along. With no rotation, a gun at (0, -1.7, 0) and an
    // eye at (0, -1.5, 0.1) give (0, -0.2, -0.1), which puts the eye at the origin. For an
    // unscaled gun the result does not depend on where it currently hangs, so it can be computed
    // in the middle of a transition.
    const engine::Matrix4x4 placed = eyeInParent.get_inverse() * gunLocal;
    // Column 3 holds the position, columns 1 and 2 the up and forward axes, from which the
    // rotation is rebuilt as Euler angles.
    const engine::Vector4 translation = placed.GetColumn(3);
    const engine::Vector4 up = placed.GetColumn(1);
    const engine::Vector4 forward = placed.GetColumn(2);
    scopePosition = engine::Vector3(translation.x, translation.y, translation.z);
    scopeRotation = engine::Quaternion::LookRotation(engine::Vector3(forward.x, forward.y, forward.z),
                                                     engine::Vector3(up.x, up.y, up.z))
                        .get_eulerAngles();
}

// False for a gun that fails IsScopeKind2, even while the aim controller reports being scoped.
bool PlayerShooter::get_IsLookingThroughScope() const {
    const RangedWeapon* weapon = get_CurrentWeapon();
    const AimController* aim = get_AimController();
    return weapon != nullptr && weapon->IsScopeKind2() && aim != nullptr && aim->IsScoped();
}

// An engaged charge makes this true even with no gun in hand.
bool PlayerShooter::get_CanFire() const {
    const RangedWeapon* weapon = get_CurrentWeapon();
    return (weapon != nullptr && weapon->IsMechanismNot4()) || IsScriptedAimActive();
}

// Hits on a dead player and amounts of zero or less are ignored. With 30 health left, a hit of 50
// clamps health to 0 and runs Die first; the HUD then receives 0 health and the full 50. The hurt
// sound plays for the fatal hit too.
void PlayerShooter::TakeDamage(AnimalActor* attacker, float amount) {
    if (health <= 0.0f || amount <= 0.0f) return;
    health -= amount;
    if (health <= 0.0f) {
        health = 0.0f;
        (void)Die(attacker);
    }
    if (MissionHudController* hud = MissionHudController::get_Instance(); hud != nullptr && MissionHudController::IsHudShown())
        hud->OnPlayerDamaged(attacker, health, maxHealth, amount);
    PlaySound(kHurtSoundEvent);
}

float PlayerShooter::Die(AnimalActor* attacker) {
    if (endSequence != nullptr) return 0.0f;
    const AnimalDefinition* definition = attacker != nullptr ? attacker->get_Definition() : nullptr;
    failureReason = definition != nullptr && definition->get_Kind() == 4 ? 4 : 5;
    // Stored before Start runs, so a call to Die made from within it returns 0 instead of starting
    // a second sequence.
    endSequence = std::make_unique<MissionEndSequence>();
    const float length = endSequence->Start(false);
    // Without a session the sequence still plays and its length is still returned.
    if (MissionSession* session = AppRoot::FindMissionSession()) {
        // Forced: the player's death ends the mission as lost even after another end.
        session->EndMission(false, false, true, failureReason, length);
        if (MissionProgress* progress = session->get_Progress()) progress->endedByActor = true;
    }
    return length;
}

// Ids count up from 1 and are not reused within a shooter. The handlers belong to this component,
// so a shooter made by Create starts with none and listeners must register again.
int PlayerShooter::add_WeaponChanged(std::function<void(PlayerShooter*)> handler) {
    const int id = nextHandlerId++;
    weaponChanged.emplace_back(id, std::move(handler));
    return id;
}

// An id that is unknown or already removed has no effect.
void PlayerShooter::remove_WeaponChanged(int id) {
    std::erase_if(weaponChanged, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace game

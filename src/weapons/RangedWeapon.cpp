/*
 * Builds a gun's working stats and keeps its modules in step with them. Awake makes the magazine,
 * scope and muzzle modules, then Initialize clones the record's definition, applies the default
 * parts and configures the modules from the result. Selecting an option adds its part to that
 * clone or rebuilds the clone from the record, and both ways end in ConfigureModules. Parts go
 * onto the clone only, which is why a rebuild can start again from the record. The duration
 * getters read the same clone and fall back to clip lengths.
 */
#include "weapons/RangedWeapon.h"

#include <algorithm>

#include "core/AnimationStateHelper.h"
#include "core/DebugAssert.h"
#include "core/WeaponMeter.h"
#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ShotSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "services/SceneObjectUtils.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ScopeAbility.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/WeaponScope.h"

namespace game {

namespace {
constexpr float kDefaultMeterValue = 3.0f;

// The database's existence is tested before its instance is asked for. With no database, or a
// database without shooting settings, the meter gets 3.0.
float MeterValue() {
    if (!GameDatabase::get_Exists()) return kDefaultMeterValue;
    const ShotSettings* settings = GameDatabase::get_Instance().get_ShootingSettings();
    return settings != nullptr ? settings->get_AttachmentValue() : kDefaultMeterValue;
}
}  // namespace

// The lambda runs once while static objects are initialised, which registers the type before any
// code asks for it by use; the returned true only gives the constant a value.
const bool RangedWeapon::registered = [] {
    engine::TypeRegistry::Register<RangedWeapon, engine::MonoBehaviour>("RangedWeapon");
    return true;
}();

// -1 means that nothing is selected. The array's own zeros would read as option 0 selected in each
// slot, since 0 is a valid option index.
RangedWeapon::RangedWeapon() { selectedOptions.fill(-1); }
RangedWeapon::~RangedWeapon() = default;

void RangedWeapon::Awake() {
    selectedOptions.fill(-1);
    for (auto& module : modules) module = nullptr;
    // The mounts must be filled before the modules are made, because GetOrAddModule looks up each
    // module's mount object in them.
    mounts.Fill(get_gameObject());
    (void)GetOrAddModule<WeaponMagazine>(kMagazineSlot);
    (void)GetOrAddModule<WeaponScope>(kScopeSlot);
    (void)GetOrAddModule<MuzzleAttachment>(kMuzzleSlot);
    WeaponController* found = get_gameObject()->GetComponent<WeaponController>();
    if (found == nullptr) found = get_gameObject()->AddComponent<WeaponController>();
    controller = found;
    SceneObjectUtils::SetLayerRecursively(get_gameObject(), kWeaponLayer);
}

// The reference is stored as a plain engine object and cast on each call. A null reference stays
// null through the cast, so callers must test the result.
WeaponController* RangedWeapon::get_Controller() const { return dynamic_cast<WeaponController*>(controller.get()); }

PlayerShooter* RangedWeapon::get_Shooter() const { return dynamic_cast<PlayerShooter*>(shooter.get()); }

void RangedWeapon::set_Shooter(PlayerShooter* owner) { shooter = owner; }

void RangedWeapon::Initialize(WeaponRecord* record_, WeaponModelDefinition* modelDefinition_) {
    DebugAssert::Assert(record == nullptr, "A weapon is initialised once");
    record = record_;
    modelDefinition = modelDefinition_;
    assetTracker = std::make_unique<ContentLoadScope>();
    // A missing record or record definition leaves this null. The default parts and
    // ConfigureModules then do nothing, and the definition tests below answer false.
    definition = record != nullptr && record->get_Definition() != nullptr ? record->get_Definition()->Clone() : nullptr;
    (void)ApplyDefaultModules();
    ConfigureModules(true);
    // A controller that already drives a weapon fails the setter's assertion
    // and is handed this one all the same.
    if (WeaponController* own = get_Controller()) own->set_Weapon(this);
    // Reads modelDefinition and loads through assetTracker, so both are set above.
    LoadEffectPrefabs();
}

// ApplyPart changes the definition in place, so this must follow a fresh clone, as it does in
// Initialize and RebuildDefinition. A second run on the same clone would apply the default parts
// twice.
bool RangedWeapon::ApplyDefaultModules() {
    if (definition == nullptr || record == nullptr) return false;
    bool any = false;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (const WeaponDefinition* part = record->GetDefaultModuleOfSlot(slot); part != nullptr && part->IsAlive()) {
            definition->ApplyPart(part);
            any = true;
        }
    return any;
}

// Pushes the definition's current values into the magazine and scope. It must run after each
// change to the definition, or the modules go on working with the old values.
void RangedWeapon::ConfigureModules(bool initial) {
    if (definition == nullptr) return;
    const WeaponDefinition& d = *definition;
    if (WeaponMagazine* magazine = get_Magazine())
        magazine->Configure(d.get_MagazineKind(), d.get_MagazineCapacity(), d.get_TotalShots());
    WeaponScope* scope = get_Scope();
    if (scope == nullptr) return;
    engine::GameObject* scopeObject = scope->get_gameObject();
    // On the first run the scope has not been handed a meter yet, so one is looked for on its
    // object. Later runs use the one the scope was given.
    WeaponMeter* meter = initial ? scopeObject->GetComponent<WeaponMeter>() : scope->get_Meter();
    if (d.get_HasMeter()) {
        if (meter == nullptr) meter = scopeObject->AddComponent<WeaponMeter>();
        meter->Setup(d.get_MeterDuration(), MeterValue());
    } else {
        // On the first run a meter that was found is left on the object and just not passed on;
        // later runs destroy it. The pointer is cleared either way, so the scope's Configure call
        // receives null.
        if (meter != nullptr && !initial) engine::Object::Destroy(meter);
        meter = nullptr;
    }
    ScopeAbility* ability = initial ? scopeObject->GetComponent<ScopeAbility>() : scope->get_Ability();
    // Only class 1 has an ability. It follows the same find, add or drop steps as the meter above.
    if (d.get_Class() == 1) {
        if (ability == nullptr) ability = scopeObject->AddComponent<ScopeAbility>();
        ability->Setup(d.get_AbilityUses(), d.get_AbilityDuration());
    } else {
        if (ability != nullptr && !initial) engine::Object::Destroy(ability);
        ability = nullptr;
    }
    // The upper bound is never passed below the lower one: a minimum of 4 with a maximum of 2 goes
    // in as 4 and 4.
    scope->Configure(d.get_ScopeKind(), d.get_SmallReticle(), meter, ability, d.get_ScopeMin(),
                     std::max(d.get_ScopeMin(), d.get_ScopeMax()));
}

// Slots count from 1 and the array from 0, so slot 7 is read from index 6. Slots outside 1 to 18
// give null.
ModelAttachment* RangedWeapon::GetModule(int slot) const {
    if (slot < 1 || slot > kSlotCount) return nullptr;
    return dynamic_cast<ModelAttachment*>(modules[static_cast<std::size_t>(slot - 1)].get());
}

void RangedWeapon::SetModule(int slot, ModelAttachment* module) {
    if (slot < 1 || slot > kSlotCount) return;
    auto& entry = modules[static_cast<std::size_t>(slot - 1)];
    // The second test matters because GetOrAddModule stores the module it has just found in the
    // same slot again; without it that module would be destroyed.
    if (entry.get() != nullptr && entry.get() != module) engine::Object::Destroy(entry.get());
    entry = module;
}

// Null both when the slot is empty and when it holds a module of another type.
WeaponMagazine* RangedWeapon::get_Magazine() const { return dynamic_cast<WeaponMagazine*>(GetModule(kMagazineSlot)); }

WeaponScope* RangedWeapon::get_Scope() const { return dynamic_cast<WeaponScope*>(GetModule(kScopeSlot)); }

MuzzleAttachment* RangedWeapon::get_Muzzle() const { return dynamic_cast<MuzzleAttachment*>(GetModule(kMuzzleSlot)); }

ScopeAbility* RangedWeapon::get_ScopeAbility() const {
    const WeaponScope* scope = get_Scope();
    return scope != nullptr ? scope->get_Ability() : nullptr;
}

void RangedWeapon::DestroyModules() {
    for (auto& module : modules) {
        if (module.get() != nullptr) engine::Object::DestroyImmediate(module.get());
        module = nullptr;
    }
}

// A missing module is created with the type its slot calls for. A plain ModelAttachment in the
// muzzle, magazine or scope slot would make that slot's typed getter return null.
void RangedWeapon::AttachModuleModel(int slot, engine::GameObject* model, const std::string& key) {
    ModelAttachment* module = GetModule(slot);
    if (module == nullptr) {
        if (slot == kMuzzleSlot)
            module = GetOrAddModule<MuzzleAttachment>(slot);
        else if (slot == kMagazineSlot)
            module = GetOrAddModule<WeaponMagazine>(slot);
        else if (slot == kScopeSlot)
            module = GetOrAddModule<WeaponScope>(slot);
        else if (slot >= 1 && slot <= kSlotCount)
            module = GetOrAddModule<ModelAttachment>(slot);
    }
    if (slot == 8 || slot == 11) {
        // One projectile model at a time: the one it replaces goes, whoever made it.
        if (projectileModel.get() != nullptr && projectileModel.get() != model)
            engine::Object::Destroy(projectileModel.get());
        projectileModel = model;
        projectileModelOwned = false;  // the model belongs to the module
    }
    if (module == nullptr) return;
    module->SetModel(model);
    module->Configure(key);
}

int RangedWeapon::GetSelectedIndex(int slot) const {
    if (slot < 1 || slot > kSlotCount) return -1;
    return selectedOptions[static_cast<std::size_t>(slot - 1)];
}

// Returns true without any work when the wanted option is already selected, so its part is not
// applied a second time.
bool RangedWeapon::SelectOption(int slot, int index) {
    if (slot < 1 || slot > kSlotCount) return false;
    // Each negative index counts as no selection: -5 becomes -1.
    const int wanted = std::max(index, -1);
    auto& selected = selectedOptions[static_cast<std::size_t>(slot - 1)];
    if (wanted == selected) return true;
    const WeaponModuleSlot* options = record != nullptr ? record->GetModuleSlot(slot) : nullptr;
    WeaponDefinition* option = options != nullptr ? options->GetOption(wanted) : nullptr;
    // Refused before anything changes, so the earlier selection stays. Index 0 is accepted even
    // when the slot has no such option, and then adds no part.
    if (wanted >= 1 && option == nullptr) return false;
    const int previous = selected;
    // Stored before the rebuild, which reads the selections back through GetSelectedOption.
    selected = wanted;
    if (previous < 0) {
        // Nothing of this slot is in the definition yet: the option is added on top.
        if (definition != nullptr && option != nullptr) definition->ApplyPart(option);
        ConfigureModules(false);
    } else {
        // An applied part is not taken off again, so a change from option 2 to option 0 starts
        // over from the record.
        RebuildDefinition();
    }
    return true;
}

WeaponDefinition* RangedWeapon::GetSelectedOption(int slot) const {
    const int index = GetSelectedIndex(slot);
    if (index < 0 || record == nullptr) return nullptr;
    const WeaponModuleSlot* options = record->GetModuleSlot(slot);
    return options != nullptr ? options->GetOption(index) : nullptr;
}

void RangedWeapon::ClearSelections() {
    bool changed = false;
    for (auto& selected : selectedOptions) {
        if (selected != -1) changed = true;
        selected = -1;
    }
    // All slots are cleared first, so however many selections there were, one rebuild covers them.
    if (changed) RebuildDefinition();
}

// Replaces the definition object, so a raw pointer from get_Definition must be fetched again
// afterwards. Without a record definition the current one is kept.
void RangedWeapon::RebuildDefinition() {
    if (record == nullptr || record->get_Definition() == nullptr) return;
    definition = record->get_Definition()->Clone();
    (void)ApplyDefaultModules();
    // Options go on after all the default parts, in slot order, whatever order they were selected
    // in.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (const WeaponDefinition* option = GetSelectedOption(slot)) definition->ApplyPart(option);
    ConfigureModules(false);
}

void RangedWeapon::SetVisible(bool value) {
    // A repeated value does nothing, so renderers added since the last change are not brought into
    // line by calling this again with the same value.
    if (value == visible) return;
    visible = value;
    for (engine::Renderer* renderer : get_gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renderer->set_enabled(value);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (ModelAttachment* module = GetModule(slot)) module->SetVisible(value);
}

bool RangedWeapon::IsMechanism8() const { return definition != nullptr && definition->get_Mechanism() == 8; }

// Also false without a definition, so a false answer does not prove that the mechanism is 4.
bool RangedWeapon::IsMechanismNot4() const { return definition != nullptr && definition->get_Mechanism() != 4; }

bool RangedWeapon::IsClass1() const { return definition != nullptr && definition->get_Class() == 1; }

bool RangedWeapon::IsScopeKind2() const {
    const WeaponScope* scope = get_Scope();
    return scope != nullptr && scope->get_IsKind2();
}

// With 0.4 seconds configured the result is 0.4. With 0 or less it is the length of the clip's
// state, or 0 when there is no controller or animation component to ask.
float RangedWeapon::GetActionDuration(const std::string& clip, float seconds) const {
    if (seconds > 0.0f) return seconds;
    const WeaponController* own = get_Controller();
    const AnimationStateHelper* animation = own != nullptr ? own->get_AnimationComponent() : nullptr;
    return animation != nullptr ? animation->GetStateLength(clip) : 0.0f;
}

namespace {

using Timing = float (WeaponDefinition::*)() const;

// Takes the timing as a member pointer so that each getter below is one pairing of clip and
// timing. Without a definition the timing counts as 0, which leads to the clip length.
float Timed(const RangedWeapon& weapon, const char* clip, Timing timing) {
    const WeaponDefinition* definition = weapon.get_Definition();
    return weapon.GetActionDuration(clip, definition != nullptr ? (definition->*timing)() : 0.0f);
}

}  // namespace

using C = WeaponClips;
using D = WeaponDefinition;

float RangedWeapon::get_CycleDuration() const { return Timed(*this, C::kCycle, &D::get_CycleDuration); }
float RangedWeapon::get_ReloadStartDuration() const { return Timed(*this, C::kReloadStart, &D::get_ReloadStartTime); }
float RangedWeapon::get_ReloadEndDuration() const { return Timed(*this, C::kReloadEnd, &D::get_ReloadEndTime); }
float RangedWeapon::get_LoadShotDuration() const { return Timed(*this, C::kLoadShot, &D::get_ReloadRoundTime); }
// The scope clips' pair of getters shares the first action time; no state reads
// them (Ready times its scope clips with the definition's scope-clip duration).
float RangedWeapon::get_ScopeClipADuration() const { return Timed(*this, C::kScopeA, &D::get_FirstActionTime); }
float RangedWeapon::get_ScopeClipBDuration() const { return Timed(*this, C::kScopeB, &D::get_FirstActionTime); }
float RangedWeapon::get_FireDuration() const { return Timed(*this, C::kFire, &D::get_FireDuration); }
// The scoped clips share the timing of their unscoped pair.
float RangedWeapon::get_FireScopedDuration() const { return Timed(*this, C::kFireScoped, &D::get_FireDuration); }
float RangedWeapon::get_RepeatFireDuration() const {
    return Timed(*this, C::kAlternateIdle, &D::get_RepeatFireDuration);
}
float RangedWeapon::get_RepeatFireScopedDuration() const {
    return Timed(*this, C::kRepeatScopedReference, &D::get_RepeatFireDuration);
}
// This and its scoped partner give the same value while the timing is positive; they differ only
// when each falls back to its own clip.
float RangedWeapon::get_FollowUpDuration() const { return Timed(*this, C::kFollowUp, &D::get_FollowUpDuration); }
float RangedWeapon::get_FollowUpScopedDuration() const {
    return Timed(*this, C::kFollowUpScoped, &D::get_FollowUpDuration);
}
float RangedWeapon::get_MagazineReloadDuration() const {
    return Timed(*this, C::kMagazineReload, &D::get_ReloadFullTime);
}

}  // namespace game

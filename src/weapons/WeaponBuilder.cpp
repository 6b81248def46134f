/*
 * Builds live guns through nested coroutines. LoadWeapons waits for one LoadWeapon per request;
 * that one asks the content tracker for the model, lets CreateWeaponObject put a RangedWeapon on
 * it, then selects and loads the parts slot by slot. Each wait for the tracker polls the done flag
 * of a shared delivery record which the tracker's callback fills in. The busy flag covers a
 * LoadWeapon run, and RebuildWeapon, which swaps the component within a single call, expects it to
 * be clear. The readiness queries ask the tracker about the same content without building
 * anything.
 */
#include "weapons/WeaponBuilder.h"

#include <array>
#include <memory>

#include "core/AnimationClipBuilder.h"
#include "core/DebugAssert.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ScopeDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModelDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "services/SceneObjectUtils.h"
#include "weapons/ModelAttachment.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/WeaponScope.h"

namespace game {

namespace {

// What the tracker delivers. Shared with its callback, since a download may
// end after the routine that waits for it was stopped.
struct ModelDelivery {
    engine::Ref<engine::GameObject> model;
    WeaponRecord* record = nullptr;
    bool done = false;
};

// Serves two loads: a part's model, and the extra object of a weapon model, which leaves part
// null.
struct PartDelivery {
    engine::Ref<engine::GameObject> object;
    WeaponDefinition* part = nullptr;
    bool done = false;
};

}  // namespace

const bool WeaponBuilder::registered = [] {
    engine::TypeRegistry::Register<WeaponBuilder, engine::MonoBehaviour>("WeaponBuilder");
    return true;
}();

// For "guns/rifle" the slash is at 4 and the result is "rifle"; for "guns/" the text would start
// at 5, the length of the name, so the name comes back whole.
std::string WeaponBuilder::LastSegment(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash + 1 >= name.size()) return name;
    return name.substr(slash + 1);
}

// The requests are taken by value because the coroutine runs on after the caller's statement has
// ended, when a reference could dangle.
engine::IEnumerator WeaponBuilder::LoadWeapons(std::vector<WeaponBuildRequest> requests, WeaponsDone callback) {
    // Shared with the callbacks, which may outlive this routine when it is stopped.
    // (Callbacks are made before the co_yield: a closure built inside a
    // co_yield expression does not survive it with this compiler.)
    auto results = std::make_shared<std::vector<RangedWeapon*>>();
    const WeaponDone append = [results](RangedWeapon* weapon) { results->push_back(weapon); };
    for (const WeaponBuildRequest& request : requests) {
        // Skipped requests add no entry, so positions in the result are not slot numbers: for the
        // ids a, empty, b the list has two entries and b is at index 1.
        if (request.weaponId.empty()) continue;
        co_yield StartCoroutine(LoadWeapon(request.weaponId, request.optionIndices, append));
    }
    if (callback) callback(*results);
    co_yield nullptr;
}

engine::IEnumerator WeaponBuilder::LoadWeapon(std::string weaponId, std::vector<std::int32_t> options,
                                              WeaponDone callback) {
    DebugAssert::Assert(!busy, "The weapon builder builds one weapon at a time");
    busy = true;
    auto delivery = std::make_shared<ModelDelivery>();
    // A coroutine returns no value to the one waiting for it, so CreateWeaponObject hands the gun
    // back through this shared cell.
    auto created = std::make_shared<RangedWeapon*>(nullptr);
    RangedWeapon* weapon = nullptr;
    engine::GameObject* model = nullptr;
    WeaponRecord* record = nullptr;
    WeaponModelDefinition* modelDefinition = nullptr;
    const bool accepted = WeaponContentTracker::get_Instance().EnsureWeaponContent(
        weaponId, [delivery](engine::GameObject* object, WeaponRecord* loaded) {
            delivery->model = object;
            delivery->record = loaded;
            delivery->done = true;
        });
    // A refused request is not waited for, since done might never be set; weapon stays null and
    // the callback still runs.
    if (accepted) {
        while (!delivery->done) co_yield nullptr;
        model = delivery->model.get();
        record = delivery->record;
        if (model != nullptr) {
            if (record != nullptr && record->get_Definition() != nullptr && GameDatabase::get_Exists())
                modelDefinition =
                    GameDatabase::get_Instance().GetWeaponModel(record->get_Definition()->get_ModelKey());
            const WeaponDone store = [created](RangedWeapon* made) { *created = made; };
            co_yield StartCoroutine(CreateWeaponObject(model, record, modelDefinition, store));
            weapon = *created;
            DebugAssert::Assert(weapon != nullptr, "Weapon not created: " + weaponId);
            if (weapon != nullptr) {
                for (std::size_t i = 0; i < options.size(); ++i) {
                    // List positions start at 0, slots at 1: options {2, 0} select option 2 in
                    // slot 1 and option 0 in slot 2.
                    const int slot = static_cast<int>(i) + 1;
                    (void)weapon->SelectOption(slot, options[i]);
                    co_yield StartCoroutine(LoadModuleModel(weapon, slot, options[i]));
                }
                // Runs after the loop, when each slot in the list has had its option selected and
                // its part load has ended.
                weapon->ApplyOwnViewEffect();
            }
        }
    }
    // Called while busy is still set, so a callback must not start another load or a rebuild
    // directly; both assert that the flag is clear.
    if (callback) callback(weapon);
    // A routine stopped midway does not get here, so whoever stops it has to clear the flag with
    // set_Busy.
    busy = false;
    co_yield nullptr;
}

engine::IEnumerator WeaponBuilder::CreateWeaponObject(engine::GameObject* model, WeaponRecord* record,
                                                      WeaponModelDefinition* modelDefinition, WeaponDone callback) {
    DebugAssert::Assert(model != nullptr, "A weapon needs its model object");
    DebugAssert::Assert(record != nullptr, "A weapon needs its record");
    DebugAssert::Assert(modelDefinition != nullptr, "A weapon needs its model definition");
    // Repeats the asserts as a branch, so that the caller waiting for the callback gets an answer
    // even where an assert lets execution go on.
    if (model == nullptr || record == nullptr || modelDefinition == nullptr) {
        // Nothing can be built: the load ends as a refused one.
        if (callback) callback(nullptr);
        co_return;
    }
    // The model may be destroyed during the wait for the extra object, so later steps go through
    // this reference and check it again.
    engine::Ref<engine::GameObject> modelRef(model);
    model->set_name(LastSegment(modelDefinition->get_ModelName()));
    auto extra = std::make_shared<PartDelivery>();
    if (WeaponContentTracker::get_Instance().LoadContentObject(modelDefinition->get_ExtraObjectName(),
                                                               [extra](engine::GameObject* object) {
                                                                   extra->object = object;
                                                                   extra->done = true;
                                                               })) {
        while (!extra->done) co_yield nullptr;
        if (extra->object.get() != nullptr && modelRef.get() != nullptr)
            extra->object->get_transform()->SetParent(modelRef->get_transform(), false);
    }
    RangedWeapon* weapon = nullptr;
    if (modelRef.get() != nullptr) {
        weapon = modelRef->AddComponent<RangedWeapon>();
        weapon->Initialize(record, modelDefinition);
        auto* builder = modelRef->GetComponent<AnimationClipBuilder>();
        weapon->set_ClipBuilder(builder);
        // The sound themes of the model's timed events load before its first shot.
        if (builder != nullptr) builder->PreloadReferencedAssets();
    }
    if (callback) callback(weapon);
    co_yield nullptr;
}

engine::IEnumerator WeaponBuilder::LoadModuleModel(RangedWeapon* weapon, int slot, int index) {
    engine::Ref<engine::Object> weaponRef(weapon);
    auto delivery = std::make_shared<PartDelivery>();
    if (weapon == nullptr ||
        !WeaponContentTracker::get_Instance().LoadPartObject(
            weapon->get_Record(), slot, index, [delivery](engine::GameObject* loaded, WeaponDefinition* definition) {
                delivery->object = loaded;
                delivery->part = definition;
                delivery->done = true;
            })) {
        co_yield nullptr;
        co_return;
    }
    while (!delivery->done) co_yield nullptr;
    if (delivery->object.get() != nullptr)
        SceneObjectUtils::SetLayerRecursively(delivery->object.get(), RangedWeapon::kWeaponLayer);
    // Attaching happens even when no object arrived, so AttachModuleModel is also told about a
    // slot whose part came without a model.
    if (weaponRef.get() != nullptr)
        weapon->AttachModuleModel(slot, delivery->object.get(),
                                  delivery->part != nullptr ? delivery->part->get_ModelKey() : std::string());
    co_yield nullptr;
}

// Works in three steps: copy what must survive out of the old gun, destroy it, then fill a fresh
// component on the same game object. Whatever is needed from old has to be read before it is
// destroyed, and the caller must go on with the returned pointer.
RangedWeapon* WeaponBuilder::RebuildWeapon(RangedWeapon* old) {
    DebugAssert::Assert(!busy, "No weapon is rebuilt while one is loading");
    DebugAssert::Assert(old != nullptr, "A weapon is given to rebuild");
    if (old == nullptr) return nullptr;
    engine::GameObject* object = old->get_gameObject();
    const bool wasActive = object->get_activeSelf();
    object->SetActive(true);

    WeaponModelDefinition* modelDefinition = old->get_ModelDefinition();
    AnimationClipBuilder* clipBuilder = old->get_ClipBuilder();
    WeaponRecord* record = old->get_Record();
    std::array<int, RangedWeapon::kSlotCount> selected{};
    // Held as references, so that a model which does not survive the teardown reads as null and
    // its slot is skipped when the models are attached again.
    std::array<engine::Ref<engine::GameObject>, RangedWeapon::kSlotCount> models{};
    for (int slot = 1; slot <= RangedWeapon::kSlotCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot - 1);
        selected[i] = old->GetSelectedIndex(slot);
        if (const ModelAttachment* module = old->GetModule(slot)) models[i] = module->get_Model();
    }
    const bool visible = old->get_Visible();
    ScopeDefinition* scopeRecord = old->get_Scope() != nullptr ? old->get_Scope()->get_Record() : nullptr;
    const std::string muzzleKey = old->get_Muzzle() != nullptr ? old->get_Muzzle()->get_RecordKey() : std::string();
    MuzzleRecord* muzzleRecord = old->get_Muzzle() != nullptr ? old->get_Muzzle()->get_Record() : nullptr;

    if (clipBuilder != nullptr) clipBuilder->ClearLoadedAssets();
    old->DestroyModules();
    if (WeaponController* controller = old->get_Controller()) engine::Object::DestroyImmediate(controller);
    // Destroyed at once rather than later in the frame, so the object does not carry two
    // RangedWeapon components when the new one is added.
    engine::Object::DestroyImmediate(old);

    auto* weapon = object->AddComponent<RangedWeapon>();
    weapon->Initialize(record, modelDefinition);
    weapon->set_ClipBuilder(clipBuilder);
    weapon->SetVisible(visible);
    for (int slot = 1; slot <= RangedWeapon::kSlotCount; ++slot)
        (void)weapon->SelectOption(slot, selected[static_cast<std::size_t>(slot - 1)]);
    for (int slot = 1; slot <= RangedWeapon::kSlotCount; ++slot)
        if (engine::GameObject* model = models[static_cast<std::size_t>(slot - 1)].get())
            weapon->AttachModuleModel(slot, model, {});
    if (weapon->get_Scope() != nullptr) weapon->get_Scope()->set_Record(scopeRecord);
    // The muzzle's record goes over as it was, whether or not it came from its key.
    if (MuzzleAttachment* muzzle = weapon->get_Muzzle()) {
        muzzle->Configure(muzzleKey);
        // Has to follow Configure, so that the saved record is the last one written.
        muzzle->set_Record(muzzleRecord);
    }
    weapon->ApplyOwnViewEffect();
    if (!wasActive) object->SetActive(false);
    return weapon;
}

bool WeaponBuilder::AreModulesReady(const std::string& weaponId, const std::vector<std::int32_t>& options) {
    WeaponContentTracker& tracker = WeaponContentTracker::get_Instance();
    bool ready = tracker.IsWeaponContentReady(weaponId);
    WeaponRecord* record = WeaponContentTracker::GetRecord(weaponId);
    if (record == nullptr) return ready;
    // Every part is asked, so each missing one is noted with the tracker.
    for (std::size_t i = 0; i < options.size(); ++i)
        ready = tracker.IsPartReady(record, static_cast<int>(i) + 1, options[i]) && ready;
    return ready;
}

// Stops at the first gun that is not ready, so later guns are not asked about in that call.
// Requests with an empty id are passed over, and an empty list counts as ready.
bool WeaponBuilder::AreWeaponsReady(const std::vector<WeaponBuildRequest>& requests) {
    for (const WeaponBuildRequest& request : requests)
        if (!request.weaponId.empty() && !AreModulesReady(request.weaponId, request.optionIndices)) return false;
    return true;
}

}  // namespace game

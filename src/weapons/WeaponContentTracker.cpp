/*
 * Decides whether gun and part content is present, and fetches, loads and copies it on request.
 * The readiness checks note what is missing in the pending map, which RetryPending reads to ask
 * for the content again. Loading goes through EnsureContent, which answers a handler at once or
 * after a download, and the handlers then instantiate the object. Names whose load was started
 * here are kept in a list, so that ReleaseLoaded can let go of them later.
 */
#include "weapons/WeaponContentTracker.h"

#include <algorithm>

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "core/DebugAssert.h"
#include "engine/Animation.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PartModelRecords.h"
#include "gamedata/ScopeDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModelDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponSlotHelper.h"

namespace game {

namespace {

const engine::TypeInfo* GameObjectType() { return &engine::TypeRegistry::Get<engine::GameObject>(); }

// In this mode there are no entries to look up or download, so callers test it before touching
// one.
bool BuiltIn() { return ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources; }

}  // namespace

// readiness

bool WeaponContentTracker::IsWeaponContentReady(const std::string& weaponId) {
    return IsWeaponRecordReady(GetRecord(weaponId));
}

// A null record counts as ready, since there is nothing to fetch. Once a name is in the pending
// map the answer stays false without another look at the content, until ClearPending empties the
// map.
bool WeaponContentTracker::IsWeaponRecordReady(WeaponRecord* record) {
    if (record == nullptr) return true;
    if (pending.contains(record->get_Name())) return false;
    WeaponModelDefinition* model = nullptr;
    if (TryGetWeaponModel(record, model)) {
        const std::vector<std::string> names = model->GetContentNames();
        if (std::all_of(names.begin(), names.end(), [](const std::string& name) { return IsContentAvailable(name); }))
            return true;
    }
    // The lookup can fail and still give out a model, namely one with an empty prefab name, so the
    // model is tested here on its own. The null part marks the note as one for a whole gun, which
    // RetryPending relies on.
    pending.emplace(record->get_Name(), PendingContentRecord(model != nullptr ? model->get_PrefabName() : std::string(),
                                                             record->get_Definition(), nullptr));
    return false;
}

// Parts without a model key have nothing to show and count as ready. Notes are keyed by part id,
// so a part missing on one gun is also reported missing on the next, and the note keeps the first
// gun.
bool WeaponContentTracker::IsPartReady(WeaponRecord* record, WeaponDefinition* part) {
    if (record == nullptr || part == nullptr || part->get_ModelKey().empty()) return true;
    if (pending.contains(part->get_Id())) return false;
    DebugAssert::Assert(GameDatabase::get_Exists(), "The game database exists");
    const std::string name = ResolveAssetName(part->get_Category(), part->get_ModelKey());
    // A model key that resolves to no asset name is noted as missing too, with an empty content
    // name.
    if (!name.empty() && IsContentAvailable(name)) return true;
    pending.emplace(part->get_Id(), PendingContentRecord(name, record->get_Definition(), part));
    return false;
}

bool WeaponContentTracker::IsPartReady(const std::string& weaponId, int slot, const std::string& optionName) {
    WeaponRecord* record = GetRecord(weaponId);
    return IsPartReady(record, GetPartByName(record, slot, optionName));
}

bool WeaponContentTracker::IsPartReady(const std::string& weaponId, int slot, int optionIndex) {
    return IsPartReady(GetRecord(weaponId), slot, optionIndex);
}

bool WeaponContentTracker::IsPartReady(WeaponRecord* record, int slot, int optionIndex) {
    return IsPartReady(record, GetPartByIndex(record, slot, optionIndex));
}

bool WeaponContentTracker::IsContentAvailable(const std::string& name) {
    if (name.empty()) return false;
    if (BuiltIn()) return true;
    const EntryPtr entry = FindWeaponEntry(name);
    // A name without an entry counts as available, as nothing could be downloaded for it.
    // EnsureContent treats such names the same way.
    return entry == nullptr || entry->get_IsAvailable();
}

WeaponRecord* WeaponContentTracker::GetRecord(const std::string& weaponId) {
    DebugAssert::Assert(!weaponId.empty(), "A weapon id is given");
    DebugAssert::Assert(GameDatabase::get_Exists(), "The game database exists");
    if (weaponId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetWeapon(weaponId);
}

// The model is reset first, so callers never see a stale pointer after a false answer.
bool WeaponContentTracker::TryGetWeaponModel(WeaponRecord* record, WeaponModelDefinition*& model) {
    model = nullptr;
    DebugAssert::Assert(record != nullptr, "A weapon record is given");
    DebugAssert::Assert(GameDatabase::get_Exists(), "The game database exists");
    if (record == nullptr || record->get_Definition() == nullptr || !GameDatabase::get_Exists()) return false;
    model = GameDatabase::get_Instance().GetWeaponModel(record->get_Definition()->get_ModelKey());
    return model != nullptr && !model->get_PrefabName().empty();
}

// An empty name and a name the slot doesn't offer both lead to the slot's default part, so a
// stored name that no longer exists still gives a usable choice when the slot has a default.
WeaponDefinition* WeaponContentTracker::GetPartByName(WeaponRecord* record, int slot, const std::string& name) {
    if (record == nullptr) return nullptr;
    if (name.empty()) return record->GetDefaultModuleOfSlot(slot);
    const WeaponModuleSlot* options = record->GetModuleSlot(slot);
    WeaponDefinition* option = options != nullptr ? options->FindOption(name) : nullptr;
    return option != nullptr ? option : record->GetDefaultModuleOfSlot(slot);
}

WeaponDefinition* WeaponContentTracker::GetPartByIndex(const WeaponRecord* record, int slot, int index) {
    if (record == nullptr) return nullptr;
    if (index < 0) return record->GetDefaultModuleOfSlot(slot);
    const WeaponModuleSlot* options = record->GetModuleSlot(slot);
    WeaponDefinition* option = options != nullptr ? options->GetOption(index) : nullptr;
    return option != nullptr ? option : record->GetDefaultModuleOfSlot(slot);
}

std::vector<WeaponContentTracker::EntryPtr> WeaponContentTracker::GetWeaponEntries(WeaponRecord* record) {
    WeaponModelDefinition* model = nullptr;
    if (BuiltIn() || !TryGetWeaponModel(record, model)) return {};
    std::vector<EntryPtr> entries;
    // Several content names can share one entry; the search keeps each entry once, in the order of
    // its first name. Names without an entry are left out.
    for (const std::string& name : model->GetContentNames())
        if (EntryPtr entry = ContentLoader::FindEntry(name);
            entry != nullptr && std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(std::move(entry));
    return entries;
}

// The pointers lead into the pending map. Later additions leave them valid, but ClearPending makes
// them dangle.
std::vector<const PendingContentRecord*> WeaponContentTracker::GetPendingRecords() const {
    std::vector<const PendingContentRecord*> records;
    records.reserve(pending.size());
    for (const auto& [id, record] : pending) records.push_back(&record);
    return records;
}

// content names and entries

std::string WeaponContentTracker::ResolveAssetName(int category, const std::string& reference) {
    // A generated part names its asset itself; every other part through the
    // record of its module kind.
    if (reference.empty()) return {};
    if (category == WeaponRecord::kGeneratedSlot) return reference;
    const GameDatabase* database = GameDatabase::FindInstance();
    if (database == nullptr) return {};
    // Muzzles and scopes have their own tables, and the remaining categories share the part
    // models. A reference without a record gives an empty name, which callers take as no asset.
    if (category == RangedWeapon::kMuzzleSlot) {
        const MuzzleRecord* muzzle = database->GetMuzzleRecord(reference);
        return muzzle != nullptr ? muzzle->get_AssetName() : std::string();
    }
    if (category == RangedWeapon::kScopeSlot) {
        const ScopeDefinition* scope = database->GetScope(reference);
        return scope != nullptr ? scope->get_AssetName() : std::string();
    }
    const PartModelRecord* model = database->GetPartModel(reference);
    return model != nullptr ? model->get_AssetName() : std::string();
}

bool WeaponContentTracker::TryGetPartAssetName(WeaponDefinition* part, std::string& name) {
    name = part != nullptr ? ResolveAssetName(part->get_Category(), part->get_ModelKey()) : std::string();
    return !name.empty();
}

// Falls back to the name as given when the loader knows no asset name for it, then looks only
// among game object entries.
WeaponContentTracker::EntryPtr WeaponContentTracker::FindWeaponEntry(const std::string& name) {
    std::string assetName = ContentLoader::GetEntryAssetName(name);
    if (assetName.empty()) assetName = name;
    return ContentLoader::FindEntryOfType(assetName, GameObjectType());
}

// fetching, loading, instantiation

void WeaponContentTracker::AddLoaded(const std::string& name) {
    // Keeps names unique, so ReleaseLoaded releases each one once.
    if (std::find(loaded.begin(), loaded.end(), name) == loaded.end()) loaded.push_back(name);
}

// True means that the request was taken, not that the content arrived; that is what the handler's
// flag tells. The handler may run before this returns or later, after a download. False means the
// name was empty, and then the handler is not called.
bool WeaponContentTracker::EnsureContent(const std::string& name, const Done& done) {
    DebugAssert::Assert(ContentLoader::get_IsInitialized(), "The content loader is initialised");
    if (name.empty()) return false;
    if (BuiltIn()) {
        if (done) done(true);
        return true;
    }
    const EntryPtr entry = FindWeaponEntry(name);
    // Content that is already loaded is not added to the list, so ReleaseLoaded leaves alone what
    // others loaded.
    if (entry == nullptr || entry->get_IsLoaded()) {
        if (done) done(true);
        return true;
    }
    if (!entry->get_IsAvailable()) {
        // The handler outlives this call, so it holds its own copy of done, and the tracker must
        // still exist when the download ends.
        entry->Download(
            [this, done](ContentEntry& fetched, ContentRequest& request) {
                const bool ok = request.get_Status() == ContentRequestStatus::Ok;
                // A failed download is neither loaded nor listed, but it is still answered,
                // because a whole-gun request waits for its full count.
                if (ok) {
                    (void)fetched.BeginLoad({});
                    AddLoaded(request.get_Key());
                }
                if (done) done(ok);
            },
            {}, kFetchPriority, false);
        return true;
    }
    (void)entry->BeginLoad({});
    AddLoaded(entry->get_AssetName());
    if (done) done(true);
    return true;
}

bool WeaponContentTracker::EnsureEntry(const std::string& name, const Done& done, std::set<EntryPtr>* entries) {
    if (name.empty() || !EnsureContent(name, done)) return false;
    if (BuiltIn()) return true;
    // The entry is collected even when its download is still running, so a caller can follow the
    // progress. In the built-in mode the set stays untouched.
    if (entries != nullptr)
        if (EntryPtr entry = ContentLoader::FindEntry(name)) entries->insert(std::move(entry));
    return true;
}

bool WeaponContentTracker::EnsureWeaponContent(const std::string& weaponId, const WeaponContentLoadedCallback& done) {
    return EnsureWeaponContent(GetRecord(weaponId), done);
}

// With two names, one loaded and one to be downloaded, the first answer comes inside the loop and
// the second from the download, which then triggers the assembly. If both are loaded, the callback
// has already run when this returns. False from the model lookup means the callback is not called.
bool WeaponContentTracker::EnsureWeaponContent(WeaponRecord* record, const WeaponContentLoadedCallback& done) {
    WeaponModelDefinition* model = nullptr;
    if (!TryGetWeaponModel(record, model)) return false;
    const std::vector<std::string> names = model->GetContentNames();
    // Answers may arrive later (a download), so the request outlives this call
    // through the handlers that hold it.
    auto request =
        std::make_shared<WeaponContentRequest>(static_cast<int>(names.size()), model, done, record, this);
    bool result = false;
    // The compound assignment evaluates the call each time, so later names are still requested
    // after one has succeeded; a short-circuiting "or" would leave them out.
    for (const std::string& name : names)
        result |= EnsureEntry(name, [request](bool ok) { request->OnEntryReady(ok); }, nullptr);
    return result;
}

// Name and handler are captured by value, since the answer can come after the caller's strings are
// gone.
bool WeaponContentTracker::LoadContentObject(const std::string& name, const ObjectDone& done) {
    return EnsureContent(name, [name, done](bool ok) {
        if (done) done(ok ? InstantiateContent(name) : nullptr);
    });
}

bool WeaponContentTracker::LoadPartObject(WeaponDefinition* part, const WeaponModelLoadedCallback& done) {
    if (part == nullptr) return false;
    DebugAssert::Assert(GameDatabase::get_Exists(), "The game database exists");
    std::string name;
    if (!TryGetPartAssetName(part, name)) return false;
    // The part is held as a plain pointer and read when the answer arrives, so it must live until
    // then.
    return LoadContentObject(name, [part, done](engine::GameObject* object) {
        // Only parts of this slot get a projector texture, chosen by the part's minimum range, and
        // it is set before the callback sees the object.
        if (object != nullptr && part->get_Category() == WeaponSlotHelper::kSlot)
            WeaponSlotHelper::ApplyProjectorTexture(object, part->get_RangeMin());
        if (done) done(object, part);
    });
}

bool WeaponContentTracker::LoadPartObject(const std::string& weaponId, int slot, const std::string& name,
                                          const WeaponModelLoadedCallback& done) {
    WeaponRecord* record = GetRecord(weaponId);
    DebugAssert::Assert(record != nullptr, "The weapon has a record");
    return LoadPartObject(GetPartByName(record, slot, name), done);
}

bool WeaponContentTracker::LoadPartObject(WeaponRecord* record, int slot, int index,
                                          const WeaponModelLoadedCallback& done) {
    DebugAssert::Assert(record != nullptr, "The weapon has a record");
    return LoadPartObject(GetPartByIndex(record, slot, index), done);
}

engine::GameObject* WeaponContentTracker::InstantiateContent(const std::string& name) {
    // Loading is not started here: content that isn't ready gives null, so EnsureContent has to
    // come first.
    if (name.empty() || !ContentLoader::IsEntryReady(name)) return nullptr;
    auto* prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(name, GameObjectType(), 1));
    if (prefab == nullptr) return nullptr;
    return dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
}

// Clips are matched by name, and one the target already has wins over the source's. With "fire" on
// the target and "fire" and "reload" on the source, only "reload" is added. Both objects need an
// animation component, otherwise nothing happens.
void WeaponContentTracker::CopyMissingAnimationClips(engine::GameObject* target, engine::GameObject* source) {
    if (target == nullptr || source == nullptr) return;
    auto* to = target->GetComponent<engine::Animation>();
    const auto* from = source->GetComponent<engine::Animation>();
    if (to == nullptr || from == nullptr) return;
    for (int i = 0; i < from->GetClipCount(); ++i) {
        const engine::AnimationState* state = from->GetStateAt(i);
        if (state == nullptr || state->get_clip() == nullptr) continue;
        const std::string& clipName = state->get_clip()->get_name();
        if (to->GetState(clipName) == nullptr) to->AddClip(state->get_clipShared(), clipName);
    }
}

// The handler runs once for each content name that was accepted, not once for the whole retry. The
// notes stay in the map, so readiness answers don't change until ClearPending. Because the handler
// can run inside the loop over that map, it must not clear it.
bool WeaponContentTracker::RetryPending(const Done& done, std::vector<EntryPtr>& entries) {
    std::set<EntryPtr> found;
    bool result = false;
    for (const auto& [id, record] : pending) {
        if (record.get_IsModel()) {
            WeaponModelDefinition* model = nullptr;
            // The record is looked up again by id, as the note holds only the definition. A gun
            // that no longer resolves to a model is passed over and the others go on.
            if (record.get_Weapon() == nullptr || !TryGetWeaponModel(GetRecord(record.get_Weapon()->get_Id()), model))
                continue;
            for (const std::string& name : model->GetContentNames()) result |= EnsureEntry(name, done, &found);
        } else {
            std::string name;
            if (TryGetPartAssetName(record.get_Part(), name)) result |= EnsureEntry(name, done, &found);
        }
    }
    // The set removes entries shared by several guns or parts; the resulting order follows the
    // pointers, not the notes.
    entries.assign(found.begin(), found.end());
    return result;
}

// Entries that are gone or already unloaded are skipped. The list is emptied afterwards, so a
// second call releases nothing until new content has been loaded.
void WeaponContentTracker::ReleaseLoaded() {
    DebugAssert::Assert(ContentLoader::get_IsInitialized(), "The content loader is initialised");
    for (const std::string& name : loaded)
        if (const EntryPtr entry = ContentLoader::FindEntry(name); entry != nullptr && entry->get_IsLoaded())
            (void)entry->Release(false);
    loaded.clear();
}

}  // namespace game

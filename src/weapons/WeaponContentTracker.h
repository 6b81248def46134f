#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "weapons/WeaponContentRequest.h"

namespace game {

class ContentEntry;
class WeaponDefinition;
class WeaponModelDefinition;
class WeaponRecord;

// Answers whether a gun's or a part's content is on the device, fetches and
// loads what is missing, instantiates content objects, notes what was found
// missing and unloads what it loaded. In the built-in resources mode
// everything counts as present.
class WeaponContentTracker : public Singleton<WeaponContentTracker> {
public:
    using EntryPtr = std::shared_ptr<ContentEntry>;
    using Done = std::function<void(bool ok)>;
    using ObjectDone = std::function<void(engine::GameObject* object)>;
    static constexpr int kFetchPriority = 3;
    static constexpr int kGeneratedSlot = 17;

    WeaponContentTracker() = default;

    // Creates the tracker; nothing else.
    static void Init() { (void)get_Instance(); }

    // readiness
    [[nodiscard]] bool IsWeaponContentReady(const std::string& weaponId);
    [[nodiscard]] bool IsWeaponRecordReady(WeaponRecord* record);
    [[nodiscard]] bool IsPartReady(WeaponRecord* record, WeaponDefinition* part);
    [[nodiscard]] bool IsPartReady(const std::string& weaponId, int slot, const std::string& optionName);
    [[nodiscard]] bool IsPartReady(const std::string& weaponId, int slot, int optionIndex);
    [[nodiscard]] bool IsPartReady(WeaponRecord* record, int slot, int optionIndex);
    [[nodiscard]] static bool IsContentAvailable(const std::string& name);
    [[nodiscard]] static WeaponRecord* GetRecord(const std::string& weaponId);
    // False without a definition, a model record or a prefab name; the model
    // is given out whenever it is found.
    static bool TryGetWeaponModel(WeaponRecord* record, WeaponModelDefinition*& model);
    [[nodiscard]] static WeaponDefinition* GetPartByName(WeaponRecord* record, int slot, const std::string& name);
    // The slot's option at `index`, or the slot's default part when the index is
    // negative or names no option.
    [[nodiscard]] static WeaponDefinition* GetPartByIndex(const WeaponRecord* record, int slot, int index);
    [[nodiscard]] static std::vector<EntryPtr> GetWeaponEntries(WeaponRecord* record);
    [[nodiscard]] std::vector<const PendingContentRecord*> GetPendingRecords() const;
    // For the store screens' download flow; none of the screens built here
    // offers one, so nothing in the game calls it or RetryPending yet.
    void ClearPending() { pending.clear(); }

    // content names and entries
    // The asset name of a part's model by its slot and model reference; empty when none.
    [[nodiscard]] static std::string ResolveAssetName(int category, const std::string& reference);
    static bool TryGetPartAssetName(WeaponDefinition* part, std::string& name);
    [[nodiscard]] static EntryPtr FindWeaponEntry(const std::string& name);

    // fetching, loading, instantiation
    bool EnsureContent(const std::string& name, const Done& done);
    bool EnsureEntry(const std::string& name, const Done& done, std::set<EntryPtr>* entries);
    bool EnsureWeaponContent(const std::string& weaponId, const WeaponContentLoadedCallback& done);
    bool EnsureWeaponContent(WeaponRecord* record, const WeaponContentLoadedCallback& done);
    bool LoadContentObject(const std::string& name, const ObjectDone& done);
    bool LoadPartObject(WeaponDefinition* part, const WeaponModelLoadedCallback& done);
    bool LoadPartObject(const std::string& weaponId, int slot, const std::string& name,
                        const WeaponModelLoadedCallback& done);
    bool LoadPartObject(WeaponRecord* record, int slot, int index, const WeaponModelLoadedCallback& done);
    // A copy of the loaded content object; null unless it is ready and a game object.
    [[nodiscard]] static engine::GameObject* InstantiateContent(const std::string& name);
    static void CopyMissingAnimationClips(engine::GameObject* target, engine::GameObject* source);
    bool RetryPending(const Done& done, std::vector<EntryPtr>& entries);
    void ReleaseLoaded();

    [[nodiscard]] const std::vector<std::string>& get_Loaded() const { return loaded; }

private:
    void AddLoaded(const std::string& name);

    std::vector<std::string> loaded;
    std::map<std::string, PendingContentRecord> pending;
};

}  // namespace game

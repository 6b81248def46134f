/*
 * Turns a flat list of weapon definitions into weapon records and answers questions about the
 * parts of each record. In the list a weapon comes first and its parts follow it; BuildFromRecords
 * walks these runs and hands each part to AddPart, which files it by category as the slot's
 * default module or as one of its options. The query methods then read those two stores, and
 * ComposeDefault merges the default modules into a clone of the weapon. RebuildGeneratedSlot
 * refreshes one special slot from a list of numbers instead of from table records.
 */
#include "gamedata/WeaponRecord.h"

#include "engine/Debug.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/GameDatabase.h"

namespace game {
namespace {

// `why` must be a phrase that continues the sentence "record 3 ...". Used only where the load goes
// on; errors that stop it are logged in place.
void LogSkipped(std::string_view tableName, std::size_t index, const std::string& why) {
    engine::Debug::LogError("Weapon table '" + std::string(tableName) + "': record " + std::to_string(index) + " " +
                            why + "; it is skipped.");
}

}  // namespace

int WeaponRecord::LoadTable(std::string_view tableName, std::shared_ptr<std::vector<std::string>>& ids,
                           std::shared_ptr<RecordTable<WeaponRecord>>& table) {
    // Cleared before anything can return, so a table without records leaves both outputs null
    // instead of holding an earlier load.
    ids = nullptr;
    table = nullptr;
    const RecordList records = DataAssetLoader::LoadAll(GameDatabase::GetTableAssetPaths(tableName));
    if (records.empty()) return 0;
    return BuildFromRecords(records, tableName, ids, table);
}

int WeaponRecord::BuildFromRecords(const RecordList& records, std::string_view tableName,
                                   std::shared_ptr<std::vector<std::string>>& ids,
                                   std::shared_ptr<RecordTable<WeaponRecord>>& table) {
    ids = nullptr;
    table = nullptr;
    // Counts weapon entries, not distinct ids: the ids a, b, a give a count of 3 and three listed
    // ids, but two records in the table.
    int weaponCount = 0;
    std::size_t i = 0;
    while (i < records.size()) {
        auto head = std::dynamic_pointer_cast<WeaponDefinition>(records[i]);
        if (head == nullptr) {
            LogSkipped(tableName, i, "is not a weapon definition");
            ++i;
            continue;
        }
        // A part can only be met here when no accepted weapon precedes it, for example after a
        // head record that was itself skipped. Each such part is logged and skipped on its own.
        if (head->get_HasCategory()) {
            LogSkipped(tableName, i, "is a part that follows no weapon");
            ++i;
            continue;
        }
        if (head->get_PartKind() != 0 && head->get_PartKind() != 1) {
            LogSkipped(tableName, i, "is of part kind " + std::to_string(head->get_PartKind()) + " but names no slot");
            ++i;
            continue;
        }
        // An empty id would make a record that an unset weapon id (the empty
        // text of an empty slot) finds; such a weapon and its parts are left out.
        const std::string id = head->get_Id();
        // The parts of a weapon without an id are still walked below with `current` null, so they
        // are consumed rather than reported one by one as parts without a weapon.
        const bool skipped = id.empty();
        WeaponRecord* current = nullptr;
        if (skipped) {
            LogSkipped(tableName, i, "is a weapon without an id (its parts go with it)");
        } else {
            if (ids == nullptr) ids = std::make_shared<std::vector<std::string>>();
            ids->push_back(id);  // a repeated id is listed again
            if (table == nullptr) table = std::make_shared<RecordTable<WeaponRecord>>();
            // A repeated id reuses its record: the later definition replaces the earlier one,
            // while parts from both runs gather in the same record.
            if (table->Find(id) == nullptr) (void)table->TryAdd(id, std::make_shared<WeaponRecord>(nullptr));
            current = table->Find(id)->get();
            current->set_Definition(std::move(head));
            ++weaponCount;
        }
        // The run of parts that follows the weapon; a malformed part ends the load.
        for (++i; i < records.size(); ++i) {
            auto part = std::dynamic_pointer_cast<WeaponDefinition>(records[i]);
            if (part == nullptr) {
                engine::Debug::LogError("Weapon table '" + std::string(tableName) + "': record " + std::to_string(i) +
                                        " inside the parts of a weapon is not a weapon definition; the load stops.");
                // Weapons and parts read so far stay in `ids` and `table`; only the remaining
                // records are lost.
                return weaponCount;
            }
            // A record without a category starts the next weapon. `i` is left on it, so the outer
            // loop examines it as the new head.
            if (!part->get_HasCategory()) break;
            const std::int32_t category = part->get_Category();
            if (category < 1 || category > kSlotCount) {
                engine::Debug::LogError("Weapon table '" + std::string(tableName) + "': record " + std::to_string(i) +
                                        " is a part of category " + std::to_string(category) +
                                        ", which names no slot (1 to " + std::to_string(kSlotCount) +
                                        "); the load stops.");
                return weaponCount;
            }
            if (current != nullptr) (void)current->AddPart(std::move(part));
        }
    }
    return weaponCount;
}

WeaponDefinition* WeaponRecord::GetDefaultModule(int slot) const {
    if (slot < 1 || slot > kSlotCount) return nullptr;
    return defaultModules[static_cast<std::size_t>(slot - 1)].get();
}

RecordSequence<WeaponDefinition> WeaponRecord::GetDefaultModules() const {
    // The lambda holds a bare pointer to this record, so it may run only while the record exists.
    return RecordSequence<WeaponDefinition>([this] {
        std::vector<WeaponDefinition*> parts;
        for (const auto& module : defaultModules)
            if (module != nullptr && module->IsAlive()) parts.push_back(module.get());
        return parts;
    });
}

RecordSequence<WeaponModuleSlot> WeaponRecord::GetModuleSlots() const {
    return RecordSequence<WeaponModuleSlot>([this] {
        std::vector<WeaponModuleSlot*> found;
        for (const auto& slot : slots)
            if (slot != nullptr) found.push_back(slot.get());
        return found;
    });
}

RecordSequence<WeaponDefinition> WeaponRecord::GetAllParts() const {
    return RecordSequence<WeaponDefinition>([this] { return GetPartDefinitions(); });
}

// Null entries are kept, so position 0 is slot 1 even when that slot has no options.
std::vector<WeaponModuleSlot*> WeaponRecord::GetEnumerable() const {
    std::vector<WeaponModuleSlot*> result;
    result.reserve(slots.size());
    for (const auto& slot : slots) result.push_back(slot.get());
    return result;
}

// Default modules come first, then the options, each in slot order. Modules no longer alive are
// left out; options are tested for null only.
std::vector<WeaponDefinition*> WeaponRecord::GetPartDefinitions() const {
    std::vector<WeaponDefinition*> parts;
    for (const auto& module : defaultModules)
        if (module != nullptr && module->IsAlive()) parts.push_back(module.get());
    for (const auto& slot : slots)
        if (slot != nullptr)
            for (WeaponDefinition* option : slot->EnumerateOptions())
                if (option != nullptr) parts.push_back(option);
    return parts;
}

bool WeaponRecord::AddPart(std::shared_ptr<WeaponDefinition> part) {
    if (part == nullptr) return false;
    const std::int32_t category = part->get_Category();
    if (category < 1 || category > kSlotCount) return false;
    const auto index = static_cast<std::size_t>(category - 1);
    if (part->get_PartKind() == 1) {
        // A slot has one default module, so a later one of the same category replaces the earlier.
        // Any other part kind becomes an option.
        defaultModules[index] = std::move(part);
        return true;
    }
    // Slots are made on their first option, which is why readers must expect null for a slot
    // without any.
    if (slots[index] == nullptr) slots[index] = std::make_unique<WeaponModuleSlot>(category);
    return slots[index]->AddOption(std::move(part));
}

std::shared_ptr<WeaponDefinition> WeaponRecord::ComposeDefault() const {
    if (definition == nullptr) return nullptr;
    std::shared_ptr<WeaponDefinition> composed = definition->Clone();
    if (composed == nullptr) return composed;
    // Applied in slot order to the clone, not to `definition`; a slot without a default module
    // passes null.
    for (const auto& module : defaultModules) composed->ApplyPart(module.get());
    return composed;
}

std::int32_t WeaponRecord::GetDefaultModuleRangeMin(int slot) const {
    const WeaponDefinition* part = GetDefaultModuleOfSlot(slot);
    return part == nullptr || !part->IsAlive() ? 0 : part->get_RangeMin();
}

WeaponModuleSlot* WeaponRecord::GetModuleSlot(int slot) const {
    if (slot < 1 || slot > kSlotCount) return nullptr;
    return slots[static_cast<std::size_t>(slot - 1)].get();
}

// Searches options only, lowest slot first; default modules are not considered, unlike in
// ContainsPart.
WeaponDefinition* WeaponRecord::FindOption(std::string_view key) const {
    for (const auto& slot : slots)
        if (slot != nullptr)
            if (WeaponDefinition* found = slot->FindOption(key)) return found;
    return nullptr;
}

bool WeaponRecord::ContainsPart(std::string_view partId) const {
    for (const WeaponDefinition* part : GetPartDefinitions())
        if (part->get_Id() == partId) return true;
    return false;
}

void WeaponRecord::RebuildGeneratedSlot(const std::vector<std::int32_t>& items,
                                        const std::function<bool(const std::string&)>& hasRecord,
                                        const std::string& modelKey) {
    const auto index = static_cast<std::size_t>(kGeneratedSlot - 1);
    // The blank default module is made once and kept by later rebuilds, even when `items` is
    // empty.
    if (defaultModules[index] == nullptr) {
        auto blank = engine::ScriptableObject::CreateInstance<WeaponDefinition>();
        blank->InitGeneratedPart(true, -1, {});
        defaultModules[index] = std::move(blank);
    }
    // The options follow the numbers from the start; an option already made
    // for the same number at the same place is kept (parts shown elsewhere
    // stay alive), every other one goes.
    std::size_t kept = 0;
    for (; kept < items.size(); ++kept) {
        const std::string key = WeaponDefinition::kGeneratedIdPrefix + std::to_string(items[kept]);
        // The first number without a record ends the list, and later numbers are not tried. An
        // empty `hasRecord` therefore yields no options.
        if (!hasRecord || !hasRecord(key)) break;
        if (slots[index] == nullptr) slots[index] = std::make_unique<WeaponModuleSlot>(kGeneratedSlot);
        const WeaponDefinition* present = slots[index]->GetOption(static_cast<int>(kept));
        if (present != nullptr && present->get_Id() == key) continue;
        // With options for 7 and 8 and items 7, 9, 4, the option for 7 stays, 8 is dropped at
        // place 1, and new options for 9 and 4 are appended.
        slots[index]->TruncateOptions(static_cast<int>(kept));
        auto part = engine::ScriptableObject::CreateInstance<WeaponDefinition>();
        part->InitGeneratedPart(false, items[kept], modelKey);
        (void)slots[index]->TryAddOption(std::move(part));
    }
    if (slots[index] != nullptr) {
        slots[index]->TruncateOptions(static_cast<int>(kept));
        // A slot left without options is removed, so pointers obtained earlier from GetModuleSlot
        // for it are no longer valid.
        if (kept == 0) slots[index].reset();
    }
}

// Asks the entries of `modules` in order and returns the first hit. Entries are used without a
// null test, so none may be null.
engine::Object* WeaponRecord::FindModule(std::string_view key) const {
    for (const auto& module : modules)
        if (engine::Object* found = module->Find(key)) return found;
    return nullptr;
}

}  // namespace game

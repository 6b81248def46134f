#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "gamedata/RecordList.h"
#include "gamedata/RecordSequence.h"
#include "gamedata/RecordTable.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"

namespace game {

// The game-data record of one weapon: its definition, the default module of each
// slot, the optional parts of each slot, and the modules that the weapon code
// attaches to it.
class WeaponRecord {
public:
    static constexpr int kSlotCount = WeaponDefinition::kModuleSlotCount;

    // A module answers the keys it knows with an object, others with null.
    class Module {
    public:
        virtual ~Module() = default;
        [[nodiscard]] virtual engine::Object* Find(std::string_view key) const = 0;
    };

    explicit WeaponRecord(std::shared_ptr<WeaponDefinition> definition_) : definition(std::move(definition_)) {}

    // Reads every asset of the table into records keyed by weapon id; `ids` gets
    // the ids in load order (see BuildFromRecords). A table without assets
    // leaves both null. The number of weapons read.
    static int LoadTable(std::string_view tableName, std::shared_ptr<std::vector<std::string>>& ids,
                         std::shared_ptr<RecordTable<WeaponRecord>>& table);
    // A weapon starts at each definition that is not a part (no category); the
    // parts that follow it directly belong to it: kind 1 is the default module of
    // its slot (a later one replaces it), any other kind an option of its slot.
    // The shipped table writes its weapons without a part kind, so a weapon head
    // is any definition without a category, of part kind 0 or 1. A weapon met
    // again under an id already held is listed again and updates the first
    // record: its definition replaces the earlier one, its parts join the
    // earlier parts. Logged and skipped: records that are not weapon
    // definitions and parts outside a weapon's run, and a weapon without an id
    // with its parts. Logged and ending the load (the weapons read so far stay):
    // a record inside a run of parts that is not a weapon definition, a part
    // whose category names no slot. Both outs stay null until the first weapon.
    // Returns the number of weapons read.
    static int BuildFromRecords(const RecordList& records, std::string_view tableName,
                                std::shared_ptr<std::vector<std::string>>& ids,
                                std::shared_ptr<RecordTable<WeaponRecord>>& table);

    // definition
    [[nodiscard]] WeaponDefinition* get_Definition() const { return definition.get(); }
    void set_Definition(std::shared_ptr<WeaponDefinition> value) { definition = std::move(value); }
    [[nodiscard]] const std::string& get_Id() const { return definition->get_Id(); }

    // parts
    // The default part of slot `slot` (1..18); null outside or when none.
    [[nodiscard]] WeaponDefinition* GetDefaultModule(int slot) const;
    // Every slot, in slot order; a slot without options is null.
    [[nodiscard]] std::vector<WeaponModuleSlot*> GetEnumerable() const;
    // The default modules that are set, in slot order, then every slot's options.
    [[nodiscard]] std::vector<WeaponDefinition*> GetPartDefinitions() const;
    // Files a part by its category; false (nothing filed) when it names no slot.
    bool AddPart(std::shared_ptr<WeaponDefinition> part);
    // A clone of the definition with every default module folded in.
    [[nodiscard]] std::shared_ptr<WeaponDefinition> ComposeDefault() const;
    // ComposeDefault: a new object per call; null without a definition.
    [[nodiscard]] std::shared_ptr<WeaponDefinition> CreateDefinition() const { return ComposeDefault(); }

    // by slot number (1..18)
    // The weapon id.
    [[nodiscard]] const std::string& get_Name() const { return definition != nullptr ? definition->get_Id() : kNoName; }
    [[nodiscard]] WeaponDefinition* GetDefaultModuleOfSlot(int slot) const { return GetDefaultModule(slot); }
    // The lower range value of the slot's default part; 0 above 18 or without one.
    [[nodiscard]] std::int32_t GetDefaultModuleRangeMin(int slot) const;
    // The options of slot `slot`; null outside 1..18 or for a slot without options.
    [[nodiscard]] WeaponModuleSlot* GetModuleSlot(int slot) const;
    // The first option with the id, asking the slots in order; null when none.
    [[nodiscard]] WeaponDefinition* FindOption(std::string_view key) const;
    // Whether a default part or an option has the id (exact comparison).
    [[nodiscard]] bool ContainsPart(std::string_view partId) const;
    // Sequences read when they are walked, not when they are made; each can be
    // walked again. The default parts that are set and the slots that have
    // options, slot order; every default part, then every option (as
    // GetPartDefinitions).
    [[nodiscard]] RecordSequence<WeaponDefinition> GetDefaultModules() const;
    [[nodiscard]] RecordSequence<WeaponModuleSlot> GetModuleSlots() const;
    [[nodiscard]] RecordSequence<WeaponDefinition> GetAllParts() const;

    // Slot 17 holds parts generated from the player's item numbers: makes sure
    // the slot has its blank default part, then rebuilds the options, one per
    // number in order up to the first that `hasRecord` does not know (by the
    // generated id). A slot left without options is removed.
    static constexpr int kGeneratedSlot = 17;
    void RebuildGeneratedSlot(const std::vector<std::int32_t>& items,
                              const std::function<bool(const std::string& generatedId)>& hasRecord,
                              const std::string& modelKey = {});

    // modules
    void AddModule(std::shared_ptr<Module> module) { modules.push_back(std::move(module)); }
    // The object of the first module that answers the key; null when none does.
    [[nodiscard]] engine::Object* FindModule(std::string_view key) const;

private:
    static inline const std::string kNoName;
    std::shared_ptr<WeaponDefinition> definition;
    std::array<std::shared_ptr<WeaponDefinition>, kSlotCount> defaultModules;
    std::array<std::unique_ptr<WeaponModuleSlot>, kSlotCount> slots;
    std::vector<std::shared_ptr<Module>> modules;
};

}  // namespace game

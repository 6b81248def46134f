#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "gamedata/RecordTable.h"
#include "gamedata/WeaponDefinition.h"

namespace game {

// The game-data record of one weapon: its definition and the modules that the
// weapon code attaches to it.
class WeaponRecord {
public:
    // A module answers the keys it knows with an object, others with null.
    class Module {
    public:
        virtual ~Module() = default;
        [[nodiscard]] virtual engine::Object* Find(std::string_view key) const = 0;
    };

    explicit WeaponRecord(std::shared_ptr<WeaponDefinition> definition_) : definition(std::move(definition_)) {}

    // Reads every asset of the table into records keyed by weapon id: `ids` gets
    // the ids in load order, `table` the records. A record that is not a weapon
    // definition with an id is logged and skipped; a repeated id keeps the first.
    static void BuildTable(std::string_view tableName, std::shared_ptr<std::vector<std::string>>& ids,
                           std::shared_ptr<RecordTable<WeaponRecord>>& table);

    [[nodiscard]] WeaponDefinition* get_Definition() const { return definition.get(); }
    [[nodiscard]] const std::string& get_Id() const { return definition->get_Id(); }

    // modules
    void AddModule(std::shared_ptr<Module> module) { modules.push_back(std::move(module)); }
    // The object of the first module that answers the key; null when none does.
    [[nodiscard]] engine::Object* FindModule(std::string_view key) const;

private:
    std::shared_ptr<WeaponDefinition> definition;
    std::vector<std::shared_ptr<Module>> modules;
};

}  // namespace game

#include "gamedata/WeaponRecord.h"

#include "engine/Debug.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/GameDatabase.h"

namespace game {

void WeaponRecord::BuildTable(std::string_view tableName, std::shared_ptr<std::vector<std::string>>& ids,
                              std::shared_ptr<RecordTable<WeaponRecord>>& table) {
    const RecordList records = DataAssetLoader::LoadAll(GameDatabase::GetTableAssetPaths(tableName));
    ids = std::make_shared<std::vector<std::string>>();
    table = std::make_shared<RecordTable<WeaponRecord>>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto definition = std::dynamic_pointer_cast<WeaponDefinition>(records[i]);
        if (definition == nullptr || definition->get_Id().empty()) {
            engine::Debug::LogError("Weapon table '" + std::string(tableName) + "': record " + std::to_string(i) +
                                    " is not a weapon definition with an id; it is skipped.");
            continue;
        }
        const std::string id = definition->get_Id();
        if (table->TryAdd(id, std::make_shared<WeaponRecord>(std::move(definition)))) ids->push_back(id);
    }
}

engine::Object* WeaponRecord::FindModule(std::string_view key) const {
    for (const auto& module : modules)
        if (engine::Object* found = module->Find(key)) return found;
    return nullptr;
}

}  // namespace game

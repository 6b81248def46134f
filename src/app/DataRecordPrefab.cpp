/*
 * Registers the component type under its name during static initialization, and serves a prefab's
 * records by loading the template, without instantiating it, and running the post-load step on a
 * copy.
 */
#include "app/DataRecordPrefab.h"

#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "gamedata/DataAssetReader.h"

namespace game {

const bool DataRecordPrefab::registered = [] {
    engine::TypeRegistry::Register<DataRecordPrefab, engine::MonoBehaviour>("DataRecordPrefab");
    return true;
}();

std::optional<RecordList> DataRecordPrefab::LoadRecords(const std::string& name) {
    auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(name + kPathSuffix, nullptr, ContentLoader::kBuiltInResources));
    if (prefab == nullptr) return std::nullopt;
    const auto* holder = prefab->GetComponent<DataRecordPrefab>();
    if (holder == nullptr) return std::nullopt;
    // The post-load step works on this local list; the holder is only read.
    RecordList copy = holder->records;
    DataAssetReader::InitializeRecords(&copy);
    return copy;
}

}  // namespace game

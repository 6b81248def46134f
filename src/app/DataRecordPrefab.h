#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "gamedata/RecordList.h"

namespace game {

// A component on a prefab that carries a list of records, for data shipped as
// a prefab instead of a data-asset document. The list is not a scene-file field
// (prefab documents cannot hold data assets): code fills it on the template.
class DataRecordPrefab : public engine::MonoBehaviour {
public:
    // The content path of the prefab that LoadRecords reads: the name joined with this.
    static constexpr const char* kPathSuffix = "_Records";

    // The records of the prefab "<name>_Records", copied in order, after the
    // post-load step; none when nothing loads there or it has no DataRecordPrefab.
    [[nodiscard]] static std::optional<RecordList> LoadRecords(const std::string& name);

    RecordList records;

private:
    static const bool registered;
};

}  // namespace game

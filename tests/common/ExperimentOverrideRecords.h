#pragma once

#include <memory>
#include <string>

#include "common/RecordFields.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentOverride.h"

// An override of the field of the target kind, in the mode, whose variant 1
// (the one it is set to) holds `value`.
inline std::shared_ptr<game::ExperimentOverride> MakeExperimentOverride(game::ExperimentTargetKind kind,
                                                                        const std::string& field,
                                                                        game::ExperimentOverrideMode mode,
                                                                        double value) {
    auto entry = engine::ScriptableObject::CreateInstance<game::ExperimentOverride>();
    SetRecordField(*entry, "targetKind", kind);
    SetRecordField(*entry, "fieldName", field);
    SetRecordField(*entry, "mode", mode);
    SetRecordField(*entry, "variant1Value", value);
    entry->set_Variant(1);
    return entry;
}

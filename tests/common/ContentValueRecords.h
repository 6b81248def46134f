#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/ContentValueRecord.h"
#include "engine/ScriptableObject.h"

// A tuning record of the kind with its three value texts, for a test's tuning table.
inline std::shared_ptr<engine::Object> MakeContentValueRecord(game::ContentValueKind kind, std::string first,
                                                              std::string second = "", std::string third = "") {
    auto record = engine::ScriptableObject::CreateInstance<game::ContentValueRecord>();
    record->Kind = kind;
    record->First = std::move(first);
    record->Second = std::move(second);
    record->Third = std::move(third);
    return record;
}

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/EngineFixture.h"
#include "content/ContentStore.h"
#include "core/ContentValueOverrides.h"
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

// An engine whose content store holds only a tuning table; the store is shut
// down after the engine.
class ContentValueTableFixture : public EngineFixture {
protected:
    // The records under the ids, position by position; the overrides that read them.
    static game::ContentValueOverrides* InstallTable(game::RecordList records, std::vector<std::string> ids) {
        game::ContentStore::InitializeWith({});
        game::ContentStore::get_Instance()->SetTypedFolder("ContentValueRecord", game::ContentValueOverrides::kTable,
                                                           std::move(records), std::move(ids));
        return game::ContentValueOverrides::get_Instance();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::ContentStore::Shutdown();
    }
};

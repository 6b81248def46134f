#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/RecordList.h"

// Records read through the data-asset reader from rows of field texts, as the
// game reads its documents: fields a row leaves out keep their constructor values.
inline game::RecordList ReadRecordRows(std::string_view rootClass, const std::vector<DataAssetRow>& rows) {
    auto records = game::DataAssetReader::LoadText(DataAssetDocument(rootClass, rows), "test rows");
    EXPECT_TRUE(records.has_value()) << "root class " << rootClass << " is not a record class";
    return records.value_or(game::RecordList{});
}

template <class T>
std::shared_ptr<T> ReadRecordRow(std::string_view rootClass, const DataAssetRow& row) {
    game::RecordList records = ReadRecordRows(rootClass, {row});
    if (records.size() != 1) {
        ADD_FAILURE() << "expected one record of " << rootClass << ", read " << records.size();
        return nullptr;
    }
    auto record = std::dynamic_pointer_cast<T>(records.front());
    EXPECT_NE(record, nullptr) << "the record is not of the expected class";
    return record;
}

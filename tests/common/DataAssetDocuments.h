#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The field elements of one record, in document order: {field name, text}.
using DataAssetRow = std::vector<std::pair<std::string, std::string>>;

// A data-asset document of `rootClass` with one record element per row.
inline std::string DataAssetDocument(std::string_view rootClass, const std::vector<DataAssetRow>& rows) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<" + std::string(rootClass) + ">\n";
    for (const DataAssetRow& row : rows) {
        xml += "  <Record>\n";
        for (const auto& [field, text] : row) xml += "    <" + field + ">" + text + "</" + field + ">\n";
        xml += "  </Record>\n";
    }
    return xml + "</" + std::string(rootClass) + ">\n";
}

// The data-asset index listing {path, table name} entries in order.
inline std::string DataAssetIndexDocument(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<DataAssetRow> rows;
    for (const auto& [path, tableName] : entries) rows.push_back({{"path", path}, {"tableName", tableName}});
    return DataAssetDocument("DataAssetIndexEntry", rows);
}

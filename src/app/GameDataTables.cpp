/*
 * Backs the header's table-building templates with the parts that don't depend on the record type:
 * log wording, the empty-table check and the memory report. The templates decide what to skip and
 * call the log helpers to report it; the helpers themselves change no table. Nothing here keeps
 * state between calls.
 */
#include "app/GameDataTables.h"

#include <charconv>
#include <cmath>

#include "engine/Debug.h"

namespace game {

namespace {

// Exactly 2^-20, so scaling by it adds no rounding error of its own.
constexpr double kBytesToMegabytes = 9.5367431640625e-7;  // 1 / 1048576

}  // namespace

// No value means the table was never loaded, 0 that it loaded without a usable record; both fail
// and differ only in the message.
bool GameDataTables::RequireNotEmpty(std::optional<std::size_t> tableSize, std::string_view tableName) {
    if (tableSize && *tableSize > 0) return true;
    engine::Debug::LogError("Game data table '" + std::string(tableName) + "' is empty: " +
                            (tableSize ? "its assets hold no usable records"
                                       : "it was not loaded") +
                            "; the game cannot run without it. Check the data-asset index and the table's documents.");
    return false;
}

// Rows are written in the order given, so the caller sorts them first.
std::string GameDataTables::BuildMemoryReport(const std::string& typeName, bool anyLoaded,
                                              const std::vector<std::string>& rows, std::int64_t totalBytes) {
    std::string report = "Memory of loaded " + typeName + " assets:\n";
    if (!anyLoaded) return report + "No loaded " + typeName + " assets.\n";
    report += typeName + ": " + FormatMegabytes(totalBytes) + " MB\n";
    for (const std::string& row : rows) report += row + "\n";
    return report;
}

std::string GameDataTables::FormatMegabytes(std::int64_t bytes) {
    // Truncation keeps a size from being rounded up: 1048575 bytes gives 99.9999 hundredths, cut
    // to 99, hence "0.99".
    const double hundredths = std::trunc(static_cast<double>(bytes) * kBytesToMegabytes * 100.0);
    const double megabytes = hundredths / 100.0;
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 1572864 bytes gives "1.5". It adds no terminator, so the string ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), megabytes);
    return std::string(buffer, result.ptr);
}

void GameDataTables::LogSkipped(std::string_view assetPath, std::size_t index, const std::string& problem) {
    engine::Debug::LogError("Game data '" + std::string(assetPath) + "' record " + std::to_string(index) + ": " +
                            problem + "; the record is skipped");
}

void GameDataTables::LogRepeatedKey(std::string_view assetPath, std::size_t index, const std::string& key) {
    engine::Debug::LogWarning("Game data '" + std::string(assetPath) + "' record " + std::to_string(index) +
                              ": the key '" + key + "' is repeated; the first record of it is kept and this one skipped");
}

// Takes no record index: merging walks finished tables, which no longer hold asset positions.
void GameDataTables::LogKeyOfEarlierAsset(std::string_view assetPath, const std::string& key) {
    engine::Debug::LogWarning("Game data '" + std::string(assetPath) + "': the key '" + key +
                              "' is already taken by an earlier asset of the table; its record here is skipped");
}

// Logged once per asset, because callers check the field's kind before their record loop.
void GameDataTables::LogFieldKind(std::string_view assetPath, const std::string& typeName,
                                  std::string_view fieldName, const engine::FieldInfo& field, const char* expected) {
    engine::Debug::LogError("Game data '" + std::string(assetPath) + "': field '" + std::string(fieldName) + "' of " +
                            typeName + " is " + engine::ToString(field.get_Kind()) + ", not " + expected +
                            "; no record of the asset can be placed");
}

std::string GameDataTables::DescribeRecord(const engine::Object* record) {
    return record == nullptr ? std::string("null record") : record->GetTypeName();
}

}  // namespace game

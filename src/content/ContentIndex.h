#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "content/ContentIndexKeys.h"
#include "content/IContentIndex.h"

namespace game {

// The content index over its two files (per content language): a string table
// of every text of a record address, and a key index from packed 64-bit keys
// to values. A key packs four 16-bit string-table indices (class name in bits
// 48-63, folder 32-47, name 16-31, field key 0-15; 0 = no text):
//   (class, 0, 0, 0)          -> key list of (0, folder, 0, 0), build order
//   (class, folder, 0, 0)     -> key list of (0, 0, name, 0), build order
//   (class, folder, name, fk) -> the field's value: int32 asset index in the
//                                bundle name table, int64 key of a referenced
//                                path, or the value in its own type
// Immutable once loaded; main thread only.
class ContentIndex : public IContentIndex {
public:
    static constexpr int ClassShift = 48;
    static constexpr int FolderShift = 32;
    static constexpr int NameShift = 16;

    ContentIndex() = default;
    // An index over tables already in memory (the build side and tests).
    ContentIndex(std::vector<std::string> strings, ContentIndexKeys keys);

    // IContentIndex
    // Copies the shipped files into the data folder when missing there, loads
    // the bundle name table and reads both files; IOException for a missing
    // file, FormatException for a malformed one.
    void Initialize(bool reloadBundleTables) override;
    [[nodiscard]] int GetFolderCount(const engine::TypeInfo* type) const override;
    [[nodiscard]] std::vector<std::string> GetFolders(const engine::TypeInfo* type) const override;
    [[nodiscard]] std::vector<std::string> EnumerateFolders(const engine::TypeInfo* type) const override;
    [[nodiscard]] int GetNameCount(const engine::TypeInfo* type, std::string_view folder) const override;
    [[nodiscard]] std::vector<std::string> GetNames(const engine::TypeInfo* type, std::string_view folder,
                                                    bool qualified) const override;
    [[nodiscard]] std::vector<std::string> EnumerateNames(const engine::TypeInfo* type,
                                                          std::string_view folder) const override;
    [[nodiscard]] std::vector<ContentDependency> GetFolderDependencies(const engine::TypeInfo* type,
                                                                       std::string_view folder,
                                                                       bool deep) const override;
    [[nodiscard]] std::vector<ContentDependency> GetDependencies(const engine::TypeInfo* type, std::string_view folder,
                                                                 std::string_view name, bool deep) const override;
    [[nodiscard]] bool FillRecord(void* record, const engine::TypeInfo& type, std::string_view folder,
                                  std::string_view name) const override;
    [[nodiscard]] const ContentValue* FindFieldValue(const engine::TypeInfo* type, std::string_view folder,
                                                     std::string_view name, std::string_view fieldKey) const override;
    [[nodiscard]] std::string AssetNameOf(const ContentValue& value) const override;
    [[nodiscard]] std::string PathOf(const ContentValue& value) const override;

    // keys and texts
    // 0 for an empty or unknown text; else the first occurrence, kept to 16 bits.
    [[nodiscard]] int IndexOf(std::string_view text) const;
    // The first occurrence in `table`; InvalidOperationException for a
    // non-empty text the table lacks.
    [[nodiscard]] static int IndexOfOrFail(std::string_view text, const std::vector<std::string>& table);
    [[nodiscard]] ContentKey MakeKey(std::string_view a, std::string_view b, std::string_view c,
                                       std::string_view d) const;
    [[nodiscard]] static ContentKey MakeKey(std::string_view a, std::string_view b, std::string_view c,
                                              std::string_view d, const std::vector<std::string>& table);
    // 0 for an empty path; else its first four parts (missing ones empty).
    [[nodiscard]] ContentKey PathToKey(std::string_view path) const;
    [[nodiscard]] static ContentKey PathToKey(std::string_view path, const std::vector<std::string>& table);
    // Empty for 0 and for an index beyond the table.
    [[nodiscard]] std::string GetString(int index) const;
    // The texts of the key's four fields joined as ContentIndexPath::BuildPath does.
    [[nodiscard]] std::string KeyToPath(ContentKey key) const;
    [[nodiscard]] static ContentKey PackKey(int classIndex, int folderIndex, int nameIndex, int fieldIndex);
    [[nodiscard]] static int ClassOf(ContentKey key) { return static_cast<int>((key >> ClassShift) & 0xFFFF); }
    [[nodiscard]] static int FolderOf(ContentKey key) { return static_cast<int>((key >> FolderShift) & 0xFFFF); }
    [[nodiscard]] static int NameOf(ContentKey key) { return static_cast<int>((key >> NameShift) & 0xFFFF); }
    [[nodiscard]] static int FieldOf(ContentKey key) { return static_cast<int>(key & 0xFFFF); }

    // the tables
    [[nodiscard]] const std::vector<std::string>& get_Strings() const { return strings; }
    [[nodiscard]] const ContentIndexKeys& get_Keys() const { return keys; }

private:
    using Visited = std::set<std::tuple<std::string, std::string, std::string>>;
    void SetTables(std::vector<std::string> strings, ContentIndexKeys keys);
    [[nodiscard]] std::vector<std::string> TextsOfList(ContentKey key) const;
    // The key of the folder's name list; 0 when the class or folder is unknown.
    [[nodiscard]] ContentKey NamesKey(const engine::TypeInfo& type, std::string_view folder) const;
    [[nodiscard]] bool Fill(void* record, const engine::TypeInfo& type, int folderIndex, int nameIndex) const;
    void CollectDependencies(const engine::TypeInfo& type, std::string_view folder, std::string_view name, bool deep,
                             Visited& visited, std::vector<ContentDependency>& found) const;
    void CollectFolderDependencies(const engine::TypeInfo& type, std::string_view folder, bool deep, Visited& visited,
                                   std::vector<ContentDependency>& found) const;

    std::vector<std::string> strings;
    std::unordered_map<std::string, int> positions;  // first occurrence of each text
    ContentIndexKeys keys;
};

}  // namespace game

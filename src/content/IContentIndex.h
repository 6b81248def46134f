#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/ContentDependency.h"
#include "content/ContentFolder.h"
#include "content/ContentPath.h"
#include "content/ContentValue.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace game {

// The read side of the content store's data: folders and names of record
// classes, field values, whole records and their asset dependencies. A class
// is given by its registration; null stands for no class.
class IContentIndex {
public:
    virtual ~IContentIndex() = default;

    virtual void Initialize(bool reloadBundleTables) = 0;
    [[nodiscard]] virtual int GetFolderCount(const engine::TypeInfo* type) const = 0;
    // Empty for no class.
    [[nodiscard]] virtual std::vector<std::string> GetFolders(const engine::TypeInfo* type) const = 0;
    // NullReferenceException for no class.
    [[nodiscard]] virtual std::vector<std::string> EnumerateFolders(const engine::TypeInfo* type) const = 0;
    [[nodiscard]] virtual int GetNameCount(const engine::TypeInfo* type, std::string_view folder) const = 0;
    // Empty for no class or an empty folder; "folder.name" texts when qualified.
    [[nodiscard]] virtual std::vector<std::string> GetNames(const engine::TypeInfo* type, std::string_view folder,
                                                            bool qualified) const = 0;
    [[nodiscard]] virtual std::vector<std::string> EnumerateNames(const engine::TypeInfo* type,
                                                                  std::string_view folder) const = 0;
    [[nodiscard]] virtual std::vector<ContentDependency> GetFolderDependencies(const engine::TypeInfo* type,
                                                                               std::string_view folder,
                                                                               bool deep) const = 0;
    // Deep resolution follows reference fields; a record reached twice
    // (references in a cycle) contributes once.
    [[nodiscard]] virtual std::vector<ContentDependency> GetDependencies(const engine::TypeInfo* type,
                                                                         std::string_view folder, std::string_view name,
                                                                         bool deep) const = 0;

    // typed records
    // A new record of T filled from the index; null when no field of it is stored.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Load(std::string_view folder, std::string_view name) const;
    // The folder's records in build order; a record not found stands as null.
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> LoadFolder(std::string_view folder) const;
    // The stored value of one field, or the default when anything is missing.
    // With asAssetName (T a string) the stored asset's name. InvalidCastException
    // when the stored value is not a T.
    template <class T>
    [[nodiscard]] T GetFieldValue(const engine::TypeInfo* type, std::string_view folder, std::string_view name,
                                  std::string_view fieldKey, T fallback, bool asAssetName) const;

    // type-erased support of the typed operations
    // Fills the fields of `record` (an object of `type`); true when a field was stored.
    [[nodiscard]] virtual bool FillRecord(void* record, const engine::TypeInfo& type, std::string_view folder,
                                          std::string_view name) const = 0;
    // The value under (class, folder, name, field key); null when a text is unknown or the key absent.
    [[nodiscard]] virtual const ContentValue* FindFieldValue(const engine::TypeInfo* type, std::string_view folder,
                                                             std::string_view name,
                                                             std::string_view fieldKey) const = 0;
    // The bundle name table's name for a stored asset index; empty for none.
    [[nodiscard]] virtual std::string AssetNameOf(const ContentValue& value) const = 0;
    // The path text of a stored reference key; empty for none.
    [[nodiscard]] virtual std::string PathOf(const ContentValue& value) const = 0;
};

template <class T>
std::shared_ptr<T> IContentIndex::Load(std::string_view folder, std::string_view name) const {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<T>();
    std::shared_ptr<T> record(type.CreateAs<T>());
    if (!FillRecord(record.get(), type, folder, name)) return nullptr;
    return record;
}

template <class T>
std::vector<std::shared_ptr<T>> IContentIndex::LoadFolder(std::string_view folder) const {
    std::vector<std::shared_ptr<T>> records;
    if (folder.empty()) return records;
    for (const std::string& name : EnumerateNames(&engine::TypeRegistry::Get<T>(), folder))
        records.push_back(Load<T>(folder, name));
    return records;
}

template <class T>
T IContentIndex::GetFieldValue(const engine::TypeInfo* type, std::string_view folder, std::string_view name,
                               std::string_view fieldKey, T fallback, bool asAssetName) const {
    const ContentValue* value = FindFieldValue(type, folder, name, fieldKey);
    if (value == nullptr) return fallback;
    if constexpr (std::is_same_v<T, ContentPath> || std::is_same_v<T, ContentFolder>) {
        return T(PathOf(*value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (asAssetName) return AssetNameOf(*value);
        return value->IsNone() ? std::string() : value->As<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(value->As<ContentEnumValue>().value);
    } else {
        return value->As<T>();
    }
}

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "gamedata/RecordList.h"

namespace game {

// The store of shipped content, as far as configuration reads it: configuration
// folders, each an XML text asset under Resources/Config (the folder's name is
// the asset's name; folders enumerate in file-name order) of the form
//   <Configuration><Entry name="Key">value</Entry>...</Configuration>
// Entries keep document order. A malformed folder is logged and holds no entries.
class ContentStore {
public:
    // lifecycle
    // Reads the configuration folders from the engine's Resources; the store is
    // ready (get_Instance() non-null) afterwards.
    static void Initialize();
    // Ready with the given folders (name, XML text), in this order.
    static void InitializeWith(const std::vector<std::pair<std::string, std::string>>& folders);
    static void Shutdown();
    // Null until the store is initialised.
    [[nodiscard]] static ContentStore* get_Instance();

    // configuration entries
    [[nodiscard]] std::vector<std::string> GetFolderNames() const;
    [[nodiscard]] std::vector<std::string> GetEntryNames(const std::string& folder) const;
    // The entry's text; none when the folder or entry does not exist.
    [[nodiscard]] std::optional<std::string> LoadEntry(const std::string& folder, const std::string& name) const;

    // The player-preferences key recording the application version that filled the content cache.
    [[nodiscard]] static const std::string& get_VersionPrefsKey();
    [[nodiscard]] static const std::string& get_VersionKey() { return get_VersionPrefsKey(); }

    // content path constants
    // Between folder and name of a content path, and between the four parts of an index path.
    static constexpr char Separator = '.';
    // The content root folder of project asset paths ("Assets/Content/...").
    static constexpr std::string_view ContentRootName = "Content";
    // The variant the bundle list stores for entries that have no variants.
    static constexpr std::string_view DefaultVariant = "default";
    // Folder, separator, name.
    static constexpr std::string_view PathFormat = "{0}{1}{2}";

    // content path helpers
    [[nodiscard]] static std::string MakePath(std::string_view folder, std::string_view name);
    // The text before the first separator; empty when there is none.
    [[nodiscard]] static std::string GetFolderOfPath(std::string_view path);
    // The text after the first separator (later separators kept); the whole path when there is none.
    [[nodiscard]] static std::string GetNameOfPath(std::string_view path);

    // typed tables: per record type (by its name) a set of folders, each a
    // record array with a parallel list of record names
    struct TypedFolder {
        RecordList records;
        std::vector<std::string> names;
    };
    // Loads (folder, name) as the type for types without typed tables; returns
    // null when it has nothing. The object stays owned by whoever produced it.
    using FallbackLoader =
        std::function<engine::Object*(const std::string& folder, const std::string& name, const engine::TypeInfo* type)>;

    // Adds (or replaces) a folder of records under the type name, opening an
    // index for a new type name; `names` names `records` position by position.
    // Returns the folder's index.
    int SetTypedFolder(std::string_view typeName, std::string_view folder, RecordList records,
                       std::vector<std::string> names);
    // -1 when no type of that name has typed tables.
    [[nodiscard]] int FindTypeIndex(std::string_view typeName) const;
    // The folder index of a folder of the type; KeyNotFoundException when the
    // type index or the folder is unknown.
    [[nodiscard]] int GetFolderIndex(int typeIndex, std::string_view folder) const;
    // ArgumentOutOfRangeException for an unknown folder index.
    [[nodiscard]] const TypedFolder& GetTypedFolder(int folderIndex) const;
    [[nodiscard]] const FallbackLoader& get_FallbackLoader() const { return fallbackLoader; }
    void set_FallbackLoader(FallbackLoader loader) { fallbackLoader = std::move(loader); }

private:
    struct Folder {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    static Folder ParseFolder(const std::string& name, const std::string& xml);

    std::vector<Folder> folders;
    OrderedMap<std::string, int> typeIndices;
    std::vector<OrderedMap<std::string, int>> folderIndices;  // by type index
    std::vector<TypedFolder> typedFolders;                    // by folder index
    FallbackLoader fallbackLoader;
};

}  // namespace game

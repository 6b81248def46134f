#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/ContentFieldUtility.h"
#include "content/ContentFolder.h"
#include "content/ContentIndexPath.h"
#include "content/ContentPath.h"
#include "content/ContentStoreSequence.h"
#include "content/IContentIndex.h"
#include "core/OrderedMap.h"
#include "core/TypeNames.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "gamedata/RecordList.h"

namespace game {

// The process-wide store of the game's content: configuration folders, and
// content records addressed by class, folder and name ("folder.name" paths),
// read through the content index or served from a typed record cache.
//
// Configuration folders are XML text assets under Resources/Config (the
// folder's name is the asset's name; folders enumerate in file-name order):
//   <Configuration><Entry name="Key">value</Entry>...</Configuration>
// Entries keep document order. A malformed folder is logged and holds no entries.
//
// Lifecycle: no instance -> (Init) not ready -> ready. get_Instance() is null
// until the store is ready, and the static loaders then give their defaults.
// Main thread only.
class ContentStore {
public:
    // lifecycle
    // Nothing when a ready instance exists. Otherwise makes a new instance,
    // wipes the data folder when forceClear or the application version
    // changed, reads the configuration folders and the content index, and
    // becomes ready; on a wipe the version is recorded in the preferences.
    // A failure leaves the instance not ready and reaches the caller. Without
    // index files (none downloaded, none shipped) the store is ready with an
    // empty index and a warning; damaged ones fail.
    static void Init(bool reloadBundleTables, bool forceClear);
    // Not ready, then Init(true, forceClear).
    void Reset(bool forceClear);
    // No instance (the start-up of the store failed).
    static void ClearInstance();
    [[nodiscard]] bool get_IsReady() const { return isReady; }
    // Init(false, false).
    static void Initialize();
    // Ready with the given configuration folders (name, XML text), in this
    // order, and the given index (an empty one when null); no files are read.
    static void InitializeWith(const std::vector<std::pair<std::string, std::string>>& folders,
                               std::shared_ptr<IContentIndex> index = nullptr);
    // No instance and no index; the typed record cache goes too (tests).
    static void Shutdown();
    // Null until the store is ready.
    [[nodiscard]] static ContentStore* get_Instance();
    // The content index of the last Init; null before.
    [[nodiscard]] static IContentIndex* get_Index();

    // configuration entries
    [[nodiscard]] std::vector<std::string> GetFolderNames() const;
    [[nodiscard]] std::vector<std::string> GetEntryNames(const std::string& folder) const;
    // The entry's text; none when the folder or entry does not exist.
    [[nodiscard]] std::optional<std::string> LoadEntry(const std::string& folder, const std::string& name) const;
    // The entry's text in the shipped configuration folders, read afresh
    // whether or not a store is ready (a later entry of the name replaces an
    // earlier one); none when no folder holds it.
    [[nodiscard]] static std::optional<std::string> ReadShippedEntry(const std::string& name);

    // The player-preferences key recording the application version that filled the content cache.
    [[nodiscard]] static const std::string& get_VersionPrefsKey();
    [[nodiscard]] static const std::string& get_VersionKey() { return get_VersionPrefsKey(); }

    // content path constants
    // Between folder and name of a content path, and between the four parts of an index path.
    static constexpr char Separator = '.';
    // The content root folder of project asset paths ("Assets/Content/Audio/Click.wav"),
    // with its trailing slash: what follows it is the asset's path in the content.
    static constexpr std::string_view ContentRootName = "Content/";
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
    // The path split at every separator; one empty part for an empty path.
    // The one splitting rule of content paths: ContentPath uses it too.
    [[nodiscard]] static std::vector<std::string> SplitPath(std::string_view path);
    // The record a path names: its first part as folder, its second as name
    // (later parts are ignored); none for fewer than two parts. Every loader
    // of the store reads paths this way.
    struct RecordAddress {
        std::string folder;
        std::string name;
    };
    [[nodiscard]] static std::optional<RecordAddress> SplitRecordPath(std::string_view path);

    // index queries (a class is its registration; null for none)
    [[nodiscard]] static int GetNameCount(const engine::TypeInfo* type, std::string_view folder);
    [[nodiscard]] static std::vector<std::string> GetNames(const engine::TypeInfo* type, std::string_view folder,
                                                           bool qualified);
    [[nodiscard]] static ContentStoreSequence<std::string> EnumerateNames(const engine::TypeInfo* type,
                                                                          std::string folder);
    template <class T>
    [[nodiscard]] ContentStoreSequence<std::string> EnumerateNames(std::string folder) const {
        return EnumerateNames(&engine::TypeRegistry::Get<T>(), std::move(folder));
    }
    [[nodiscard]] static ContentStoreSequence<ContentDependency> GetDependencies(const engine::TypeInfo* type,
                                                                                 std::string folder, std::string name,
                                                                                 bool deep);
    // Empty for a path of fewer than two parts; parts past the second are ignored.
    [[nodiscard]] static ContentStoreSequence<ContentDependency> GetPathDependencies(const engine::TypeInfo* type,
                                                                                     std::string_view path, bool deep);
    [[nodiscard]] static ContentStoreSequence<ContentDependency> GetFolderDependencies(const engine::TypeInfo* type,
                                                                                       std::string folder, bool deep);

    // typed records (T a registered content class)
    // Null for an empty path or one of fewer than two parts; else the record
    // at its first two parts, from the typed cache when T is registered there.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Load(std::string_view path) const;
    // Load on the ready instance; null without one.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> TryLoad(std::string_view path);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> TryLoad(const ContentPath* path);
    // The text form with the reference's text; null for a null reference.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> TryLoad(const ContentFolder* folder);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> TryLoad(const ContentIndexPath& path);
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadFolder(std::string_view folder);
    // KeyNotFoundException for a folder the class's cache lacks.
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> GetCachedFolder(int typeIndex, std::string_view folder);
    // The folder table of T, or null when T has no typed tables.
    template <class T>
    [[nodiscard]] static const OrderedMap<std::string, int>* GetTypeFolders();
    // Loads every folder of T from the index into the typed cache. A class
    // registered twice throws ArgumentException (the tables appended stay unused).
    template <class T>
    static void RegisterType();
    template <class T>
    [[nodiscard]] ContentStoreSequence<std::string> GetFolders() const;
    template <class T>
    [[nodiscard]] ContentStoreSequence<std::shared_ptr<T>> EnumerateFolder(std::string folder) const;
    // The stored value of one field, with the field's declared default as fallback.
    template <class T>
    [[nodiscard]] static T GetFieldValue(const engine::TypeInfo* type, std::string_view folder, std::string_view name,
                                         std::string_view fieldKey, bool asAssetName);
    template <class T>
    [[nodiscard]] static T GetFieldValue(const engine::TypeInfo* type, std::string_view path, std::string_view fieldKey,
                                         bool asAssetName);

    // typed record cache
    // -1 when T has no typed tables.
    template <class T>
    [[nodiscard]] static int GetTypeIndex();
    // The record named in the folder of the type index; null when the name is
    // not there. KeyNotFoundException for a folder the type lacks.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetCachedRecord(int typeIndex, std::string_view folder,
                                                            std::string_view name);
    // Null for an empty folder or name; the typed cache for registered
    // classes, the content index for the others.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadRecord(std::string_view folder, std::string_view name);

    // typed tables: per record type (by its name) a set of folders, each a
    // record array with a parallel list of record names
    struct TypedFolder {
        RecordList records;
        std::vector<std::string> names;
    };
    // Loads (folder, name) as the type for types without typed tables; returns
    // null when it has nothing. The object stays owned by whoever produced it.
    using FallbackLoader = std::function<engine::Object*(const std::string& folder, const std::string& name,
                                                         const engine::TypeInfo* type)>;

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
    // The instance, ready or not; null when there is none.
    [[nodiscard]] static ContentStore* Current();
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> ReadConfigurationFolders();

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
    bool isReady = false;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
int ContentStore::GetTypeIndex() {
    const ContentStore* store = Current();
    return store == nullptr ? -1 : store->FindTypeIndex(TypeNames::NameOf<T>());
}

template <class T>
std::shared_ptr<T> ContentStore::GetCachedRecord(int typeIndex, std::string_view folder, std::string_view name) {
    const ContentStore* store = Current();
    if (store == nullptr) throw engine::KeyNotFoundException("the content store has no typed tables");
    const TypedFolder& typed = store->GetTypedFolder(store->GetFolderIndex(typeIndex, folder));
    for (std::size_t position = 0; position < typed.names.size(); ++position) {
        if (typed.names[position] != name) continue;
        if (position >= typed.records.size()) return nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return std::dynamic_pointer_cast<T>(typed.records[position]);
        else
            return nullptr;
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> ContentStore::LoadRecord(std::string_view folder, std::string_view name) {
    if (folder.empty() || name.empty()) return nullptr;
    const int typeIndex = GetTypeIndex<T>();
    if (typeIndex >= 0) return GetCachedRecord<T>(typeIndex, folder, name);
    const IContentIndex* index = get_Index();
    return index == nullptr ? nullptr : index->Load<T>(folder, name);
}

template <class T>
std::shared_ptr<T> ContentStore::Load(std::string_view path) const {
    if (path.empty()) return nullptr;
    const std::optional<RecordAddress> address = SplitRecordPath(path);
    if (!address) return nullptr;
    return LoadRecord<T>(address->folder, address->name);
}

template <class T>
std::shared_ptr<T> ContentStore::TryLoad(std::string_view path) {
    const ContentStore* store = get_Instance();
    return store == nullptr ? nullptr : store->Load<T>(path);
}

template <class T>
std::shared_ptr<T> ContentStore::TryLoad(const ContentPath* path) {
    if (path == nullptr || path->get_IsNull()) return nullptr;
    return TryLoad<T>(path->ToString());
}

template <class T>
std::shared_ptr<T> ContentStore::TryLoad(const ContentFolder* folder) {
    if (folder == nullptr) return nullptr;
    return TryLoad<T>(folder->ToString());
}

template <class T>
std::shared_ptr<T> ContentStore::TryLoad(const ContentIndexPath& path) {
    if (!path.get_Path()) return nullptr;
    return TryLoad<T>(*path.get_Path());
}

template <class T>
std::vector<std::shared_ptr<T>> ContentStore::GetCachedFolder(int typeIndex, std::string_view folder) {
    const ContentStore* store = Current();
    if (store == nullptr) throw engine::KeyNotFoundException("the content store has no typed tables");
    std::vector<std::shared_ptr<T>> records;
    for (const auto& record : store->GetTypedFolder(store->GetFolderIndex(typeIndex, folder)).records) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            records.push_back(std::dynamic_pointer_cast<T>(record));
        else
            records.push_back(nullptr);
    }
    return records;
}

template <class T>
std::vector<std::shared_ptr<T>> ContentStore::LoadFolder(std::string_view folder) {
    const int typeIndex = GetTypeIndex<T>();
    if (typeIndex >= 0) return GetCachedFolder<T>(typeIndex, folder);
    const IContentIndex* index = get_Index();
    return index == nullptr ? std::vector<std::shared_ptr<T>>() : index->LoadFolder<T>(folder);
}

template <class T>
const OrderedMap<std::string, int>* ContentStore::GetTypeFolders() {
    const int typeIndex = GetTypeIndex<T>();
    const ContentStore* store = Current();
    if (typeIndex < 0 || store == nullptr || store->folderIndices.size() <= static_cast<std::size_t>(typeIndex))
        return nullptr;
    return &store->folderIndices[static_cast<std::size_t>(typeIndex)];
}

template <class T>
void ContentStore::RegisterType() {
    static_assert(std::is_base_of_v<engine::Object, T>, "the typed record cache holds engine objects");
    ContentStore* store = Current();
    if (store == nullptr) throw engine::InvalidOperationException("the content store is not initialised");
    const engine::TypeInfo& type = engine::TypeRegistry::Get<T>();
    const IContentIndex* index = get_Index();
    const int typeIndex = static_cast<int>(store->folderIndices.size());
    store->folderIndices.emplace_back();
    for (const std::string& folder : index != nullptr ? index->GetFolders(&type) : std::vector<std::string>()) {
        RecordList records;
        for (std::shared_ptr<T>& record : index->LoadFolder<T>(folder)) records.push_back(std::move(record));
        const int slot = static_cast<int>(store->typedFolders.size());
        store->typedFolders.push_back(TypedFolder{std::move(records), GetNames(&type, folder, false)});
        store->folderIndices[static_cast<std::size_t>(typeIndex)].Set(folder, slot);
    }
    const std::string name = TypeNames::NameOf<T>();
    if (!store->typeIndices.TryAdd(name, typeIndex))
        throw engine::ArgumentException("the content store's typed cache holds " + name + " already");
}

template <class T>
ContentStoreSequence<std::string> ContentStore::GetFolders() const {
    return ContentStoreSequence<std::string>([] {
        const IContentIndex* index = get_Index();
        return index == nullptr ? std::vector<std::string>() : index->GetFolders(&engine::TypeRegistry::Get<T>());
    });
}

template <class T>
ContentStoreSequence<std::shared_ptr<T>> ContentStore::EnumerateFolder(std::string folder) const {
    return ContentStoreSequence<std::shared_ptr<T>>([folder] { return LoadFolder<T>(folder); });
}

template <class T>
T ContentStore::GetFieldValue(const engine::TypeInfo* type, std::string_view folder, std::string_view name,
                              std::string_view fieldKey, bool asAssetName) {
    T fallback = ContentFieldUtility::GetDeclaredDefault<T>(type, fieldKey);
    const IContentIndex* index = get_Index();
    if (index == nullptr) return fallback;
    return index->GetFieldValue<T>(type, folder, name, fieldKey, std::move(fallback), asAssetName);
}

template <class T>
T ContentStore::GetFieldValue(const engine::TypeInfo* type, std::string_view path, std::string_view fieldKey,
                              bool asAssetName) {
    const std::optional<RecordAddress> address = SplitRecordPath(path);
    if (!address) return ContentFieldUtility::GetDeclaredDefault<T>(type, fieldKey);
    return GetFieldValue<T>(type, address->folder, address->name, fieldKey, asAssetName);
}

}  // namespace game

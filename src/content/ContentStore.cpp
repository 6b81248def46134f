/*
 * Builds and holds the content store: Init prepares the data folder, parses the configuration
 * folders, reads the content index and only then marks the instance ready. The instance and the
 * index sit in two separate statics, so the index queries depend on the index alone and also
 * answer while no ready instance exists. Configuration entries are found by linear search in the
 * parsed folders, whereas typed records go from type name to type index, then from folder name to
 * a slot in one shared table. Name and dependency sequences hold a query that looks the index up
 * when it runs.
 */
#include "content/ContentStore.h"

#include <filesystem>
#include <pugixml.hpp>

#include "content/AssetCacheList.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentUtility.h"
#include "core/CompositeFormat.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Owns the store. Assigning to it destroys the earlier one, so a pointer from get_Instance must
// not be kept across a call that replaces or clears the instance.
std::unique_ptr<ContentStore>& Instance() {
    static std::unique_ptr<ContentStore> instance;
    return instance;
}

// Held apart from the store: ClearInstance leaves it in place, Shutdown drops it, and
// InitializeWith may share it with its caller.
std::shared_ptr<IContentIndex>& Index() {
    static std::shared_ptr<IContentIndex> index;
    return index;
}

}  // namespace

ContentStore::Folder ContentStore::ParseFolder(const std::string& name, const std::string& xml) {
    // The name is set before parsing, so a malformed document still gives a named folder and does
    // not stop Init.
    Folder folder{name, {}};
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_string(xml.c_str());
    const pugi::xml_node root = document.child("Configuration");
    // Both checks are needed: pugixml can keep the part of the tree it read before an error, so a
    // root may exist although parsing failed, and a well-formed document may have another root.
    if (!result || !root) {
        engine::Debug::LogError("Configuration folder '" + name + "' is not a <Configuration> document (" +
                                (result ? std::string("no root element") : std::string(result.description())) +
                                "); it holds no entries");
        return folder;
    }
    for (pugi::xml_node entry : root.children("Entry")) {
        // A missing attribute reads as an empty string, so absent and empty names are skipped
        // alike.
        const std::string key = entry.attribute("name").as_string();
        if (key.empty()) {
            engine::Debug::LogWarning("Configuration folder '" + name + "' has an entry without a name; it is skipped");
            continue;
        }
        // Entries of the same name are all kept, and the lookup decides which one counts. An
        // element without text is stored with an empty value.
        folder.entries.emplace_back(key, entry.text().as_string());
    }
    return folder;
}

std::vector<std::pair<std::string, std::string>> ContentStore::ReadConfigurationFolders() {
    std::vector<std::pair<std::string, std::string>> folders;
    for (engine::TextAsset* asset : engine::Resources::LoadAll<engine::TextAsset>("Config"))
        folders.emplace_back(asset->get_name(), asset->get_text());
    return folders;
}

std::optional<std::string> ContentStore::ReadShippedEntry(const std::string& name) {
    std::optional<std::string> found;
    // Runs through all folders without stopping at a match. With Key=1 in one folder and Key=2 in
    // a later one, the result is 2.
    for (const auto& [folderName, xml] : ReadConfigurationFolders())
        for (auto& [key, value] : ParseFolder(folderName, xml).entries)
            if (key == name) found = std::move(value);
    return found;
}

void ContentStore::Init(bool reloadBundleTables, bool forceClear) {
    // An instance left unready by Reset or by a failed Init does not count, so the whole sequence
    // runs again.
    if (Instance() != nullptr && Instance()->isReady) return;
    auto store = std::make_unique<ContentStore>();
    // The typed record cache outlives the instances.
    if (Instance() != nullptr) {
        // These three tables refer to each other by position and must move together; type and
        // folder indices handed out earlier then stay valid in the new store. The parsed
        // configuration folders are not carried over but read again below.
        store->typeIndices = std::move(Instance()->typeIndices);
        store->folderIndices = std::move(Instance()->folderIndices);
        store->typedFolders = std::move(Instance()->typedFolders);
        store->fallbackLoader = std::move(Instance()->fallbackLoader);
    }
    // Installed while still unready: get_Instance gives null during the work below, while Current
    // already reaches the typed tables.
    Instance() = std::move(store);
    ContentStore& current = *Instance();

    const bool clear = forceClear || FileLocations::IsNewVersion();
    const fs::path dataFolder = FileLocations::get_DataFolder();
    // The wipe has to come before the shipped files are copied, or it would delete them again.
    if (clear && fs::exists(dataFolder)) {
        std::error_code error;
        // The error_code form reports a failure instead of throwing filesystem_error, so it can be
        // logged and passed on as the engine's IOException.
        fs::remove_all(dataFolder, error);
        if (error) {
            engine::Debug::LogError("Content store: the data folder '" + dataFolder.string() +
                                    "' cannot be deleted: " + error.message());
            throw engine::IOException("the content store cannot delete its data folder '" + dataFolder.string() +
                                      "': " + error.message());
        }
    }
    // Shipped data files the data folder lacks (a first run, or one after a wipe) are put there.
    AssetCacheList::CopyShippedDataFiles(FileLocations::get_StreamingContentFolder());
    for (const auto& [name, xml] : ReadConfigurationFolders()) current.folders.push_back(ParseFolder(name, xml));

    auto index = std::make_shared<ContentIndex>();
    // Published before it is read, so after a failed read get_Index gives this new object and no
    // longer the earlier index.
    Index() = index;
    const std::string language = ContentUtility::GetContentLanguage();
    // A key index for the language in either folder is enough to start the read.
    const bool shipped =
        fs::exists(ContentIndexFiles::GetKeyIndexPath(FileLocations::get_StreamingContentFolder(), language)) ||
        fs::exists(ContentIndexFiles::GetKeyIndexPath(FileLocations::get_DataFolder(), language));
    if (shipped) {
        try {
            index->Initialize(reloadBundleTables);
            engine::Debug::Log("Content store: the content index for '" + language + "' is read");
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("Content store: the content index cannot be read (") + error.what() +
                                    "); the store is not ready");
            // isReady is still false here, so get_Instance stays null and a later Init tries
            // again.
            throw;
        }
    } else {
        // A pack without content-store records (all of them in the game data) is valid.
        engine::Debug::Log("Content store: no content index for '" + language +
                           "' is shipped or downloaded; the store holds no content records");
    }
    current.isReady = true;
    // Written last, so the preference keeps its old value when an earlier step throws. Without a
    // wipe nothing is written.
    if (clear) engine::PlayerPrefs::SetString(get_VersionKey(), ConfigKeys::get_AppVersion());
}

void ContentStore::Reset(bool forceClear) {
    // Without this, Init would return early on a ready instance.
    isReady = false;
    // Init replaces the held instance, which destroys this object if it is that instance, so no
    // member may be touched after the call.
    Init(true, forceClear);
}

void ContentStore::ClearInstance() {
    // The typed tables and the fallback loader go with the instance; the content index stays.
    Instance().reset();
}

void ContentStore::Initialize() {
    Init(false, false);
}

void ContentStore::InitializeWith(const std::vector<std::pair<std::string, std::string>>& folders,
                                  std::shared_ptr<IContentIndex> index) {
    // Starts from an empty store: unlike Init, it carries over neither the typed tables nor the
    // fallback loader.
    auto store = std::make_unique<ContentStore>();
    for (const auto& [name, xml] : folders) store->folders.push_back(ParseFolder(name, xml));
    store->isReady = true;
    Instance() = std::move(store);
    Index() = index != nullptr ? std::move(index) : std::make_shared<ContentIndex>();
}

void ContentStore::Shutdown() {
    Instance().reset();
    // Releases only the store's share; an index given to InitializeWith lives on while its caller
    // holds it.
    Index().reset();
}

ContentStore* ContentStore::get_Instance() {
    ContentStore* store = Instance().get();
    return store != nullptr && store->isReady ? store : nullptr;
}

// The typed cache templates use this rather than get_Instance, so they also work on an instance
// that is not ready.
ContentStore* ContentStore::Current() {
    return Instance().get();
}

IContentIndex* ContentStore::get_Index() {
    return Index().get();
}

std::vector<std::string> ContentStore::GetFolderNames() const {
    std::vector<std::string> names;
    for (const Folder& folder : folders) names.push_back(folder.name);
    return names;
}

std::vector<std::string> ContentStore::GetEntryNames(const std::string& folder) const {
    std::vector<std::string> names;
    // Folders of the same name are not merged when parsed, so the search goes on after a match and
    // joins their entries in folder order. An unknown folder gives an empty list.
    for (const Folder& candidate : folders)
        if (candidate.name == folder)
            for (const auto& entry : candidate.entries) names.push_back(entry.first);
    return names;
}

std::optional<std::string> ContentStore::LoadEntry(const std::string& folder, const std::string& name) const {
    // The first match wins: a folder listing Key as 1 and then as 2 gives 1, where
    // ReadShippedEntry would give 2.
    for (const Folder& candidate : folders)
        if (candidate.name == folder)
            for (const auto& entry : candidate.entries)
                if (entry.first == name) return entry.second;
    return std::nullopt;
}

// Slots in typedFolders are shared by all types. In an empty store, type A with folders x and y
// gets type index 0 and slots 0 and 1; type B with its own x then gets type index 1 and slot 2.
// Setting A's x again refills slot 0 and returns 0.
int ContentStore::SetTypedFolder(std::string_view typeName, std::string_view folder, RecordList records,
                                 std::vector<std::string> names) {
    int typeIndex = FindTypeIndex(typeName);
    if (typeIndex < 0) {
        // Counted from folderIndices, not from the names: RegisterType can leave a table there
        // that no name refers to. The count is taken before the append, so it is the new table's
        // position.
        typeIndex = static_cast<int>(folderIndices.size());
        typeIndices.Set(std::string(typeName), typeIndex);
        folderIndices.emplace_back();
    }
    OrderedMap<std::string, int>& folders_ = folderIndices[static_cast<std::size_t>(typeIndex)];
    if (const int* existing = folders_.Find(folder)) {
        // Overwritten in place, so folder indices already handed out stay valid and now lead to
        // the new records.
        typedFolders[static_cast<std::size_t>(*existing)] = TypedFolder{std::move(records), std::move(names)};
        return *existing;
    }
    const int folderIndex = static_cast<int>(typedFolders.size());
    typedFolders.push_back(TypedFolder{std::move(records), std::move(names)});
    folders_.Set(std::string(folder), folderIndex);
    return folderIndex;
}

int ContentStore::FindTypeIndex(std::string_view typeName) const {
    const int* index = typeIndices.Find(typeName);
    return index == nullptr ? -1 : *index;
}

int ContentStore::GetFolderIndex(int typeIndex, std::string_view folder) const {
    // The -1 of FindTypeIndex ends in this exception. The sign is tested before the cast, which
    // would turn a negative index into a huge one.
    if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= folderIndices.size())
        throw engine::KeyNotFoundException("the content store has no typed tables of index " +
                                           std::to_string(typeIndex));
    const int* index = folderIndices[static_cast<std::size_t>(typeIndex)].Find(folder);
    if (index == nullptr)
        throw engine::KeyNotFoundException("the content store's typed tables have no folder '" + std::string(folder) +
                                           "'");
    return *index;
}

const ContentStore::TypedFolder& ContentStore::GetTypedFolder(int folderIndex) const {
    if (folderIndex < 0 || static_cast<std::size_t>(folderIndex) >= typedFolders.size())
        throw engine::ArgumentOutOfRangeException("no typed folder of index " + std::to_string(folderIndex));
    // The reference holds only until SetTypedFolder or RegisterType appends a folder, as the
    // vector may then move its elements.
    return typedFolders[static_cast<std::size_t>(folderIndex)];
}

const std::string& ContentStore::get_VersionPrefsKey() {
    static const std::string key = "ContentStore.CachedVersion";
    return key;
}

// Separators inside the parts are not escaped: folder "a" with name "b.c" gives "a.b.c", which
// SplitRecordPath reads as folder "a" and name "b".
std::string ContentStore::MakePath(std::string_view folder, std::string_view name) {
    const FormatArg args[] = {folder, Separator, name};
    return CompositeFormat::Format(PathFormat, args);
}

std::string ContentStore::GetFolderOfPath(std::string_view path) {
    // "Audio.Click.wav" gives "Audio"; a path that begins with the separator gives an empty
    // folder, just as one without a separator does.
    const std::size_t at = path.find(Separator);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

std::string ContentStore::GetNameOfPath(std::string_view path) {
    // "Audio.Click.wav" gives "Click.wav", "Click" gives "Click", and "Audio." gives an empty
    // name.
    const std::size_t at = path.find(Separator);
    return at == std::string_view::npos ? std::string(path) : std::string(path.substr(at + 1));
}

std::vector<std::string> ContentStore::SplitPath(std::string_view path) {
    // Starting with one part and adding another at each separator keeps empty parts: "a..b" gives
    // "a", "" and "b", and "a." gives "a" and "".
    std::vector<std::string> parts(1);
    for (const char c : path) {
        if (c == Separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::optional<ContentStore::RecordAddress> ContentStore::SplitRecordPath(std::string_view path) {
    std::vector<std::string> parts = SplitPath(path);
    // Counts parts, not their content: "a." passes with an empty name, which LoadRecord later
    // answers with null.
    if (parts.size() < 2) return std::nullopt;
    return RecordAddress{std::move(parts[0]), std::move(parts[1])};
}

// index queries

int ContentStore::GetNameCount(const engine::TypeInfo* type, std::string_view folder) {
    const IContentIndex* index = get_Index();
    return index == nullptr ? 0 : index->GetNameCount(type, folder);
}

std::vector<std::string> ContentStore::GetNames(const engine::TypeInfo* type, std::string_view folder, bool qualified) {
    const IContentIndex* index = get_Index();
    return index == nullptr ? std::vector<std::string>() : index->GetNames(type, folder, qualified);
}

ContentStoreSequence<std::string> ContentStore::EnumerateNames(const engine::TypeInfo* type, std::string folder) {
    // The folder is captured by value, so the sequence does not depend on the caller's string. The
    // type is captured as a plain pointer and must outlive the sequence.
    return ContentStoreSequence<std::string>([type, folder] {
        const IContentIndex* index = get_Index();
        return index == nullptr ? std::vector<std::string>() : index->EnumerateNames(type, folder);
    });
}

ContentStoreSequence<ContentDependency> ContentStore::GetDependencies(const engine::TypeInfo* type, std::string folder,
                                                                      std::string name, bool deep) {
    return ContentStoreSequence<ContentDependency>([type, folder, name, deep] {
        const IContentIndex* index = get_Index();
        return index == nullptr ? std::vector<ContentDependency>() : index->GetDependencies(type, folder, name, deep);
    });
}

ContentStoreSequence<ContentDependency> ContentStore::GetPathDependencies(const engine::TypeInfo* type,
                                                                          std::string_view path, bool deep) {
    // Split at the call into owned strings, so the path's text need not outlive the returned
    // sequence.
    const std::optional<RecordAddress> address = SplitRecordPath(path);
    if (!address) return ContentStoreSequence<ContentDependency>(nullptr);
    return GetDependencies(type, address->folder, address->name, deep);
}

ContentStoreSequence<ContentDependency> ContentStore::GetFolderDependencies(const engine::TypeInfo* type,
                                                                            std::string folder, bool deep) {
    return ContentStoreSequence<ContentDependency>([type, folder, deep] {
        std::vector<ContentDependency> found;
        const IContentIndex* index = get_Index();
        if (index == nullptr) return found;
        // Dependencies are appended record by record without removing duplicates: one shared by
        // two records is listed twice. The index pointer is used throughout the loop, so the index
        // must not be replaced meanwhile.
        for (const std::string& name : EnumerateNames(type, folder))
            for (ContentDependency& dependency : index->GetDependencies(type, folder, name, deep))
                found.push_back(std::move(dependency));
        return found;
    });
}

}  // namespace game

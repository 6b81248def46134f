#include "content/ContentStore.h"

#include <pugixml.hpp>

#include "core/CompositeFormat.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"

namespace game {

namespace {

std::unique_ptr<ContentStore>& Instance() {
    static std::unique_ptr<ContentStore> instance;
    return instance;
}

}  // namespace

ContentStore::Folder ContentStore::ParseFolder(const std::string& name, const std::string& xml) {
    Folder folder{name, {}};
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_string(xml.c_str());
    const pugi::xml_node root = document.child("Configuration");
    if (!result || !root) {
        engine::Debug::LogError("Configuration folder '" + name + "' is not a <Configuration> document (" +
                                (result ? std::string("no root element") : std::string(result.description())) +
                                "); it holds no entries");
        return folder;
    }
    for (pugi::xml_node entry : root.children("Entry")) {
        const std::string key = entry.attribute("name").as_string();
        if (key.empty()) {
            engine::Debug::LogWarning("Configuration folder '" + name + "' has an entry without a name; it is skipped");
            continue;
        }
        folder.entries.emplace_back(key, entry.text().as_string());
    }
    return folder;
}

void ContentStore::Initialize() {
    std::vector<std::pair<std::string, std::string>> folders;
    for (engine::TextAsset* asset : engine::Resources::LoadAll<engine::TextAsset>("Config"))
        folders.emplace_back(asset->get_name(), asset->get_text());
    InitializeWith(folders);
}

void ContentStore::InitializeWith(const std::vector<std::pair<std::string, std::string>>& folders) {
    auto store = std::make_unique<ContentStore>();
    for (const auto& [name, xml] : folders) store->folders.push_back(ParseFolder(name, xml));
    Instance() = std::move(store);
}

void ContentStore::Shutdown() { Instance().reset(); }

ContentStore* ContentStore::get_Instance() { return Instance().get(); }

std::vector<std::string> ContentStore::GetFolderNames() const {
    std::vector<std::string> names;
    for (const Folder& folder : folders) names.push_back(folder.name);
    return names;
}

std::vector<std::string> ContentStore::GetEntryNames(const std::string& folder) const {
    std::vector<std::string> names;
    for (const Folder& candidate : folders)
        if (candidate.name == folder)
            for (const auto& entry : candidate.entries) names.push_back(entry.first);
    return names;
}

std::optional<std::string> ContentStore::LoadEntry(const std::string& folder, const std::string& name) const {
    for (const Folder& candidate : folders)
        if (candidate.name == folder)
            for (const auto& entry : candidate.entries)
                if (entry.first == name) return entry.second;
    return std::nullopt;
}

int ContentStore::SetTypedFolder(std::string_view typeName, std::string_view folder, RecordList records,
                                 std::vector<std::string> names) {
    int typeIndex = FindTypeIndex(typeName);
    if (typeIndex < 0) {
        typeIndex = static_cast<int>(folderIndices.size());
        typeIndices.Set(std::string(typeName), typeIndex);
        folderIndices.emplace_back();
    }
    OrderedMap<std::string, int>& folders_ = folderIndices[static_cast<std::size_t>(typeIndex)];
    if (const int* existing = folders_.Find(folder)) {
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
    return typedFolders[static_cast<std::size_t>(folderIndex)];
}

const std::string& ContentStore::get_VersionPrefsKey() {
    static const std::string key = "ContentStore.CachedVersion";
    return key;
}

std::string ContentStore::MakePath(std::string_view folder, std::string_view name) {
    const FormatArg args[] = {folder, Separator, name};
    return CompositeFormat::Format(PathFormat, args);
}

std::string ContentStore::GetFolderOfPath(std::string_view path) {
    const std::size_t at = path.find(Separator);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

std::string ContentStore::GetNameOfPath(std::string_view path) {
    const std::size_t at = path.find(Separator);
    return at == std::string_view::npos ? std::string(path) : std::string(path.substr(at + 1));
}

}  // namespace game

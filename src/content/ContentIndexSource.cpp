/*
 * Turns a text list of field values into the files of a content index. Parse makes one checked
 * entry from each line that holds a value. BuildFiles collects the classes of these entries,
 * derives the string table from entries and field types, and then fills and writes the key index.
 * The string table comes first because FillIndex works from its texts.
 */
#include "content/ContentIndexSource.h"

#include <algorithm>
#include <filesystem>

#include "content/BundleDependencyTable.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentIndexKeys.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "storage/FileLocations.h"

namespace game {

std::vector<ContentIndexPath> ContentIndexSource::Parse(std::string_view text) {
    std::vector<ContentIndexPath> entries;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before the skips below, so blank and '#' lines count too and the number in the
        // error is the line's place in the text.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        // Only the first TAB splits; later ones stay in the value. A line that ends in its first
        // TAB gives an empty value, which is not the same as no value.
        ContentIndexPath entry = tab == std::string_view::npos
                                     ? ContentIndexPath(std::string(line))
                                     : ContentIndexPath(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
        if (!entry.IsValid())
            throw engine::FormatException("content index source, line " + std::to_string(number) + ": '" +
                                          std::string(line.substr(0, tab)) + "' is not Class.Folder.Name.field");
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool ContentIndexSource::BuildFiles(const std::vector<ContentIndexPath>& entries, const std::string& root,
                                    const std::string& language) {
    std::vector<const engine::TypeInfo*> types;
    for (const ContentIndexPath& entry : entries) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(entry.get_TypeName());
        // An unregistered class ends the build here, before a folder or file has been made.
        if (type == nullptr) throw engine::ArgumentException("'" + entry.get_TypeName() + "' is not a registered class");
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
    const ContentIndexFiles::FieldTypes fieldTypes = ContentIndexFiles::DescribeTypes(types);
    for (const ContentIndexPath& entry : entries) {
        const auto* fields = fieldTypes.Find(entry.get_TypeName());
        // This only warns: the entry stays in the list, and FillIndex is what skips it.
        if (fields == nullptr || fields->Find(entry.get_Field()) == nullptr)
            engine::Debug::LogWarning("Content index source: '" + entry.get_Path().value_or("") +
                                      "' names no content field of its class; it is left out");
    }
    const std::vector<std::string> strings = ContentIndexFiles::BuildStringTable(entries, fieldTypes);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(root) / language, error);
    ContentIndexFiles::WriteStringTableFile(ContentIndexFiles::GetStringTablePath(root, language), strings);
    ContentIndexKeys keys;
    // The string table file is already written when this returns false.
    if (!ContentIndexFiles::FillIndex(keys, entries, fieldTypes, strings)) return false;
    keys.SetText(FileLocations::get_IndexVersionKey(), ContentValue(BundleDependencyTable::get_EngineVersion()));
    ContentIndexFiles::WriteKeyIndexFile(ContentIndexFiles::GetKeyIndexPath(root, language), keys);
    // The asset names the values refer to live in the bundle name table, which
    // ships beside the index.
    BundleDependencyTable& table = BundleDependencyTable::get_Instance();
    if (!table.GetName(0).empty()) table.SaveToFolder((std::filesystem::path(root) / language).string());
    return true;
}

}  // namespace game

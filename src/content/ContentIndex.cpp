/*
 * Answers queries about content records from two tables: a list of strings and a map from packed
 * keys to values. Each text is replaced by its position in the string list, and four positions
 * (class, folder, name, field) make one key. Trailing zeros mark lists: (class, 0, 0, 0) holds the
 * class's folders and (class, folder, 0, 0) the names in a folder, while four nonzero parts
 * address one field's value. The constructor or Initialize must supply the tables before queries
 * find anything. Fill copies stored values into an object, and the dependency methods walk the
 * same keys through references.
 */
#include "content/ContentIndex.h"

#include <algorithm>

#include "content/AssetBundleLoader.h"
#include "content/BundleDependencyTable.h"
#include "content/ContentFieldCache.h"
#include "content/ContentFieldUtility.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentIndexPath.h"
#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "presentation/DeviceResourceCache.h"
#include "services/SaveFolderMigration.h"
#include "storage/FileLocations.h"

namespace game {

namespace {

// The index knows a class by this name, so renaming a class cuts it off from index files written
// under the old name.
std::string NameOfType(const engine::TypeInfo& type) {
    return std::string(type.get_Name());
}

const engine::TypeInfo& RequireType(const engine::TypeInfo* type) {
    if (type == nullptr) throw engine::NullReferenceException("a content index query needs a record class");
    return *type;
}

std::vector<std::string> SplitPath(std::string_view path) {
    return ContentPath::Split(std::string(path));
}

}  // namespace

ContentIndex::ContentIndex(std::vector<std::string> strings_, ContentIndexKeys keys_) {
    SetTables(std::move(strings_), std::move(keys_));
}

void ContentIndex::SetTables(std::vector<std::string> strings_, ContentIndexKeys keys_) {
    strings = std::move(strings_);
    keys = std::move(keys_);
    // Old positions have to go first, because try_emplace does not overwrite an entry that is
    // already there.
    positions.clear();
    // For a repeated string the first position is kept, the same one IndexOfOrFail finds by
    // searching from the front.
    for (std::size_t i = 0; i < strings.size(); ++i) positions.try_emplace(strings[i], static_cast<int>(i));
}

void ContentIndex::Initialize(bool reloadBundleTables) {
    SaveFolderMigration::CopyFiles(FileLocations::get_StreamingContentFolder());
    // A missing or damaged name table is logged by the table itself and reads as
    // empty: records then load without their assets.
    AssetBundleLoader::EnsureDependencyTable(reloadBundleTables);
    const std::string language = ContentUtility::GetContentLanguage();
    const std::string root = FileLocations::get_DataFolder();
    // Both files are read into locals before either member changes. If a reader throws, the
    // previous strings and keys stay in place as a matching pair.
    std::vector<std::string> table =
        ContentIndexFiles::ReadStringTable(ContentIndexFiles::GetStringTablePath(root, language));
    ContentIndexKeys index = ContentIndexFiles::ReadKeyIndex(ContentIndexFiles::GetKeyIndexPath(root, language));
    SetTables(std::move(table), std::move(index));
}

// keys and texts

int ContentIndex::IndexOf(std::string_view text) const {
    // 0 stands for an empty part and, below, for an unknown text as well. Callers that must tell
    // an unknown text from a list key have to test for 0 themselves.
    if (text.empty()) return 0;
    const auto it = positions.find(std::string(text));
    // A key part is 16 bits wide, so table positions 1 to 65535 are the ones that can name a text
    // of their own.
    return it == positions.end() ? 0 : (it->second & 0xFFFF);
}

// Searches a table passed by the caller instead of the loaded one and throws for an unknown text,
// where IndexOf gives 0. Empty text is still 0 and no error.
int ContentIndex::IndexOfOrFail(std::string_view text, const std::vector<std::string>& table) {
    if (text.empty()) return 0;
    const auto it = std::find(table.begin(), table.end(), text);
    if (it == table.end())
        throw engine::InvalidOperationException(std::string(text) + " is not in the content string table");
    return static_cast<int>(it - table.begin()) & 0xFFFF;
}

// Joins four 16-bit parts, with the field in the lowest bits, so (0, 0, 0, 5) is simply 5. The
// masks keep a larger number from spilling into the neighbouring part.
std::int64_t ContentIndex::PackKey(int classIndex, int folderIndex, int nameIndex, int fieldIndex) {
    return (static_cast<std::int64_t>(classIndex & 0xFFFF) << ClassShift) |
           (static_cast<std::int64_t>(folderIndex & 0xFFFF) << FolderShift) |
           (static_cast<std::int64_t>(nameIndex & 0xFFFF) << NameShift) |
           static_cast<std::int64_t>(fieldIndex & 0xFFFF);
}

std::int64_t ContentIndex::MakeKey(std::string_view a, std::string_view b, std::string_view c,
                                   std::string_view d) const {
    // Unknown texts become 0 without notice, so a known class with an unknown folder yields the
    // key of the class's folder list.
    return PackKey(IndexOf(a), IndexOf(b), IndexOf(c), IndexOf(d));
}

std::int64_t ContentIndex::MakeKey(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                   const std::vector<std::string>& table) {
    return PackKey(IndexOfOrFail(a, table), IndexOfOrFail(b, table), IndexOfOrFail(c, table), IndexOfOrFail(d, table));
}

std::int64_t ContentIndex::PathToKey(std::string_view path) const {
    if (path.empty()) return 0;
    std::vector<std::string> parts = SplitPath(path);
    // Missing parts are filled with empty strings, which index as 0: a path of two parts a and b
    // gives (a, b, 0, 0). Parts after the fourth do not affect the key.
    parts.resize(std::max<std::size_t>(parts.size(), 4));
    return MakeKey(parts[0], parts[1], parts[2], parts[3]);
}

std::int64_t ContentIndex::PathToKey(std::string_view path, const std::vector<std::string>& table) {
    if (path.empty()) return 0;
    std::vector<std::string> parts = SplitPath(path);
    parts.resize(std::max<std::size_t>(parts.size(), 4));
    // Uses the strict lookup, so a part that is not in the table throws instead of turning into 0.
    return MakeKey(parts[0], parts[1], parts[2], parts[3], table);
}

std::string ContentIndex::GetString(int index) const {
    // Position 0 means no text, so it reads as empty even when the table has a string there.
    // Positions past the end read as empty too.
    if (index <= 0 || static_cast<std::size_t>(index) >= strings.size()) return {};
    return strings[static_cast<std::size_t>(index)];
}

std::string ContentIndex::KeyToPath(std::int64_t key) const {
    return ContentIndexPath::BuildPath(GetString(ClassOf(key)), GetString(FolderOf(key)), GetString(NameOf(key)),
                                       GetString(FieldOf(key)));
}

// List items are keys themselves, and each is turned back into its text. A key without an entry
// gives an empty list; an entry under a list key must hold a KeyList.
std::vector<std::string> ContentIndex::TextsOfList(std::int64_t key) const {
    std::vector<std::string> texts;
    const ContentValue* list = keys.Find(key);
    if (list == nullptr) return texts;
    for (std::int64_t item : list->As<ContentValue::KeyList>()) texts.push_back(KeyToPath(item));
    return texts;
}

// folders and names

std::vector<std::string> ContentIndex::EnumerateFolders(const engine::TypeInfo* type) const {
    const int classIndex = IndexOf(NameOfType(RequireType(type)));
    // Without this test an unknown class would look up key 0, which belongs to no class.
    if (classIndex == 0) return {};
    return TextsOfList(PackKey(classIndex, 0, 0, 0));
}

std::int64_t ContentIndex::NamesKey(const engine::TypeInfo& type, std::string_view folder) const {
    // An unknown text has index 0, and (class, 0, 0, 0) is the class's folder
    // list: an unknown class or folder must not reach it.
    const int classIndex = IndexOf(NameOfType(type));
    const int folderIndex = IndexOf(folder);
    // 0 can serve as "no key" because a real key has a nonzero class part.
    return classIndex == 0 || folderIndex == 0 ? 0 : PackKey(classIndex, folderIndex, 0, 0);
}

std::vector<std::string> ContentIndex::GetFolders(const engine::TypeInfo* type) const {
    // A null class gives an empty result here, while EnumerateFolders throws for it.
    if (type == nullptr) return {};
    return EnumerateFolders(type);
}

int ContentIndex::GetFolderCount(const engine::TypeInfo* type) const {
    return static_cast<int>(GetFolders(type).size());
}

std::vector<std::string> ContentIndex::EnumerateNames(const engine::TypeInfo* type, std::string_view folder) const {
    // The folder is tested before the class, so an empty folder returns nothing even with a null
    // class; with a folder given, a null class throws.
    if (folder.empty()) return {};
    const std::int64_t key = NamesKey(RequireType(type), folder);
    return key == 0 ? std::vector<std::string>() : TextsOfList(key);
}

int ContentIndex::GetNameCount(const engine::TypeInfo* type, std::string_view folder) const {
    if (folder.empty()) return 0;
    const std::int64_t key = NamesKey(RequireType(type), folder);
    const ContentValue* list = key == 0 ? nullptr : keys.Find(key);
    // Takes the size from the stored list and so avoids building the text of every name.
    return list == nullptr ? 0 : static_cast<int>(list->As<ContentValue::KeyList>().size());
}

std::vector<std::string> ContentIndex::GetNames(const engine::TypeInfo* type, std::string_view folder,
                                                bool qualified) const {
    if (type == nullptr || folder.empty()) return {};
    std::vector<std::string> names = EnumerateNames(type, folder);
    if (qualified)
        for (std::string& name : names) name = ContentStore::MakePath(folder, name);
    return names;
}

// values and records

std::string ContentIndex::AssetNameOf(const ContentValue& value) const {
    if (value.IsNone()) return {};
    // An asset is stored as a number, which the bundle dependency table turns into the asset's
    // name.
    return BundleDependencyTable::get_Instance().GetName(value.As<std::int32_t>());
}

std::string ContentIndex::PathOf(const ContentValue& value) const {
    if (value.IsNone()) return {};
    // A path or folder is stored as a packed key of string positions, not as text.
    return KeyToPath(value.As<std::int64_t>());
}

const ContentValue* ContentIndex::FindFieldValue(const engine::TypeInfo* type, std::string_view folder,
                                                 std::string_view name, std::string_view fieldKey) const {
    if (type == nullptr) return nullptr;
    const int c = IndexOf(NameOfType(*type));
    const int f = IndexOf(folder);
    const int n = IndexOf(name);
    const int k = IndexOf(fieldKey);
    // All four parts must be known. With class 3, folder 7 and an unknown name and field, the key
    // would be (3, 7, 0, 0), and the folder's name list would come back as a field value.
    if (c == 0 || f == 0 || n == 0 || k == 0) return nullptr;
    return keys.Find(PackKey(c, f, n, k));
}

bool ContentIndex::FillRecord(void* record, const engine::TypeInfo& type, std::string_view folder,
                              std::string_view name) const {
    // An unknown folder or name arrives in Fill as 0 and makes it return false.
    return Fill(record, type, IndexOf(folder), IndexOf(name));
}

bool ContentIndex::Fill(void* record, const engine::TypeInfo& type, int folderIndex, int nameIndex) const {
    // Returns before any field is written, so the record keeps its contents, defaults included.
    if (record == nullptr || folderIndex == 0 || nameIndex == 0) return false;
    const std::vector<ContentFieldInfo>& fields = ContentFieldCache::GetFieldsOf(type);
    const int classIndex = IndexOf(NameOfType(type));
    // Becomes true once one field has a stored value. A false result after the loop means that
    // every field was given its default.
    bool found = false;
    for (const ContentFieldInfo& field : fields) {
        const ContentValue* value = keys.Find(PackKey(classIndex, folderIndex, nameIndex, IndexOf(field.get_Key())));
        const engine::FieldInfo& info = field.get_Field();
        // The lookup above may have hit an unrelated entry when the class or field key is unknown,
        // since that part is then 0. Its result counts only if both are known.
        if (value == nullptr || classIndex == 0 || IndexOf(field.get_Key()) == 0) {
            ContentFieldUtility::ApplyDefaultValue(field, record, type);
            continue;
        }
        found = true;
        switch (field.get_Class()) {
            case ContentFieldClass::Asset: {
                const std::string assetName = AssetNameOf(*value);
                // This break leaves the switch, not the loop: the field keeps what the record
                // already held, and the next field follows.
                if (assetName.empty()) break;
                engine::Object* asset = nullptr;
                if (field.get_UseDeviceResource()) {
                    std::string contentPath;
                    // The content path serves as a test alone: an asset name without the content
                    // root is skipped, and the cache is asked by the full asset name.
                    if (!ContentFieldUtility::TryGetContentPath(assetName, contentPath)) break;
                    asset = DeviceResourceCache::FindEntry(assetName);
                } else {
                    // Null until the asset's bundle is loaded (content assets load it).
                    asset = AssetBundleLoader::GetAsset(assetName);
                }
                // The setter throws when the asset's class does not suit the field. Catching it
                // here lets the remaining fields of the record still load.
                try {
                    info.get_Type().ref.set(info.Address(record, type), asset);
                } catch (const engine::InvalidCastException&) {
                    engine::Debug::LogWarning("Content record " +
                                              ContentStore::MakePath(GetString(folderIndex), GetString(nameIndex)) +
                                              ": asset '" + assetName + "' does not suit field '" + info.get_Name() +
                                              "'; the field holds none");
                    info.get_Type().ref.set(info.Address(record, type), nullptr);
                }
                break;
            }
            case ContentFieldClass::Path:
                info.Set(record, type, ContentPath(PathOf(*value)));
                break;
            case ContentFieldClass::Folder:
                info.Set(record, type, ContentFolder(PathOf(*value)));
                break;
            default:
                // A stored value of the wrong kind throws InvalidCastException from here. Nothing
                // in this method catches it, so the fields after it stay unfilled.
                ContentFieldUtility::StoreValue(field, record, type, *value);
                break;
        }
    }
    return found;
}

// dependencies

std::vector<ContentDependency> ContentIndex::GetDependencies(const engine::TypeInfo* type, std::string_view folder,
                                                             std::string_view name, bool deep) const {
    std::vector<ContentDependency> found;
    if (type == nullptr || folder.empty() || name.empty()) return found;
    // One set serves the whole walk, recursion included, and starts empty for each query.
    Visited visited;
    CollectDependencies(*type, folder, name, deep, visited, found);
    return found;
}

std::vector<ContentDependency> ContentIndex::GetFolderDependencies(const engine::TypeInfo* type,
                                                                   std::string_view folder, bool deep) const {
    std::vector<ContentDependency> found;
    if (type == nullptr || folder.empty()) return found;
    // The set is shared by all names of the folder, so a record that several of them refer to is
    // listed once.
    Visited visited;
    CollectFolderDependencies(*type, folder, deep, visited, found);
    return found;
}

void ContentIndex::CollectFolderDependencies(const engine::TypeInfo& type, std::string_view folder, bool deep,
                                             Visited& visited, std::vector<ContentDependency>& found) const {
    for (const std::string& name : EnumerateNames(&type, folder))
        CollectDependencies(type, folder, name, deep, visited, found);
}

// Adds the record's asset fields to found and, when deep, goes on into the records its path and
// folder fields refer to. Results come in depth-first field order, and the recursion is as deep as
// the longest chain of references.
void ContentIndex::CollectDependencies(const engine::TypeInfo& type, std::string_view folder, std::string_view name,
                                       bool deep, Visited& visited, std::vector<ContentDependency>& found) const {
    if (folder.empty() || name.empty()) return;
    // Records may refer to each other in a cycle: each is visited once.
    if (!visited.emplace(type.get_FullName(), std::string(folder), std::string(name)).second) return;
    for (const ContentFieldInfo& field : ContentFieldCache::GetFieldsOf(type)) {
        const bool reference =
            field.get_Class() == ContentFieldClass::Path || field.get_Class() == ContentFieldClass::Folder;
        // Asset fields pass in both modes, path and folder fields in deep mode, and plain values
        // in neither.
        if (field.get_Class() != ContentFieldClass::Asset && !(deep && reference)) continue;
        const ContentValue* value = FindFieldValue(&type, folder, name, field.get_Key());
        if (value == nullptr) continue;
        if (field.get_Class() == ContentFieldClass::Asset) {
            // An asset field with a stored none is listed as well, with an empty asset name.
            found.emplace_back(AssetNameOf(*value), std::string(folder), std::string(name), field);
            continue;
        }
        if (value->IsNone()) continue;
        const std::string path = PathOf(*value);
        if (path.empty()) continue;
        const auto marks = field.get_Field().GetCustomAttributes<ContentReferenceAttribute>();
        // The stored path does not say which class it points to; the field's reference mark does.
        // Without a mark, or with one set to skip, the reference is not followed.
        if (marks.empty() || marks.front()->get_Skip()) continue;
        const engine::TypeInfo* referenced = engine::TypeRegistry::Find(marks.front()->get_ReferencedClass());
        // A class that is not registered ends this branch quietly, and the other fields are still
        // collected.
        if (referenced == nullptr) continue;
        if (field.get_Class() == ContentFieldClass::Path) {
            const std::vector<std::string> parts = SplitPath(path);
            // The first two parts are the folder and the name of the record. A shorter path names
            // no single record and is passed over.
            if (parts.size() >= 2) CollectDependencies(*referenced, parts[0], parts[1], deep, visited, found);
        } else {
            // The whole path is used as one folder name here, not split into parts.
            CollectFolderDependencies(*referenced, path, deep, visited, found);
        }
    }
}

}  // namespace game

/*
 * Checks the loader that turns resource paths into record lists and keyed tables, together with
 * the index entries that map a table name to its paths. The tests write small XML documents into a
 * temporary asset folder, load them through DataAssetLoader and compare the labels or keys that
 * come out. A path below "GameData/" is read as a document, and another path as a prefab that
 * holds records. Loading mode and catalogue are static state of ContentLoader, so the test that
 * changes them also puts them back.
 */
#include "gamedata/DataAssetLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataRecordPrefab.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/DataAssetIndexEntry.h"
#include "gamedata/KeyedObjectDefinition.h"

namespace {

using game::DataAssetIndexEntry;
using game::DataAssetLoader;
using game::RecordList;

// The smallest record these tests can tell apart: one text on top of the ContentDefinition base.
// Its registration runs during static initialisation under the name that ItemDocument writes as
// root element.
class Item : public game::ContentDefinition {
public:
    std::string label;

private:
    static const bool registered;
};

const bool Item::registered = [] {
    engine::TypeRegistry::Register<Item, game::ContentDefinition>("LoaderTest.Item").Field("label", &Item::label);
    return true;
}();

// Labels go into the XML as they are, so they must not hold characters such as '<' or '&'. An
// empty vector gives a root element without records, which is still a readable document.
std::string ItemDocument(const std::vector<std::string>& labels) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LoaderTest.Item>\n";
    for (const std::string& label : labels) xml += "  <Record><label>" + label + "</label></Record>\n";
    return xml + "</LoaderTest.Item>\n";
}

// Takes a vector of pairs and not a map, so that row order is kept and a key can occur twice; the
// merge tests need both.
std::string KeyedDocument(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KeyedObjectDefinition>\n";
    for (const auto& [key, reference] : rows)
        xml += "  <Record><key>" + key + "</key><reference>" + reference + "</reference></Record>\n";
    return xml + "</KeyedObjectDefinition>\n";
}

std::vector<std::string> Labels(const std::optional<RecordList>& records) {
    std::vector<std::string> labels;
    if (!records) return {"<none>"};
    for (const auto& record : *records) {
        const auto* item = dynamic_cast<const Item*>(record.get());
        labels.push_back(item == nullptr ? "<other>" : item->label);
    }
    return labels;
}

std::shared_ptr<DataAssetIndexEntry> Entry(const std::string& path, const std::string& tableName) {
    auto entry = engine::ScriptableObject::CreateInstance<DataAssetIndexEntry>();
    entry->set_Path(path);
    entry->set_TableName(tableName);
    return entry;
}

// --- index entries -----------------------------------------------------------

TEST(DataAssetIndexEntry, PathsOfATableFollowTheIndexOrder) {
    // Holds a null entry and one with an empty table name between the real ones, so GetPaths has
    // to step over both. "Weapons" occurs at the first and the last place, and its paths must come
    // out in that order.
    const std::vector<std::shared_ptr<DataAssetIndexEntry>> index = {
        Entry("Weapons", "Weapons"), Entry("Orphan", ""),        nullptr,
        Entry("Missions", "Missions"), Entry("Extra/Weapons", "Weapons"),
    };
    struct Case {
        const char* tableName;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Weapons", {"GameData/Weapons", "GameData/Extra/Weapons"}},
        {"Missions", {"GameData/Missions"}},
        {"", {}},  // an entry without table name belongs to no table
        {"weapons", {}},
        {"Animals", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableName);
        EXPECT_EQ(DataAssetIndexEntry::GetPaths(c.tableName, index, "GameData/"), c.expected);
    }
    EXPECT_TRUE(DataAssetIndexEntry::GetPaths("Weapons", nullptr, "GameData/").empty());
}

TEST(DataAssetIndexEntry, IndexDocumentsReadIntoEntries) {
    TempAssets assets;
    // The second record has no tableName element, so that field keeps its default, the empty text.
    // The resource name has to be the one that kIndexName leads to, since the load below asks for
    // that.
    assets.WriteResource("GameData/DataAssetIndex",
                         "<DataAssetIndexEntry>\n"
                         "  <Record><path>Weapons</path><tableName>Weapons</tableName></Record>\n"
                         "  <Record><path>Notes</path></Record>\n"
                         "</DataAssetIndexEntry>\n");
    const std::optional<RecordList> records = DataAssetLoader::Load(DataAssetIndexEntry::kIndexName);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2u);
    std::vector<std::shared_ptr<DataAssetIndexEntry>> index;
    for (const auto& record : *records) index.push_back(std::dynamic_pointer_cast<DataAssetIndexEntry>(record));
    ASSERT_NE(index[1], nullptr);
    EXPECT_EQ(index[1]->get_Path(), "Notes");
    EXPECT_EQ(index[1]->get_TableName(), "");
    EXPECT_EQ(DataAssetIndexEntry::GetPaths("Weapons", index, "GameData/"),
              (std::vector<std::string>{"GameData/Weapons"}));
}

// --- loading -----------------------------------------------------------------

TEST(DataAssetLoader, PathsWithTheMarkerAreDocumentsOthersAreRecordPrefabs) {
    TempAssets assets;
    engine::Engine world;  // prefab templates are game objects
    assets.WriteResource("GameData/Items", ItemDocument({"rifle", "scope"}));
    assets.WriteResource("Items", ItemDocument({"not read"}));  // a document, but the path names a prefab
    // The case "Kit" below has to find this prefab, because for a path without the marker the
    // loader looks for a resource with "_Records" added to the name.
    assets.Write("Resources/Kit_Records.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Kit", "components": [{"id": 2, "type": "DataRecordPrefab"}]}]})");
    auto* prefab = engine::Resources::Load<engine::GameObject>("Kit_Records");
    ASSERT_NE(prefab, nullptr);
    auto* holder = prefab->GetComponent<game::DataRecordPrefab>();
    ASSERT_NE(holder, nullptr);
    auto bag = engine::ScriptableObject::CreateInstance<Item>();
    bag->label = "bag";
    // Fills the loaded template itself. The loader has to get this same template when it asks for
    // the resource, otherwise the case "Kit" would not find "bag".
    holder->records = {bag};

    struct Case {
        const char* path;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"GameData/Items", {"rifle", "scope"}},
        {"Kit", {"bag"}},
        {"Items", {"<none>"}},
        {"GameData/Missing", {"<none>"}},
        {"Missing", {"<none>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Labels(DataAssetLoader::Load(c.path)), c.expected);
    }
}

TEST(DataAssetLoader, ADownloadedFileOfTheCatalogueIsReadFromItsLocalCopy) {
    TempAssets assets;
    engine::Engine world;
    assets.WriteResource("GameData/Shipped", ItemDocument({"shipped"}));
    // Mode and catalogue are static, so the test first drops whatever mode an earlier test left
    // and then chooses asset bundles, the mode in which it expects the catalogue to be consulted.
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    game::ContentLoader::set_Catalog(catalog);
    auto entry = std::make_shared<game::ContentEntry>();
    entry->set_Kind(game::ContentKind::Other);
    entry->set_Name("GameData/Downloaded");
    entry->set_AssetName("GameData/Downloaded");
    const std::string local = assets.get_path() + "/downloaded.xml";
    // The entry names its local file before that file exists, which stands for a download that has
    // not finished. The load must then give nothing.
    entry->set_LocalPath(local);
    catalog->Register(entry);

    EXPECT_EQ(Labels(DataAssetLoader::Load("GameData/Downloaded")), (std::vector<std::string>{"<none>"}))
        << "not on the device yet";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it. That second load also shows that the earlier miss was
    // not remembered.
    std::ofstream(local) << ItemDocument({"fresh", "sale"});
    EXPECT_EQ(Labels(DataAssetLoader::Load("GameData/Downloaded")), (std::vector<std::string>{"fresh", "sale"}));
    // A path the catalogue does not list still comes from the shipped resources.
    EXPECT_EQ(Labels(DataAssetLoader::Load("GameData/Shipped")), (std::vector<std::string>{"shipped"}));

    // Undoes the static changes for the tests that follow. The checks above are EXPECTs, which do
    // not leave the function on failure, so these lines are still reached.
    game::ContentLoader::set_Catalog(nullptr);
    game::ContentLoader::ResetLoadingMode();
}

TEST(DataAssetLoader, LoadAllConcatenatesInPathOrder) {
    TempAssets assets;
    assets.WriteResource("GameData/A", ItemDocument({"a1", "a2"}));
    assets.WriteResource("GameData/B", ItemDocument({"b1"}));
    assets.WriteResource("GameData/Empty", ItemDocument({}));
    // The result follows the order of the arguments, not the names: b1 comes before a1 and a2. The
    // empty path, the missing asset and the document without records each add nothing and do not
    // stop the load.
    EXPECT_EQ(Labels(DataAssetLoader::LoadAll({"GameData/B", "", "GameData/Missing", "GameData/Empty", "GameData/A"})),
              (std::vector<std::string>{"b1", "a1", "a2"}));
    EXPECT_TRUE(DataAssetLoader::LoadAll({}).empty());
}

TEST(DataAssetLoader, MergedKeysKeepTheFirstAssetsRecord) {
    TempAssets assets;
    assets.WriteResource("GameData/KeysA", KeyedDocument({{"muzzle", "A/Muzzle"}, {"shell", "A/Shell"}}));
    assets.WriteResource("GameData/KeysB", KeyedDocument({{"muzzle", "B/Muzzle"}, {"smoke", "B/Smoke"}}));
    // "muzzle" is in both assets, and the record of the asset listed first stays, so A/Muzzle wins
    // over B/Muzzle. Swapping the two paths would change the result.
    auto merged = DataAssetLoader::LoadMerged({"GameData/KeysA", "", "GameData/Missing", "GameData/KeysB"});
    ASSERT_NE(merged, nullptr);
    std::vector<std::string> entries;
    for (const auto& [key, record] : *merged) entries.push_back(key + "=" + record->get_Reference());
    EXPECT_EQ(entries, (std::vector<std::string>{"muzzle=A/Muzzle", "shell=A/Shell", "smoke=B/Smoke"}));
    // A single missing asset gives null, while merging an empty list of paths gives an empty
    // table. Callers can thus tell "not there" from "nothing in it".
    EXPECT_EQ(DataAssetLoader::LoadMergedAsset("GameData/Missing"), nullptr);
    EXPECT_TRUE(DataAssetLoader::LoadMerged({})->empty());
}

TEST(DataAssetLoader, ABadRecordInAMergedAssetIsLoggedAndSkipped) {
    TempAssets assets;
    // The repeated key is the third row and is reported as "record 2", since this message counts
    // from 0. The messages of DataAssetReader count records from 1.
    assets.WriteResource("GameData/Keys", KeyedDocument({{"muzzle", "first"}, {"shell", "shell"}, {"muzzle", "again"}}));
    assets.WriteResource("GameData/Items", ItemDocument({"rifle"}));
    LogCapture log;
    auto table = DataAssetLoader::LoadMergedAsset("GameData/Keys");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ(table->At("muzzle")->get_Reference(), "first");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Keys' record 2: the key 'muzzle'")) << log.Dump();

    // A document of another record class still gives a table, only an empty one: its record is
    // logged and skipped, and the result is not null.
    auto wrongClass = DataAssetLoader::LoadMergedAsset("GameData/Items");
    ASSERT_NE(wrongClass, nullptr);
    EXPECT_TRUE(wrongClass->empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/Items' record 0: a LoaderTest.Item")) << log.Dump();
}

// --- helpers -----------------------------------------------------------------

TEST(DataAssetLoader, SplitPathCutsAtTheLastSlash) {
    struct Case {
        std::optional<std::string_view> path;
        bool expected;
        std::optional<std::string> name;
        std::optional<std::string> folder;
    };
    // The last slash decides: "Weapons/Rifles/M24" gives the name "M24" and the folder
    // "Weapons/Rifles". A slash at either end is still a split, with an empty name or an empty
    // folder, while a text without a slash is none.
    const Case cases[] = {
        {std::nullopt, false, std::nullopt, std::nullopt},
        {"NoSlash", false, std::nullopt, std::nullopt},
        {"Weapons/Rifles/M24", true, "M24", "Weapons/Rifles"},
        {"Weapons/", true, "", "Weapons"},
        {"/Root", true, "Root", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.value_or("<none>"));
        // Both outputs start with a value, so the cases that return false prove that SplitPath
        // clears them and does not leave them as they were.
        std::optional<std::string> name = "stale";
        std::optional<std::string> folder = "stale";
        EXPECT_EQ(DataAssetLoader::SplitPath(c.path, name, folder), c.expected);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(folder, c.folder);
    }
}

TEST(DataAssetLoader, DefaultIfNotPositiveReplacesZeroAndBelow) {
    struct Case {
        float value;
        float expected;
    };
    // Zero counts as not positive and is replaced by 7, just like -1, while a small positive value
    // such as 0.5 stays.
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 7.0f}, {-1.0f, 7.0f}, {12.0f, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The function changes its argument in place, so each case works on a copy of the constant
        // table value.
        float value = c.value;
        DataAssetLoader::DefaultIfNotPositive(value, 7.0f);
        EXPECT_EQ(value, c.expected);
    }
}

}  // namespace

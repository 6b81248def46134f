/*
 * Checks how DataRecordPrefab::LoadRecords gets from a name to a list of records: "Levels" leads
 * to the prefab "Levels_Records", and the DataRecordPrefab component on it holds the list. The
 * tests write prefabs as JSON into a temporary asset folder and reach the same template through
 * Template to fill or compare its list. The result is optional, so an empty list can be told from
 * a missing holder.
 */
#include "app/DataRecordPrefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/IDataRecordInit.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"

namespace {

using game::DataRecordPrefab;

class CountingRecord : public engine::ScriptableObject, public game::IDataRecordInit {
public:
    void OnRecordLoaded() override { ++loads; }
    int loads = 0;
};

const std::string kPrefab = R"({"objects": [{"id": 1, "name": "Levels_Records",
  "components": [{"id": 2, "type": "DataRecordPrefab"}]}]})";
const std::string kPlainPrefab = R"({"objects": [{"id": 1, "name": "Plain",
  "components": [{"id": 2, "type": "engine.Transform"}]}]})";

class DataRecordPrefabTest : public ::testing::Test {
protected:
    // The templates die with the engine: forget them while it still lives.
    void TearDown() override { engine::Resources::UnloadAll(); }

    // Members are destroyed in reverse order, so the engine goes before the folder its assets were
    // loaded from.
    TempAssets assets;
    engine::Engine world;  // prefab templates are game objects
    LogCapture log;
};

// Gives the component on the loaded template itself, not on an instance, so records put into it
// are the ones a later LoadRecords finds. Null when the prefab does not load or has no such
// component.
DataRecordPrefab* Template(const std::string& path) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    return prefab != nullptr ? prefab->GetComponent<DataRecordPrefab>() : nullptr;
}

TEST_F(DataRecordPrefabTest, LoadsACopyOfTheRecordsAndInitialisesThemOnEveryLoad) {
    assets.Write("Resources/Levels_Records.prefab.json", kPrefab);
    DataRecordPrefab* holder = Template("Levels_Records");
    ASSERT_NE(holder, nullptr);
    auto first = std::make_shared<CountingRecord>();
    auto second = std::make_shared<CountingRecord>();
    holder->records = {first, second};

    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        std::optional<game::RecordList> records = DataRecordPrefab::LoadRecords("Levels");
        ASSERT_TRUE(records.has_value());
        EXPECT_EQ(*records, holder->records);
        // The list is copied but the records are shared: both loads reach the same two objects, so
        // their counts go to 1 and then 2.
        EXPECT_EQ(first->loads, load);
        EXPECT_EQ(second->loads, load);
        records->clear();  // a copy: the template keeps its list
        EXPECT_EQ(holder->records.size(), 2u);
    }
}

TEST_F(DataRecordPrefabTest, AnEmptyListGivesAnEmptyList) {
    assets.Write("Resources/Levels_Records.prefab.json", kPrefab);
    const std::optional<game::RecordList> records = DataRecordPrefab::LoadRecords("Levels");
    ASSERT_TRUE(records.has_value());
    EXPECT_TRUE(records->empty());
}

TEST_F(DataRecordPrefabTest, NothingThereOrNoHolderGivesNothing) {
    assets.Write("Resources/Plain_Records.prefab.json", kPlainPrefab);
    assets.WriteResource("Text_Records", "<NotAPrefab/>");
    // "Missing" has no asset, "Plain" is a prefab with a Transform but no holder, and "Text" is a
    // resource that is not a prefab.
    for (const char* name : {"Missing", "Plain", "Text"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataRecordPrefab::LoadRecords(name).has_value());
    }
}

}  // namespace

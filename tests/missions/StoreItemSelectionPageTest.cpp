/*
 * Checks the debug page that offers a toggle for each store item and lets at most one be selected.
 * Two item records are written as temporary assets and loaded into the game database, and the page
 * is built from them. The selection lives in MissionProgress and not in the page, so it survives a
 * rebuild and has to be cleared between tests.
 */
#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionProgress.h"

namespace {

using game::DebugOptionBool;
using game::MissionProgress;

class StoreItemSelectionPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The index and the table must be written before the loader starts and the database reads
        // its tables.
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"StoreItems", "StoreItems"}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "item_a"}}, {{"id", "item_b"}}}));
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        // Switches off whatever is selected, which clears the process-wide selection so the next
        // test starts with none.
        MissionProgress::OnStoreItemToggled(MissionProgress::get_SelectedStoreItem(), false);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    // The toggles of a freshly built page, after its back button.
    static std::vector<DebugOptionBool*> Toggles() {
        game::DebugOptionGroup& page = MissionProgress::BuildStoreItemPage();
        std::vector<DebugOptionBool*> toggles;
        for (int i = 0; i < page.get_Count(); ++i)
            if (auto* toggle = dynamic_cast<DebugOptionBool*>(&page.GetOption(i))) toggles.push_back(toggle);
        return toggles;
    }
    TempAssets assets;
};

TEST_F(StoreItemSelectionPageTest, TheTogglesActAsRadioButtonsAndTheSelectionOutlivesThePage) {
    std::vector<DebugOptionBool*> toggles = Toggles();
    ASSERT_EQ(toggles.size(), 2u);
    toggles[0]->SetValue(true);
    EXPECT_EQ(MissionProgress::get_SelectedStoreItem(), "item_a");
    // Only the second toggle is touched; the page itself has to switch the first one off.
    toggles[1]->SetValue(true);
    EXPECT_EQ(MissionProgress::get_SelectedStoreItem(), "item_b");
    EXPECT_FALSE(toggles[0]->get_BoolValue());

    // Built anew, the page shows the kept selection.
    toggles = Toggles();
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_FALSE(toggles[0]->get_BoolValue());
    EXPECT_TRUE(toggles[1]->get_BoolValue());
    // Switching the selected one off forgets it.
    toggles[1]->SetValue(false);
    EXPECT_EQ(MissionProgress::get_SelectedStoreItem(), "");
}

TEST_F(StoreItemSelectionPageTest, ThePagesButtonIsOnTheDebugPageFromTheStartAndKeepsTheSelection) {
    // Looked up by name before anything asks for it.
    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    game::DebugOption* listed = nullptr;
    for (int at = 0; at < root.get_Count(); ++at)
        if (root.GetOption(at).get_Name() == "Store item selection") listed = &root.GetOption(at);
    ASSERT_NE(listed, nullptr);
    // The same object, not just the same name: the listed entry and the accessor must not be two
    // buttons.
    EXPECT_EQ(listed, &MissionProgress::get_StoreItemPageButton());
    EXPECT_TRUE(listed->get_IsAction());

    Toggles()[0]->SetValue(true);
    // Each press builds the page anew; the selection stays.
    MissionProgress::get_StoreItemPageButton().Fire();
    EXPECT_EQ(MissionProgress::get_SelectedStoreItem(), "item_a");
    EXPECT_TRUE(Toggles()[0]->get_BoolValue());
}

}  // namespace

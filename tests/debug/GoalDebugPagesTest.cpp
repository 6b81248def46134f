#include "debug/GoalDebugPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugMenu.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "profile/PlayerProfile.h"

namespace {

using game::DebugOption;
using game::DebugOptionBool;
using game::DebugOptionGroup;
using game::GoalDebugPages;

class ShownMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

class GoalDebugPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Locations", "Locations"}, {"Goals", "Goals"}}));
        assets->WriteResource("GameData/Locations",
                              DataAssetDocument("LocationDefinition", {{{"id", "plains"}, {"group", "1"}},
                                                                       {{"id", "forest"}, {"group", "1"}},
                                                                       {{"id", "tundra"}, {"group", "0"}}}));
        assets->WriteResource("GameData/Goals", DataAssetDocument("GoalDefinition", {{{"id", "g1"}, {"groupId", "plains"}},
                                                                                   {{"id", "g2"}, {"groupId", "plains"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
        profile.OpenLocationName("plains");
        menu = engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        world.reset();
        engine::Application::CancelQuit();
        assets.reset();
    }
    static DebugOptionBool& At(DebugOptionGroup& page, int index) {
        return dynamic_cast<DebugOptionBool&>(page.GetOption(index));
    }
    static std::vector<std::string> Names(DebugOptionGroup& page) {
        std::vector<std::string> names;
        for (int i = 0; i < page.get_Count(); ++i) names.push_back(page.GetOption(i).get_Name());
        return names;
    }
    DebugOptionGroup& Shown() const { return *menu->get_CurrentGroup(); }
    const game::GoalDefinition* Goal(const char* id) const {
        for (const auto& goal : *game::GameDatabase::get_Instance().GetGoalGroup("plains"))
            if (goal->GetId() == id) return goal.get();
        return nullptr;
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    ShownMenu* menu = nullptr;
};

TEST_F(GoalDebugPagesTest, TheTopPageListsGroupOneWithItsMarkers) {
    GoalDebugPages::get_PageButton().Toggle();
    EXPECT_EQ(Names(Shown()), (std::vector<std::string>{GoalDebugPages::kBackName, "plains [unlocked]",
                                                        "forest [locked] (no goals)"}));
    At(Shown(), 2).Toggle();
    EXPECT_EQ(Names(Shown()).size(), 3u) << "a location without goals opens nothing";
}

TEST_F(GoalDebugPagesTest, GoalsAreCompletedAndUncompletedFromTheirOptions) {
    GoalDebugPages::get_PageButton().Toggle();
    At(Shown(), 1).Toggle();
    DebugOptionGroup& page = Shown();
    ASSERT_EQ(page.get_Count(), 4);
    DebugOptionBool& first = At(page, 2);
    EXPECT_FALSE(first.get_BoolValue());
    first.Toggle();
    EXPECT_TRUE(profile.IsGoalCompleted(Goal("g1")));
    EXPECT_EQ(first.get_Name(), std::string("Goal g1") + GoalDebugPages::kCompletedSuffix);
    first.Toggle();
    EXPECT_FALSE(profile.IsGoalCompleted(Goal("g1")));
    EXPECT_EQ(first.get_Name(), "Goal g1");

    At(page, 1).Toggle();  // complete all
    EXPECT_TRUE(profile.IsGoalCompleted(Goal("g1")));
    EXPECT_TRUE(profile.IsGoalCompleted(Goal("g2")));
    EXPECT_TRUE(At(Shown(), 3).get_BoolValue()) << "the page is shown again from the new state";
    At(Shown(), 0).Toggle();
    EXPECT_EQ(Shown().get_Count(), 3) << "back leads to the locations";
}

}  // namespace

/*
 * Loads a small mission database into a live engine world and checks the option pages a
 * DebugMissionPicker builds from it. The fixture puts rows, display texts and session in place
 * before it creates the picker, and each test then calls BuildPages before reading a group. Pages
 * are compared as ordered lists of option names, so a wrong order fails as surely as a missing
 * entry.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "missions/DebugMissionPicker.h"
#include "missions/MissionSession.h"
#include "store/UiHelpers.h"

namespace {

using game::DebugMissionPicker;
using game::DebugOptionGroup;

// The names on a page, in order.
std::vector<std::string> Names(DebugOptionGroup* page) {
    std::vector<std::string> names;
    // A missing page yields an empty list, so the callers' size assertions fail instead of the
    // loop dereferencing null.
    if (page == nullptr) return names;
    for (int at = 0; at < page->get_Count(); ++at) names.push_back(page->GetOption(at).get_Name());
    return names;
}

// The forest holds a plain and a listed mission, the canyon a plain one, the
// ridge none.
class DebugMissionPagesTest : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        locationRows = {{{"id", "forest"}, {"group", "0"}, {"nameKey", "loc_forest"}},
                        {{"id", "canyon"}, {"group", "1"}, {"nameKey", "loc_canyon"}},
                        {{"id", "ridge"}, {"group", "1"}, {"nameKey", "loc_ridge"}}};
        // Missions reach a location through the last table: f_plain names forest_ml, whose
        // sceneName is forest. No row there names ridge.
        LoadDatabase({{{"id", "f_plain"}, {"locationKey", "forest_ml"}, {"kind", "3"}, {"targetId", "deer"}},
                      {{"id", "f_listed"}, {"locationKey", "forest_ml"}, {"debugListed", "true"}},
                      {{"id", "c_plain"}, {"locationKey", "canyon_ml"}}},
                     {}, "",
                     {{{"id", "forest_ml"}, {"kind", "1"}, {"sceneName", "forest"}},
                      {{"id", "canyon_ml"}, {"kind", "2"}, {"sceneName", "canyon"}}});
        game::UiHelpers::SetText("loc_forest", "Old Forest");
        game::UiHelpers::SetText("loc_canyon", "Red Canyon");
        session.Init();
        picker = engine::GameObject::Create("Picker")->AddComponent<DebugMissionPicker>();
    }
    void TearDown() override {
        world.reset();
        engine::Application::CancelQuit();
        MissionDatabaseFixture::TearDown();
    }
    static std::string Label(const std::string& id) {
        // The result of Mission is dereferenced unchecked, so the id must be one of those loaded
        // in SetUp.
        return DebugMissionPicker::MakeMissionLabel(*Mission(id));
    }

    std::unique_ptr<engine::Engine> world;
    game::MissionSession session;
    // Not owned here; it must not be used once TearDown has reset the world.
    DebugMissionPicker* picker = nullptr;
};

TEST_F(DebugMissionPagesTest, TheMainPageListsLocationsWithUnlistedMissionsThenTheListedMissions) {
    ASSERT_NE(picker, nullptr);
    picker->BuildPages();
    const std::vector<std::string> names = Names(picker->get_MainGroup());
    // Fatal on mismatch, because the fixed indexes below would otherwise read past the end. A
    // ridge entry would make the count 5.
    ASSERT_EQ(names.size(), 4u) << ::testing::PrintToString(names);
    // The back button, the two locations with missions of their own (group,
    // index in the group, id, display name), then the listed mission.
    const auto index = [](const char* id) { return std::to_string(game::MissionSession::GetLocationIndex(id)); };
    EXPECT_EQ(names[1], "0 | " + index("forest") + " | forest | Old Forest");
    EXPECT_EQ(names[2], "1 | " + index("canyon") + " | canyon | Red Canyon");
    EXPECT_EQ(names[3], Label("f_listed"));
    // With a start position of 0, rfind can match only at the front, making this a prefix check.
    // It pins the text independently of MakeMissionLabel, which the line above uses for its
    // expected value.
    EXPECT_EQ(names[3].rfind("f_listed | ", 0), 0u);
}

TEST_F(DebugMissionPagesTest, ALocationPageHoldsItsUnlistedMissionsBehindABackButton) {
    ASSERT_NE(picker, nullptr);
    picker->BuildPages();
    struct Case {
        const char* location;
        std::vector<std::string> missions;
    } cases[] = {{"forest", {"f_plain"}}, {"canyon", {"c_plain"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // Canyon is opened without closing forest first, so the size check also shows that old
        // entries are replaced: two names, not four.
        picker->OpenLocationPage(game::GameDatabase::get_Instance().FindLocation(c.location));
        const std::vector<std::string> names = Names(picker->get_LocationGroup());
        // The extra one is the back button at index 0. For forest that gives 1 + 1 = 2; f_listed
        // appearing here would make it 3.
        ASSERT_EQ(names.size(), c.missions.size() + 1) << ::testing::PrintToString(names);
        for (std::size_t at = 0; at < c.missions.size(); ++at) EXPECT_EQ(names[at + 1], Label(c.missions[at]));
    }
    // The plain forest mission's label: its location kind, its mission kind and its target.
    EXPECT_EQ(Label("f_plain"), "f_plain | " + DebugMissionPicker::LocationKindName(1) + " " +
                                    DebugMissionPicker::MissionKindName(3) + " deer");
    picker->CloseLocationPage();
    // Closing removes the back button too, while the group object itself remains available.
    EXPECT_EQ(picker->get_LocationGroup()->get_Count(), 0);
}

}  // namespace

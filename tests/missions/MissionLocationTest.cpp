#include "missions/MissionLocation.h"

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "gamedata/MissionLocationDefinition.h"
#include "profile/PlayerProfile.h"

namespace {

using game::MissionLocation;

TEST(MissionLocation, NamesComeFromTheDefinitionAndAreEmptyWithoutOne) {
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    definition->set_Kind(2);
    definition->set_SceneName("canyon_scene");
    definition->set_SecondName("canyon_b");
    definition->set_AssetName("Scenes/Canyon");
    definition->set_NameKey("location_canyon");
    game::UiHelpers::SetText("location_canyon", "Red Canyon");
    const MissionLocation canyon(definition.get(), 5);
    EXPECT_EQ(canyon.get_RecordKey(), 5);
    EXPECT_EQ(canyon.get_Kind(), 2);
    EXPECT_EQ(canyon.get_SceneName(), "canyon_scene");
    EXPECT_EQ(canyon.get_ThirdName(), "canyon_b");
    EXPECT_EQ(canyon.GetAssetName(), "Scenes/Canyon");
    EXPECT_EQ(canyon.GetDisplayName(), "Red Canyon");
    game::UiHelpers::ClearTexts();

    const MissionLocation& fallback = MissionLocation::GetDefault();
    EXPECT_EQ(&fallback, &MissionLocation::GetDefault());
    EXPECT_EQ(fallback.get_Kind(), 0);
    EXPECT_EQ(fallback.get_RecordKey(), -1);
    EXPECT_EQ(fallback.get_SceneName(), "");
    EXPECT_EQ(fallback.GetDisplayName(), "");
}

TEST(MissionLocation, NextIndexCountsUp) {
    MissionLocation location;
    EXPECT_EQ(location.NextIndex(), 0);
    EXPECT_EQ(location.NextIndex(), 1);
    EXPECT_EQ(location.NextIndex(), 2);
}

class MissionLocationCurrent : public MissionDatabaseFixture {
protected:
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        MissionDatabaseFixture::TearDown();
    }
};

TEST_F(MissionLocationCurrent, TheCurrentMissionIsTheFirstAttachedOneThePlayerDoesNotHold) {
    game::GameDatabase& database = LoadDatabase({{{"id", "a1"}}, {{"id", "b1"}}, {{"id", "a2"}}, {{"id", "a3"}}});
    MissionLocation a;
    MissionLocation b;
    for (const char* id : {"a1", "a2", "a3"}) Mission(id)->AttachLocation(&a);
    Mission("b1")->AttachLocation(&b);
    // Without a profile no id is held.
    EXPECT_EQ(a.GetCurrentMission(database), Mission("a1"));
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    profile.AddId("a1");
    EXPECT_EQ(a.GetCurrentMission(database), Mission("a2"));
    profile.AddId("a2");
    profile.AddId("a3");
    EXPECT_EQ(a.GetCurrentMission(database), nullptr);
    EXPECT_EQ(b.GetCurrentMission(database), Mission("b1"));
}

}  // namespace

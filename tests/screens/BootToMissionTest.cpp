/*
 * Plays the shipped boot scene to the menu and into a mission, then checks for a shooter and an
 * error-free log.
 */
#include <gtest/gtest.h>

#include "screens/BootedGameFixture.h"

namespace {

using BootToMissionTest = BootedGameFixture;

TEST_F(BootToMissionTest, TheTitlesPlayThenABubbleThenTheBriefingsStartEnterTheMission) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    PlayIntoMission();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(root->get_Shooter(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

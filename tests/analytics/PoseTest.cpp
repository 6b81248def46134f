/*
 * Checks the pose's two ways of construction: the default gives position zero and the identity
 * rotation 0, 0, 0, 1, and the other takes seven floats, the position's x, y, z and then the
 * rotation's x, y, z, w.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/Pose.h"

namespace {

TEST(Pose, DefaultsToTheOriginUnturnedAndTakesSevenFloatsInOrder) {
    const game::Pose origin;
    EXPECT_EQ(origin.position, engine::Vector3(0, 0, 0));
    const float identity[] = {origin.rotation.x, origin.rotation.y, origin.rotation.z, origin.rotation.w};
    EXPECT_THAT(identity, testing::ElementsAre(0.0f, 0.0f, 0.0f, 1.0f));

    // The seven values all differ, so two swapped arguments would show.
    const game::Pose placed(1, 2, 3, 0.5f, -0.5f, 0.25f, 0.75f);
    EXPECT_EQ(placed.position, engine::Vector3(1, 2, 3));
    const float turned[] = {placed.rotation.x, placed.rotation.y, placed.rotation.z, placed.rotation.w};
    EXPECT_THAT(turned, testing::ElementsAre(0.5f, -0.5f, 0.25f, 0.75f));
}

}  // namespace

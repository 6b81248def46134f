#include "services/LoadingSpinnerManager.h"

#include <gtest/gtest.h>

namespace {

using game::LoadingSpinnerManager;

class LoadingSpinnerManagerTest : public ::testing::Test {
protected:
    void TearDown() override { LoadingSpinnerManager::ClearInstance(); }
};

TEST_F(LoadingSpinnerManagerTest, NothingShowsBeforeInitAndUnknownKindsAreIgnored) {
    LoadingSpinnerManager& spinners = LoadingSpinnerManager::get_Instance();
    spinners.Show(true);
    EXPECT_FALSE(spinners.IsShown(0));
    spinners.Init();
    spinners.Hide(7);
    spinners.Hide(-1);
    EXPECT_FALSE(spinners.IsShown(7));
    EXPECT_TRUE(spinners.IsRegistered(2));
    EXPECT_FALSE(spinners.IsRegistered(3));
}

TEST_F(LoadingSpinnerManagerTest, ShowPlacesTheMainSpinnerAndHideAllHidesIt) {
    LoadingSpinnerManager& spinners = LoadingSpinnerManager::get_Instance();
    spinners.Init();
    struct Case {
        bool centred;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.centred);
        spinners.Show(c.centred);
        EXPECT_TRUE(spinners.IsShown(0));
        EXPECT_EQ(spinners.IsCentred(0), c.centred);
        EXPECT_FALSE(spinners.IsShown(1));
        spinners.HideAll();
        EXPECT_FALSE(spinners.IsShown(0));
    }
    spinners.Show(true);
    spinners.Init();  // starts hidden again
    EXPECT_FALSE(spinners.IsShown(0));
}

}  // namespace

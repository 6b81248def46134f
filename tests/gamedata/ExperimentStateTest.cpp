/*
 * Reads an experiment state from comma-separated name=value text, first into a bare state and then
 * through the file object that holds one. The getters of the file object answer from the last text
 * that parsed.
 */
#include "gamedata/ExperimentState.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"

namespace {

using game::ExperimentState;
using game::ExperimentStateFile;

TEST(ExperimentState, ItsTextKeepsTheFlagAndTheValue) {
    ExperimentState state;
    state.ReadText("flag=true,value=7");
    EXPECT_TRUE(state.flag);
    EXPECT_EQ(state.value, 7);
    EXPECT_EQ(state.ToString(), "ExperimentState flag true value 7");
    ExperimentState reread;
    // Reading the written text back checks the round trip without fixing the layout that WriteText
    // uses.
    reread.ReadText(state.WriteText(false));
    EXPECT_TRUE(reread.flag);
    EXPECT_EQ(reread.value, 7);
}

class ExperimentStateFileTest : public EngineFixture {};

TEST_F(ExperimentStateFileTest, TheFileGivesItsStatesFlagAndValueAndKeepsThemOverABadText) {
    ExperimentStateFile& file = *ExperimentStateFile::EnsureInstance();
    ASSERT_NE(file.get_State(), nullptr) << "the default record is made on waking";
    EXPECT_FALSE(file.get_Flag());
    EXPECT_EQ(file.get_Value(), 0);
    EXPECT_FALSE(file.get_RefreshEnabled());
    file.LoadText("flag=1,value=-3");
    ASSERT_NE(file.get_State(), nullptr);
    EXPECT_TRUE(file.get_Flag());
    EXPECT_EQ(file.get_Value(), -3);
    LogCapture log;  // the holder's complaint about the text
    // The open bracket in the value spoils the whole text, so the well-formed flag=0 before it
    // must not take effect either.
    file.LoadText("flag=0,value=(9");
    EXPECT_TRUE(file.get_Flag()) << "a text that does not parse keeps the previous values";
    EXPECT_EQ(file.get_Value(), -3);
}

}  // namespace

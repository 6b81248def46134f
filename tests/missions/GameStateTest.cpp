#include "missions/GameState.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"

namespace {

class GameStateTest : public EngineFixture {};

TEST_F(GameStateTest, TickCountsWholeSecondsOfGameTimeAndKeepsTheFraction) {
    game::GameState& state = game::GameState::get_Instance();
    state.Tick();  // starts (or, in a new engine, restarts) the clock
    const std::int64_t start = state.get_ChargedSeconds();
    struct Case {
        float seconds;
        std::int64_t total;
    };
    // 0.75 s: nothing yet; 1.5 s: one second, 0.5 kept; 2.25 s: two; 3.5 s: three.
    const Case cases[] = {{0.75f, 0}, {0.75f, 1}, {0.75f, 2}, {1.25f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        StepSeconds(c.seconds);
        state.Tick();
        EXPECT_EQ(state.get_ChargedSeconds() - start, c.total);
    }
    // A second tick in the same frame adds nothing.
    state.Tick();
    EXPECT_EQ(state.get_ChargedSeconds() - start, 3);
}

}  // namespace

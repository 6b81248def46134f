/*
 * Checks that a handler chain asks its handlers in order, stops at the first that accepts, answers
 * false when none does or the chain is empty, and raises an exception for a null handler.
 */
#include "services/HandlerChain.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes the cases whose first argument is its own.
struct Handler {
    int taken;
    // One counter shared by all handlers of a chain, owned by the test.
    int* asked;
    bool TryHandle(int a, int b) {
        ++*asked;
        return a == taken && b >= 0;
    }
};

TEST(HandlerChain, AsksInTurnUntilOneTakesTheCase) {
    int asked = 0;
    const game::HandlerChain<Handler> chain(
        {std::make_shared<Handler>(Handler{1, &asked}), std::make_shared<Handler>(Handler{2, &asked}),
         std::make_shared<Handler>(Handler{3, &asked})});
    EXPECT_TRUE(chain.TryHandle(2, 0));
    EXPECT_EQ(asked, 2) << "the third is not asked";
    EXPECT_FALSE(chain.TryHandle(9, 0));
    EXPECT_FALSE(game::HandlerChain<Handler>({}).TryHandle(1, 0));
    EXPECT_THROW((void)game::HandlerChain<Handler>({nullptr}).TryHandle(1, 0), engine::NullReferenceException);
}

}  // namespace

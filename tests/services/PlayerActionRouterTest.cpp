/*
 * Checks who a dispatched action reaches and in what order: handlers for every kind run first,
 * then those for the action's own kind, and a handler that throws ends the run. Handlers made by
 * the fixture append "name:kind" to one shared list, so comparing that list shows who ran, how
 * often and in what sequence. The router is a single shared instance, so the fixture clears it
 * before and after each test.
 */
#include "services/PlayerActionRouter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"

namespace {

using game::PlayerActionRouter;

class KindAction : public game::IPlayerAction {
public:
    explicit KindAction(std::int32_t kind) : kind(kind) {}
    [[nodiscard]] std::int32_t GetKind() const override { return kind; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    [[nodiscard]] bool Evaluate(std::int32_t, const std::string&) const override { return true; }

private:
    std::int32_t kind;
};

class PlayerActionRouterTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerActionRouter::ClearInstance(); }
    // The recorders hold a pointer to this fixture, so none may stay registered once the fixture
    // is destroyed.
    void TearDown() override { PlayerActionRouter::ClearInstance(); }
    PlayerActionRouter::Handler Recorder(const std::string& name) {
        return [this, name](const game::IPlayerAction& action, const std::any&) {
            calls.push_back(name + ":" + std::to_string(action.GetKind()));
        };
    }
    std::vector<std::string> calls;
};

TEST_F(PlayerActionRouterTest, GlobalHandlersRunBeforeKindHandlersEachInRegistrationOrder) {
    PlayerActionRouter::Dispatch(KindAction(2));
    EXPECT_TRUE(calls.empty()) << "nothing registered yet";

    PlayerActionRouter& router = PlayerActionRouter::get_Instance();
    router.AddHandler({3, 2, 7}, Recorder("scene"));
    router.AddGlobalHandler(Recorder("first"));
    router.AddHandler(2, Recorder("twice"));
    router.AddHandler(2, Recorder("twice"));
    router.AddGlobalHandler(Recorder("second"));
    // Registered for 8 to show that a handler of its own does not bring a kind outside the table
    // into reach.
    router.AddHandler(8, Recorder("ignored"));

    // Kind 2 gives five entries, kind 5 only the two global ones, and 8 and -1 none at all, not
    // even from the global handlers.
    for (const std::int32_t kind : {2, 5, 8, -1}) PlayerActionRouter::Dispatch(KindAction(kind));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:2", "second:2", "scene:2", "twice:2", "twice:2", "first:5",
                                               "second:5"}));
}

TEST_F(PlayerActionRouterTest, AReportedConsumableUseIsPastTheTableAndReachesNoHandler) {
    PlayerActionRouter& router = PlayerActionRouter::get_Instance();
    router.AddGlobalHandler(Recorder("global"));
    router.AddHandler({0, 1, 2, 3, 4, 5, 6, 7}, Recorder("kind"));
    game::PlayerProfile profile;
    EXPECT_TRUE(game::ConsumableUsedAction::Report("boost_pack", &profile));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlayerActionRouterTest, AFailingHandlerStopsTheDispatchAndReachesTheCaller) {
    PlayerActionRouter& router = PlayerActionRouter::get_Instance();
    router.AddGlobalHandler([](const game::IPlayerAction&, const std::any&) { throw std::runtime_error("broken"); });
    router.AddHandler(1, Recorder("after"));
    EXPECT_THROW(PlayerActionRouter::Dispatch(KindAction(1)), std::runtime_error);
    // The throwing global handler comes before the handler of kind 1, so "after" never gets its
    // turn.
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlayerActionRouterTest, AKeyedHandlerIsAddedOnce) {
    // The address identifies the registration, not the value. The two calls pass separate function
    // objects, so only the shared key can make the second one return false.
    static const char key = 0;
    PlayerActionRouter& router = PlayerActionRouter::get_Instance();
    EXPECT_TRUE(router.AddGlobalHandlerOnce(&key, Recorder("keyed")));
    EXPECT_FALSE(router.AddGlobalHandlerOnce(&key, Recorder("keyed")));
    PlayerActionRouter::Dispatch(KindAction(0));
    EXPECT_EQ(calls, (std::vector<std::string>{"keyed:0"}));
}

}  // namespace

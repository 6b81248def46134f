#include "core/ListUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/Random.h"

using game::ListUtils;

namespace {

// Puts the engine's random stream back as it was.
class ListUtilsShuffle : public ::testing::Test {
protected:
    void SetUp() override { saved = engine::Random::get_state(); }
    void TearDown() override { engine::Random::set_state(saved); }
    engine::Random::State saved;
};

}  // namespace

TEST(ListUtils, RemoveAdjacentDuplicatesKeepsOneOfEachRun) {
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{4}, {4}},
        {{1, 1, 1}, {1}},
        {{1, 2, 2, 3, 3, 3, 1}, {1, 2, 3, 1}},
        {{5, 6, 5, 6}, {5, 6, 5, 6}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.in;
        ListUtils::RemoveAdjacentDuplicates(list, [](int a, int b) { return a == b; });
        EXPECT_EQ(list, c.out);
    }
}

TEST(ListUtils, RemoveAdjacentDuplicatesComparesWithTheLastKeptItem) {
    std::vector<std::string> words = {"a", "A", "b", "B", "b"};
    ListUtils::RemoveAdjacentDuplicates(words, [](const std::string& a, const std::string& b) {
        return std::tolower(a[0]) == std::tolower(b[0]);
    });
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));

    // 3 is within 1 of the dropped 2 but not of the kept 1, so it stays.
    std::vector<int> values = {1, 2, 3, 4};
    ListUtils::RemoveAdjacentDuplicates(values, [](int kept, int next) { return next - kept <= 1; });
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
}

TEST_F(ListUtilsShuffle, SwapsWithDrawsFromTheEngineStream) {
    engine::Random::InitState(7);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = static_cast<int>(expected.size()) - 1; i >= 1; --i) {
        const int j = engine::Random::Range(0, i + 1);
        std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(j)]);
    }
    const engine::Random::State after = engine::Random::get_state();

    engine::Random::InitState(7);
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    ListUtils::Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(engine::Random::get_state(), after);
    EXPECT_NE(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ListUtilsShuffle, LeavesShortListsAndTheStreamAlone) {
    engine::Random::InitState(3);
    const engine::Random::State before = engine::Random::get_state();
    std::vector<int> none;
    std::vector<int> one = {9};
    ListUtils::Shuffle(none);
    ListUtils::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(engine::Random::get_state(), before);
}

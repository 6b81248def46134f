#include "services/CollectionUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CollectionUtils, ForEachIndexedCountsFromZero) {
    const std::vector<std::string> items{"a", "b", "c"};
    std::vector<std::pair<std::string, std::size_t>> seen;
    game::CollectionUtils::ForEachIndexed(items, [&seen](const std::string& item, std::size_t index) {
        seen.emplace_back(item, index);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::size_t>>{{"a", 0}, {"b", 1}, {"c", 2}}));
    EXPECT_THROW(game::CollectionUtils::ForEachIndexed(items, [](const std::string&, std::size_t index) {
        if (index == 1) throw std::runtime_error("stop");
    }),
                 std::runtime_error);
}

}  // namespace

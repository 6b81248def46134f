/*
 * Checks that a text key compares and hashes by its key alone, keeps a missing key apart from an
 * empty one, and reports real changes from SetKey.
 */
#include "services/TextKey.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

using game::TextKey;

TEST(TextKey, EqualityAndHashFollowTheKeyWhateverTheFlag) {
    const TextKey read(std::string("ui.rifle"), false);
    const TextKey made(std::string("ui.rifle"), true);
    EXPECT_TRUE(read.Equals(made));
    EXPECT_EQ(read.GetHashCode(), made.GetHashCode());
    EXPECT_FALSE(read.Equals(TextKey(std::string("ui.shotgun"))));
    EXPECT_TRUE(TextKey().Equals(TextKey()));                     // both without a key
    EXPECT_FALSE(TextKey().Equals(TextKey(std::string(""))));     // no key is not the empty key

    // The first two differ only in their flag and count as one element, so three insertions leave
    // two.
    std::unordered_set<TextKey> keys{read, made, TextKey(std::string("ui.bow"))};
    EXPECT_EQ(keys.size(), 2u);
}

TEST(TextKey, SetKeyAnswersWhetherTheKeyChanged) {
    TextKey key;
    EXPECT_FALSE(key.get_Key().has_value());
    EXPECT_TRUE(key.get_Flag());
    EXPECT_TRUE(key.SetKey(std::string("")));  // from no key to the empty key is a change
    EXPECT_FALSE(key.SetKey(std::string("")));
    EXPECT_TRUE(key.SetKey(std::string("ui.deer")));
    EXPECT_EQ(key.get_Key(), std::optional<std::string>("ui.deer"));
    EXPECT_FALSE(key.SetKey(std::string("ui.deer")));
    EXPECT_TRUE(key.SetKey(std::nullopt));
    // Here the missing key reads as empty text, so only get_Key can tell the two states apart.
    EXPECT_EQ(key.get_KeyOrEmpty(), "");
}

TEST(TextKey, CloneCarriesKeyAndFlag) {
    // The flag is true by default, so false shows that Clone really carries it over.
    const TextKey original(std::string("ui.elk"), false);
    const TextKey copy = original.Clone();
    EXPECT_EQ(copy.get_Key(), original.get_Key());
    EXPECT_FALSE(copy.get_Flag());
}

}  // namespace

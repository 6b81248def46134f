/*
 * Tests the wallet pages of the debug menu by finding options by name, toggling them as a press
 * would, and then checking the profile and the page now shown. The fixture opens the wallet page
 * over a small database, so each test starts there. Toggling an item's entry moves to that item's
 * own page, and its back entry returns. Item labels carry the running totals, so a changed balance
 * also changes the name an item is found under.
 */
#include "app/WalletDebugPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/DebugPageFixture.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "profile/PlayerProfile.h"

namespace {

using game::DebugOptionBool;
using game::DebugOptionGroup;
using game::WalletDebugPage;

// Two items, a profile holding 50 coins and a shown menu.
class WalletDebugPageTest : public DebugPageFixture {
protected:
    // The coins are added before the entry is toggled, so the page opens with "coins: 50 (spent 0,
    // earned 50)", the name the tests look up. The toggle comes last because it replaces the group
    // the menu shows.
    void SetUp() override {
        DebugPageFixture::SetUp();
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}}}}});
        profile.get_Wallet().AddWithReason("coins", 50, 1, 0);
        ShowMenu();
        WalletDebugPage::get_OpenOption().Toggle();
    }
    // Matches the whole name and returns the first hit. A missing name throws with that name in
    // the message, and an option that is not a DebugOptionBool makes the reference cast throw
    // std::bad_cast, so either one fails the test at once.
    static DebugOptionBool& Named(DebugOptionGroup& page, const std::string& name) {
        for (int i = 0; i < page.get_Count(); ++i)
            if (page.GetOption(i).get_Name() == name) return dynamic_cast<DebugOptionBool&>(page.GetOption(i));
        throw std::runtime_error("no option " + name);
    }
    std::int64_t Coins() { return profile.get_Wallet().GetBalance("coins"); }
};

TEST_F(WalletDebugPageTest, ThePageListsEachItemWithItsTotalsThenTheWalletAndRefillActions) {
    EXPECT_FALSE(WalletDebugPage::get_OpenOption().get_BoolValue()) << "the entry works as a button";
    EXPECT_EQ(Names(Shown()), (std::vector<std::string>{WalletDebugPage::kBackName, "coins: 50 (spent 0, earned 50)",
                                                        "gems: 0 (spent 0, earned 0)",
                                                        WalletDebugPage::kClearWalletName,
                                                        WalletDebugPage::kFillRefillName,
                                                        WalletDebugPage::kAddRefillName,
                                                        WalletDebugPage::kUseRefillName}));
    Named(Shown(), WalletDebugPage::kClearWalletName).Toggle();
    EXPECT_EQ(Coins(), 0);
    // Clearing empties the balance without counting it as spending: spent stays 0 and earned stays
    // 50. The page is fetched afresh because the label has changed.
    EXPECT_EQ(Names(Shown())[1], "coins: 0 (spent 0, earned 50)") << "the page is built again";
}

TEST_F(WalletDebugPageTest, AnItemPageAddsAndRemovesOneToAHundredThousandAndClears) {
    Named(Shown(), "coins: 50 (spent 0, earned 50)").Toggle();
    DebugOptionGroup& page = Shown();
    std::vector<std::string> expected{WalletDebugPage::kBackName};
    // Gives six add entries followed by six remove entries, which with the back and clear entries
    // makes fourteen options.
    for (const char* prefix : {WalletDebugPage::kAddPrefix, WalletDebugPage::kRemovePrefix})
        for (const char* amount : {"1", "10", "100", "1000", "10000", "100000"})
            expected.push_back(std::string(prefix) + amount + " coins");
    expected.push_back("Clear coins");
    EXPECT_EQ(Names(page), expected);

    Named(page, "Add 100 coins").Toggle();
    EXPECT_EQ(Coins(), 150);
    EXPECT_FALSE(Named(page, "Add 100 coins").get_BoolValue());
    Named(page, "Remove 1000 coins").Toggle();
    EXPECT_EQ(Coins(), 150) << "more than the balance is refused";
    Named(page, "Remove 100 coins").Toggle();
    EXPECT_EQ(Coins(), 50);
    Named(page, "Clear coins").Toggle();
    EXPECT_EQ(Coins(), 0);
    Named(page, WalletDebugPage::kBackName).Toggle();
    // Traces the presses: 50 + 100 earns 150 in total, the refused 1000 leaves no mark, removing
    // 100 counts as spent, and the last 50 are cleared without being counted.
    EXPECT_EQ(Names(Shown())[1], "coins: 0 (spent 100, earned 150)");
}

TEST_F(WalletDebugPageTest, EachPressOfARefillActionActsOnceWhetherItTurnsOnOrOff) {
    game::TimedRefillMeter& meter = profile.get_RefillMeter();
    const std::int32_t before = meter.get_Value();
    // Room for three keeps the checks below meaningful. Both additions fit under the maximum, and
    // after one use the meter stands at before + 1, at least two short of full, so the fill has
    // something to do.
    ASSERT_LE(before + 3, meter.get_Maximum());
    DebugOptionBool& addOne = Named(Shown(), WalletDebugPage::kAddRefillName);
    addOne.Toggle();
    EXPECT_TRUE(addOne.get_BoolValue()) << "the refill actions stay switched";
    addOne.Toggle();
    EXPECT_EQ(meter.get_Value(), before + 2);
    Named(Shown(), WalletDebugPage::kUseRefillName).Toggle();
    EXPECT_EQ(meter.get_Value(), before + 1);
    Named(Shown(), WalletDebugPage::kFillRefillName).Toggle();
    EXPECT_EQ(meter.get_Value(), meter.get_Maximum());
}

TEST_F(WalletDebugPageTest, AnItemWithoutAnIdIsListedUnderThePlaceholder) {
    const game::ItemDefinition blank;
    const std::string label = WalletDebugPage::CurrencyLabel(blank);
    const std::string name = std::string(WalletDebugPage::kPlaceholder) + ": ";
    EXPECT_EQ(label.substr(0, name.size()), name) << label;
    EXPECT_NE(label.find(" (spent "), std::string::npos) << label;
}

TEST_F(WalletDebugPageTest, NavigationAndClearingAreWhiteAddingAndRefillsGreenRemovingRed) {
    enum Look { White, Green, Red };
    // Sorts a colour by its channels rather than exact values: equal channels count as white,
    // otherwise green must exceed red to count as green, and the rest is red.
    const auto look = [](const game::DebugOption& option) {
        const engine::Color& c = option.get_Colour();
        if (c.r == c.g && c.g == c.b) return White;
        return c.g > c.r ? Green : Red;
    };
    DebugOptionGroup& root = Shown();
    // The first entry is written out as a pair holding a std::string, which fixes the element type
    // that the braced entries after it convert to.
    for (const auto& [name, expected] :
         {std::pair{std::string(WalletDebugPage::kBackName), White}, {"coins: 50 (spent 0, earned 50)", White},
          {WalletDebugPage::kClearWalletName, White}, {WalletDebugPage::kFillRefillName, Green},
          {WalletDebugPage::kAddRefillName, Green}, {WalletDebugPage::kUseRefillName, Green}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(look(Named(root, name)), expected);
    }
    Named(root, "coins: 50 (spent 0, earned 50)").Toggle();
    DebugOptionGroup& page = Shown();
    for (const auto& [name, expected] :
         {std::pair{std::string(WalletDebugPage::kBackName), White}, {"Add 1 coins", Green},
          {"Add 100000 coins", Green}, {"Remove 1 coins", Red}, {"Remove 100000 coins", Red},
          {"Clear coins", White}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(look(Named(page, name)), expected);
    }
    EXPECT_GT(WalletDebugPage::get_OpenOption().get_Colour().g, WalletDebugPage::get_OpenOption().get_Colour().r);
}

}  // namespace

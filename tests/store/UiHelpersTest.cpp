#include <gtest/gtest.h>

#include "common/DeviceLocaleScope.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "store/UiHelpers.h"

using game::UiHelpers;

namespace {

class UiHelpersTexts : public ::testing::Test {
protected:
    void SetUp() override {
        assets.WriteResource("Text/en", R"(<Strings><Table name="Main">
            <Entry name="item_coins">Coins</Entry><Entry name="item_coins.plural">Many coins</Entry>
            </Table><Table name="Other"><Entry name="only_other">Elsewhere</Entry></Table></Strings>)");
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::set_Language("en");
        UiHelpers::ClearTexts();
    }
    void TearDown() override {
        UiHelpers::ClearTexts();
        game::ContentStore::Shutdown();
    }

    TempAssets assets;
    DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
};

}  // namespace

TEST_F(UiHelpersTexts, LocalizeUsesTheMainTableElseTheKey) {
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {{"item_coins", "Coins"}, {"only_other", "only_other"}, {"missing", "missing"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(UiHelpers::Localize(c.key), c.expected);
    }
    EXPECT_EQ(UiHelpers::GetText("missing"), "");
    EXPECT_EQ(UiHelpers::LocalizePlural("item_coins"), "Many coins");
}

TEST_F(UiHelpersTexts, TextsSetByCodeStandInForTheTable) {
    UiHelpers::SetText("item_coins", "Gold");
    EXPECT_EQ(UiHelpers::Localize("item_coins"), "Gold");
    UiHelpers::ClearTexts();
    EXPECT_EQ(UiHelpers::Localize("item_coins"), "Coins");
}

TEST_F(UiHelpersTexts, BeforeTheContentStoreMissingTextsAreEmpty) {
    game::ContentStore::Shutdown();
    EXPECT_EQ(UiHelpers::GetText("item_coins"), "");
    EXPECT_EQ(UiHelpers::Localize("item_coins"), "item_coins");
}

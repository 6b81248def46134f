/*
 * Checks how a store item's count is split into base, bonus and total amounts on its labels. The
 * first fixture writes a small English string table of its own, while the second runs the row
 * prefab and texts that ship with the game. Both start the engine, put their resource folder in
 * place, then set up the content store, the language and the UiHelpers texts, and take these down
 * again with the engine last. The tests hand an item to the labels, or to the row element that
 * owns them, and read the texts back.
 */
#include "store/StoreItemAmountLabels.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "screens/CurrencyListItem.h"
#include "gamedata/StoreItemDefinition.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

class StoreItemAmountLabelsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // After the engine, which would otherwise point the resources at its own folder.
        assets = std::make_unique<TempAssets>();
        // The wording is made up for this test ("{0} coins", "+{0} free"), so an expected text
        // proves the table was used and does not depend on shipped strings.
        assets->WriteResource("Text/en", R"(<Strings><Table name="Main">
            <Entry name="store_amount_base">{0} coins</Entry><Entry name="store_amount_bonus">+{0} free</Entry>
            </Table></Strings>)");
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::set_Language("en");
        game::UiHelpers::ClearTexts();
        item = std::make_shared<game::StoreItemDefinition>();
        // The count includes the bonus: 120 with 20 free leaves a base of 100.
        item->set_Count(120);
        item->set_BonusCount(20);
    }
    void TearDown() override {
        // The texts are static state of UiHelpers, and the two fixtures expect different wording
        // for the same amounts, so they are cleared on the way in and on the way out.
        game::UiHelpers::ClearTexts();
        game::ContentStore::Shutdown();
        assets.reset();
        EngineFixture::TearDown();
    }

    static game::VromiText* Text(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<game::VromiText>();
    }

    std::unique_ptr<TempAssets> assets;
    // As a member it is built before SetUp runs and lasts until after TearDown, so the whole
    // engine lifetime sees the same device and locale.
    DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
    std::shared_ptr<game::StoreItemDefinition> item;
};

}  // namespace

TEST_F(StoreItemAmountLabelsTest, TheLabelsShowBaseBonusAndTotal) {
    auto* labels = engine::GameObject::Create("Amounts")->AddComponent<game::StoreItemAmountLabels>();
    labels->baseText = Text("Base");
    labels->bonusText = Text("Bonus");
    labels->totalText = Text("Total");
    labels->SetItem(item.get());
    // 120 - 20 = 100. The total below goes through no wording and is the bare count.
    EXPECT_EQ(labels->baseText->get_Text(), "100 coins");
    EXPECT_EQ(labels->bonusText->get_Text(), "+20 free");
    EXPECT_EQ(labels->totalText->get_Text(), "120");
}

TEST_F(StoreItemAmountLabelsTest, UnsetTextsAreSkippedAndTheElementLeavesTheLabelsToTheirOwner) {
    engine::GameObject* object = engine::GameObject::Create("Entry");
    auto* labels = object->AddComponent<game::StoreItemAmountLabels>();
    // baseText and totalText stay unset here, so SetItem has to pass over them and still fill the
    // one label it has.
    labels->bonusText = Text("Bonus");
    labels->SetItem(item.get());
    EXPECT_EQ(labels->bonusText->get_Text(), "+20 free");

    auto* element = object->AddComponent<game::StoreAmountElement>();
    // The bonus changes first, so if the element did pass the item on, the label would turn to "+5
    // free" and the next check would notice.
    item->set_BonusCount(5);
    element->SetItem(std::any(item));
    EXPECT_EQ(labels->bonusText->get_Text(), "+20 free");  // only SetItem on the labels shows an item
    // The labels receive the same item pointer as before and still show the new bonus, so a
    // repeated item must not be skipped as unchanged.
    labels->SetItem(item.get());
    EXPECT_EQ(labels->bonusText->get_Text(), "+5 free");
}

namespace {

// The shipped store row over the shipped texts.
class ShippedStoreRowAmountsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        shipped = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::set_Language("en");
        game::UiHelpers::ClearTexts();
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        game::ContentStore::Shutdown();
        shipped.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<TempDataFolder> shipped;
    DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
};

}  // namespace

TEST_F(ShippedStoreRowAmountsTest, AStoreRowShowsABonusItemsAmountsThroughItsLabelsAndHidesThemWithoutABonus) {
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/StoreItemRow");
    ASSERT_NE(prefab, nullptr);
    // The test works on an instance, so activating labels and setting texts does not alter the
    // loaded prefab.
    auto* row = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(row, nullptr);
    auto* element = row->GetComponent<game::CurrencyListItem>();
    ASSERT_NE(element, nullptr);
    game::StoreItemAmountLabels* labels = element->data.bonusLabel.get();
    ASSERT_NE(labels, nullptr) << "the shipped row carries the amount labels";
    ASSERT_NE(labels->baseText.get(), nullptr);
    ASSERT_NE(labels->bonusText.get(), nullptr);
    ASSERT_NE(labels->totalText.get(), nullptr);

    game::StoreItemDefinition bonus;
    bonus.set_Count(120);
    bonus.set_BonusCount(20);
    // The row takes a plain pointer inside the any, not a shared_ptr, and the definition is a
    // local that must live through the call and the checks after it.
    element->SetItem(std::any(&bonus));
    EXPECT_TRUE(labels->get_gameObject()->get_activeSelf());
    EXPECT_EQ(labels->baseText->get_Text(), "100");
    EXPECT_EQ(labels->bonusText->get_Text(), "+20 bonus");
    EXPECT_EQ(labels->totalText->get_Text(), "120");

    game::StoreItemDefinition plain;
    plain.set_Count(50);
    element->SetItem(std::any(&plain));
    // With no bonus set, the labels' whole object is switched off, so their old texts need not be
    // emptied.
    EXPECT_FALSE(labels->get_gameObject()->get_activeSelf());
}

/*
 * Tests the label that shows an offered store item by count, name and icon. Item data comes from
 * two small tables: a store item gives the count and the name key, and its content id leads to an
 * item row that names the icon asset. The label gets its item either from the current offer when
 * it starts or from a direct call with an id. Offer state and texts are shared, so they are
 * cleared after each test.
 */
#include "screens/OfferItemLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "app/PostMissionOfferRules.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/StoreDataFixture.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

using game::OfferItemLabel;

class OfferItemLabelTest : public StoreDataFixture {
protected:
    void SetUp() override {
        StoreDataFixture::SetUp();
        game::UiHelpers::SetText("name_scope", "Hunter scope");
        game::UiHelpers::SetText("name_ammo", "Ammo box");
        // The path matches the "Icons/AmmoBox" key in the item table below, placed under
        // Resources.
        assets.Write("Resources/Icons/AmmoBox.prefab.json", R"({"objects": [{"id": 1, "name": "AmmoBoxIcon"}]})");
        // The two store items differ on purpose: "ammo" has a count of 12 and a content id that
        // leads to the icon, while "scope" has a count of 0 and no content id, so it has no icon
        // to load.
        LoadTables({{"StoreItems",
                     "StoreItemDefinition",
                     {{{"id", "scope"}, {"kind", "3"}, {"count", "0"}, {"nameKey", "name_scope"}},
                      {{"id", "ammo"},
                       {"kind", "3"},
                       {"count", "12"},
                       {"nameKey", "name_ammo"},
                       {"contentId", "ammo_box"}}}},
                    {"Items", "ItemDefinition", {{{"id", "ammo_box"}, {"itemTextKey", "Icons/AmmoBox"}}}}});
        engine::GameObject* object = engine::GameObject::Create("OfferLabel");
        // Stays inactive, so the label does not start by itself. Only the test of its start
        // activates it; the others call it directly.
        object->SetActive(false);
        label = object->AddComponent<OfferItemLabel>();
        label->countText = engine::GameObject::Create("Count")->AddComponent<game::VromiText>();
        label->nameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
        label->image = engine::GameObject::Create("Image");
        // A marker text tells a label that was left alone from one that was set to empty.
        label->countText->set_Text("old");
        label->nameText->set_Text("old");
    }
    void TearDown() override {
        game::PostMissionOfferRules::ResetState();
        game::UiHelpers::ClearTexts();
        StoreDataFixture::TearDown();
    }
    OfferItemLabel* label = nullptr;
};

TEST_F(OfferItemLabelTest, StartShowsTheOfferedItemsCountAndName) {
    profile.set_OfferThreshold(5);
    profile.set_OfferItemId("ammo");
    // The offer must be current before the label is activated, because the label reads it as it
    // starts.
    game::PostMissionOfferRules::OnMissionEnded();
    ASSERT_EQ(game::PostMissionOfferRules::get_CurrentItemId(), "ammo");
    label->get_gameObject()->SetActive(true);
    world->Step();
    EXPECT_EQ(label->countText->get_Text(), "12");
    EXPECT_EQ(label->nameText->get_Text(), "Ammo box");
}

TEST_F(OfferItemLabelTest, TheItemsAssetIsLoadedUnderTheImage) {
    engine::Transform* image = label->image->get_transform();
    label->SetItemId("scope");  // no asset to load
    EXPECT_EQ(image->get_childCount(), 0);

    label->SetItemId("ammo");
    // The count goes from 0 to 1 since the scope placed nothing; the icon is the only child.
    ASSERT_EQ(image->get_childCount(), 1);
    engine::Transform* shown = image->GetChild(0);
    EXPECT_NE(shown->get_gameObject()->get_name().find("AmmoBoxIcon"), std::string::npos);
    EXPECT_EQ(shown->get_localPosition(), engine::Vector3(0, 0, 0));

    // Without an image the asset is only loaded: no second copy is placed.
    label->image = nullptr;
    // The child count stays at 1 although the same item is set again, and the texts are still
    // filled without an image.
    label->SetItemId("ammo");
    EXPECT_EQ(image->get_childCount(), 1);
    EXPECT_EQ(label->countText->get_Text(), "12");
}

TEST_F(OfferItemLabelTest, ACountBelowOneIsEmptyAndUnknownIdsChangeNothing) {
    struct Case {
        const char* id;
        const char* count;
        const char* name;
    };
    // The cases share one label and run in order. "Ammo" fails to match "ammo" because of its
    // capital, so both texts stay "old", as they do for the empty id. The scope's count of 0 gives
    // an empty text, not "0". The unknown id "nothing" then leaves the scope's texts in place.
    const Case cases[] = {{"Ammo", "old", "old"}, {"", "old", "old"}, {"scope", "", "Hunter scope"},
                          {"nothing", "", "Hunter scope"}};
    for (const Case& c : cases) {
        label->SetItemId(c.id);
        EXPECT_EQ(label->countText->get_Text(), c.count) << c.id;
        EXPECT_EQ(label->nameText->get_Text(), c.name) << c.id;
    }
    // A null item is ignored in the same way as an unknown id, so the name stays.
    label->SetItem(nullptr);
    EXPECT_EQ(label->nameText->get_Text(), "Hunter scope");
}

}  // namespace

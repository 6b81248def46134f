/*
 * Checks how a mission's cost, location count, rewards and location offer reach the screen
 * widgets. The base fixture loads a small database, boots the root and wires a reward card by
 * hand, and the tests then call Show with a mission and read back texts, showcase entries and
 * active flags. The variant switch is checked on the same fixture, and a derived fixture adds a
 * location offer panel that takes its mission wrapped in a std::any. Widgets and definitions are
 * reached through raw pointers, so the tables must be loaded before any mission is looked up.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionListEntry.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/BundleItemLayout.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/MissionRewardCard.h"
#include "screens/WeaponInfoPanel.h"
#include "vromi/VromiWidget.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::MissionRewardCard;

// A booted root over a mission in the valley that pays coins and a store item
// of its own, and one elsewhere that pays coins only; a card with every widget.
class MissionRewardCardTest : public MissionRootFixture {
protected:
    // The tables go in before BootRoot, the session is fetched from the booted root, and the
    // missions are looked up last. A failed ASSERT here leaves only this function: the card stays
    // null and gtest skips the test body, but the rest of a derived SetUp and TearDown still run.
    void SetUp() override {
        MissionRootFixture::SetUp();
        engine::GameObject::Create(game::AppRoot::kCameraObjectName)->AddComponent<engine::Camera>();
        // The rows are chained by value: m_prize names the store item prize (5 gems) and the
        // location valley, whose recordKey 1 equals the key of the store link row. m_plain leaves
        // out storeItemId, meterCost and locationKey, which makes it the case without an own item
        // or a location.
        LoadDatabase({{"Items", "ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}}}},
                      {"StoreItems", "StoreItemDefinition",
                       {{{"id", "prize"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "5"}}}},
                      {"LocationRecords", "MissionLocationDefinition",
                       {{{"id", "valley"}, {"kind", "1"}, {"sceneName", "valley"}, {"recordKey", "1"}}}},
                      {"Missions", "MissionDefinition",
                       {{{"id", "m_prize"}, {"rewardCurrencyId", "coins"}, {"reward", "120"}, {"storeItemId", "prize"},
                         {"meterCost", "2"}, {"locationKey", "valley"}, {"modeName", "hunt"}},
                        {{"id", "m_plain"}, {"rewardCurrencyId", "coins"}, {"reward", "80"}, {"modeName", "score"}}}},
                      {"LocationStoreLinks", "LocationStoreLink",
                       {{{"key", "1"}, {"storeItemId", "prize"}, {"textKey1", "offer_title"}, {"textKey2", "offer_sub"},
                         {"textKey3", "offer_detail"}, {"textKey4", "offer_about"}}},
                       false}});
        BootRoot();
        root->get_MissionSession()->Init();
        profile = root->get_Profile();
        ASSERT_NE(profile, nullptr);
        prize = game::GameDatabase::get_Instance().GetMission("m_prize");
        plain = game::GameDatabase::get_Instance().GetMission("m_plain");
        ASSERT_NE(prize, nullptr);
        ASSERT_NE(plain, nullptr);
        // The count takes the place of {0}, so a counter of 3 reads "Hunted here 3 times".
        game::UiHelpers::SetText(MissionRewardCard::kLocationCountFormat, "Hunted here {0} times");
        object = engine::GameObject::Create("Card");
        card = object->AddComponent<MissionRewardCard>();
        card->missionButton = engine::GameObject::Create("Play")->AddComponent<game::VromiButton>();
        card->costText = engine::GameObject::Create("Cost")->AddComponent<game::VromiText>();
        card->locationCountText = engine::GameObject::Create("Count")->AddComponent<game::VromiText>();
        card->rewardShowcase = Showcase("Reward");
    }
    // A showcase with one layout per entry count up to two.
    static game::ItemShowcasePanel* Showcase(const char* name) {
        auto* showcase = engine::GameObject::Create(name)->AddComponent<game::ItemShowcasePanel>();
        // Two layouts are enough here: m_prize yields two entries, the currency grant and its own
        // item, and m_plain yields one.
        for (int i = 0; i < 2; ++i)
            showcase->layouts.emplace_back(engine::GameObject::Create("Layout")->AddComponent<game::BundleItemLayout>());
        return showcase;
    }
    void TearDown() override {
        // The texts are set through static calls and do not belong to the fixture object, so they
        // are cleared here, including those a derived fixture adds.
        game::UiHelpers::ClearTexts();
        MissionRootFixture::TearDown();
    }
    // The showcase's entries as (kind, content id, count).
    [[nodiscard]] std::vector<std::string> ShownEntries() const {
        // Writes one string per entry in showcase order, such as "3 coins 120". It reads through
        // rewardShowcase, so it must not be called once a test has set that to null.
        std::vector<std::string> shown;
        for (game::StoreItemDefinition* entry : card->rewardShowcase->get_Entries())
            shown.push_back(std::to_string(entry->get_Kind()) + " " + entry->get_ContentId() + " " +
                            std::to_string(entry->get_Count()));
        return shown;
    }

    game::PlayerProfile* profile = nullptr;
    game::MissionDefinition* prize = nullptr;
    game::MissionDefinition* plain = nullptr;
    engine::GameObject* object = nullptr;
    MissionRewardCard* card = nullptr;
};

TEST_F(MissionRewardCardTest, TheCardShowsCostLocationCountAndTheRewardBesideTheMissionsOwnItem) {
    // The counter below is filed under the location id, so the expected count means nothing unless
    // the mission resolves to "valley".
    ASSERT_NE(prize->get_Location(), nullptr);
    ASSERT_EQ(prize->get_Location()->get_LocationId(), "valley");
    (void)profile->AddTrackedCounter("valley", 3);
    card->Show("any_weapon", prize);
    EXPECT_EQ(card->costText->get_Text(), "2");
    EXPECT_EQ(card->locationCountText->get_Text(), "Hunted here 3 times");
    EXPECT_EQ(ShownEntries(), (std::vector<std::string>{"3 coins 120", "3 gems 5"}));
    ASSERT_TRUE(card->missionButton->get_ActionDataGetter());
    const std::any data = card->missionButton->get_ActionDataGetter()();
    // The pointer form of any_cast gives null on a type mismatch, while the value form on the next
    // line would throw. The type must match exactly: the button has to hand over a pointer to a
    // const mission.
    ASSERT_NE(std::any_cast<const game::MissionDefinition*>(&data), nullptr);
    EXPECT_EQ(std::any_cast<const game::MissionDefinition*>(data), prize);

    (void)profile->AddTrackedCounter("valley", 2);
    card->Show("", prize);
    // Counters add up, 3 + 2 = 5, and a second Show rereads them. The weapon id differs between
    // the two calls and does not affect the count.
    EXPECT_EQ(card->locationCountText->get_Text(), "Hunted here 5 times");
}

TEST_F(MissionRewardCardTest, AMissionWithoutAStoreItemShowsOnlyTheCurrencyGrantAndACountOfZero) {
    (void)profile->AddTrackedCounter("valley", 3);
    // This mission has no location, so the three valley counts added above must not leak into its
    // text.
    card->Show("", plain);
    EXPECT_EQ(ShownEntries(), std::vector<std::string>{"3 coins 80"});
    EXPECT_EQ(card->locationCountText->get_Text(), "Hunted here 0 times") << "the count is the mission's location's";
    ASSERT_NE(card->get_RewardItem(), nullptr);
    EXPECT_EQ(game::GameDatabase::get_Instance().GetStoreItem(card->get_RewardItem()->get_Id()), nullptr)
        << "the grant is made for the card, not kept in the store";
}

TEST_F(MissionRewardCardTest, TheWeaponPanelOnTheSameObjectHandsTheCardItsMissionAndMissingWidgetsAreSkipped) {
    card->missionButton = nullptr;
    card->costText = nullptr;
    card->rewardShowcase = nullptr;
    auto* panel = object->AddComponent<game::WeaponInfoPanel>();
    // The card's own Show is never called here. The count text is the one widget left in place, so
    // its new text proves that the panel passed the mission on.
    panel->Show("", prize);
    EXPECT_EQ(card->locationCountText->get_Text(), "Hunted here 0 times");
    EXPECT_EQ(card->get_RewardItem(), nullptr) << "no showcase, no reward item";
}

// A location offer panel with its texts, a showcase with a description and an
// open button, and the two mirror objects.
// The switch shows the widget of the mission's display key, in its highlighted
// or plain look, and hides the others. Every mission's display key is empty,
// whatever its mode name: only the entry of the empty key matches.
TEST_F(MissionRewardCardTest, TheVariantSwitchShowsOnlyTheWidgetOfTheMissionsDisplayKey) {
    auto* variants = engine::GameObject::Create("Variants")->AddComponent<game::MissionVariantSwitch>();
    const auto widget = [](const char* name) {
        return engine::GameObject::Create(name)->AddComponent<game::VromiWidget>();
    };
    ASSERT_EQ(plain->get_ModeName(), "score");
    // The expected widget sits at index 1, between two whose keys equal the mode names of m_plain
    // and m_prize. Matching by mode name would light index 0 or 2 instead.
    variants->variants = {{"score", widget("Score")}, {"", widget("Default")}, {"hunt", widget("Hunt")}};
    variants->highlightObject = engine::GameObject::Create("Highlight");
    // Reads the list anew on each call, so the result shrinks along with it when a variant is
    // erased below.
    const auto shown = [&] {
        std::vector<bool> on;
        for (const auto& entry : variants->variants) on.push_back(entry.widget->get_gameObject()->get_activeSelf());
        return on;
    };
    struct Case {
        const game::MissionDefinition* mission;
        bool highlighted;
        int mode;  // of the shown widget
    };
    // Display mode 5 is the highlighted look and 1 the plain one. The third case shows m_prize
    // again without the highlight, so a mode or highlight left over from the first case would be
    // caught.
    for (const Case& c : {Case{prize, true, 5}, Case{plain, false, 1}, Case{prize, false, 1}}) {
        SCOPED_TRACE(c.mission->get_Id());
        variants->Show(c.mission, c.highlighted);
        EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(variants->highlightObject->get_activeSelf(), c.highlighted);
        EXPECT_EQ(variants->variants[1].widget->get_DisplayMode(), c.mode);
    }
    // A key that matches no variant hides them all.
    variants->variants.erase(variants->variants.begin() + 1);
    // Passing true turns the highlight on, which lets the last step, passing false, tell an
    // untouched object from one that was switched off.
    variants->Show(plain, true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
    // Without variants nothing changes, not even the highlight.
    variants->variants.clear();
    variants->Show(plain, false);
    EXPECT_TRUE(variants->highlightObject->get_activeSelf());
}

class LocationOfferPanelTest : public MissionRewardCardTest {
protected:
    void SetUp() override {
        MissionRewardCardTest::SetUp();
        // These are the four text keys of the store link row. Each gets a distinct text, so a
        // mix-up between title, subtitle, detail and description shows.
        for (const char* key : {"offer_title", "offer_sub", "offer_detail", "offer_about"})
            game::UiHelpers::SetText(key, std::string("text of ") + key);
        offerPanel = engine::GameObject::Create("Offer")->AddComponent<game::LocationOfferPanel>();
        offerPanel->titleText = Text("Title");
        offerPanel->subtitleText = Text("Subtitle");
        offerPanel->detailText = Text("Detail");
        offerPanel->showcase = Showcase("Showcase");
        offerPanel->showcase->descriptionText = Text("About");
        engine::GameObject* button = engine::GameObject::Create("Open");
        // The button hangs under the showcase so that deactivating the showcase also hides the
        // button without changing the button's own flag.
        button->get_transform()->SetParent(offerPanel->showcase->get_transform(), false);
        offerPanel->showcase->openButton = button->get_transform();
        offerPanel->openButtonShownObject = engine::GameObject::Create("Shown");
        offerPanel->openButtonHiddenObject = engine::GameObject::Create("Hidden");
    }
    static game::VromiText* Text(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<game::VromiText>();
    }
    // Wraps a mission the way the panel expects it: a std::any holding a shared_ptr to a list
    // entry, not the bare mission pointer.
    static std::any Entry(game::MissionDefinition* mission) {
        auto entry = std::make_shared<game::MissionListEntry>();
        entry->mission = mission;
        return std::any(entry);
    }

    game::LocationOfferPanel* offerPanel = nullptr;
};

TEST_F(LocationOfferPanelTest, AMissionEntryShowsItsLocationsOfferTextsAndStoreItem) {
    offerPanel->set_Data(Entry(prize));
    ASSERT_NE(offerPanel->get_Offer(), nullptr);
    EXPECT_EQ(offerPanel->titleText->get_Text(), "text of offer_title");
    EXPECT_EQ(offerPanel->subtitleText->get_Text(), "text of offer_sub");
    EXPECT_EQ(offerPanel->detailText->get_Text(), "text of offer_detail");
    EXPECT_EQ(offerPanel->showcase->descriptionText->get_Text(), "text of offer_about");
    // Unlike the reward card, the offer panel shows just the linked store item, without a currency
    // grant beside it.
    ASSERT_EQ(offerPanel->showcase->get_Entries().size(), 1u);
    EXPECT_EQ(offerPanel->showcase->get_Entries()[0]->get_Id(), "prize");
}

TEST_F(LocationOfferPanelTest, DataOfAnotherKindOrAMissionWithoutAnOfferChangesNothing) {
    offerPanel->set_Data(Entry(prize));
    const auto kept = offerPanel->get_Data();
    // A marker that no offer text equals, so any later write to the title is noticed.
    offerPanel->titleText->set_Text("unchanged");
    // Four ways to be wrong: no value, an unrelated type, a mission without its list entry, and
    // the right type holding a null pointer. In each case the earlier data stays.
    for (const std::any& other : {std::any(), std::any(42), std::any(prize), std::any(std::shared_ptr<game::MissionListEntry>())}) {
        offerPanel->set_Data(other);
        EXPECT_EQ(offerPanel->get_Data(), kept);
        EXPECT_EQ(offerPanel->titleText->get_Text(), "unchanged");
    }
    // A mission elsewhere is taken, but its location has no offer to show.
    offerPanel->set_Data(Entry(plain));
    // The data and the offer part ways here: the new entry replaces the old one and the offer
    // becomes null, yet the title keeps its last text instead of being cleared.
    EXPECT_NE(offerPanel->get_Data(), kept);
    EXPECT_EQ(offerPanel->get_Offer(), nullptr);
    EXPECT_EQ(offerPanel->titleText->get_Text(), "unchanged");
}

TEST_F(LocationOfferPanelTest, TheMirrorObjectsFollowTheShowcasesOpenButtonEachFrame) {
    engine::GameObject* button = offerPanel->showcase->openButton->get_gameObject();
    // Going on, off and on again covers both directions of the change.
    for (bool shown : {true, false, true}) {
        SCOPED_TRACE(shown);
        button->SetActive(shown);
        offerPanel->Update();
        EXPECT_EQ(offerPanel->openButtonShownObject->get_activeSelf(), shown);
        EXPECT_EQ(offerPanel->openButtonHiddenObject->get_activeSelf(), !shown);
    }
    // Hidden with its parent, the button counts as not shown.
    offerPanel->showcase->get_gameObject()->SetActive(false);
    // The button's own flag is on while its parent is off, so this passes only if Update looks at
    // the whole parent chain rather than at the button alone.
    button->SetActive(true);
    offerPanel->Update();
    EXPECT_FALSE(offerPanel->openButtonShownObject->get_activeSelf());
    EXPECT_TRUE(offerPanel->openButtonHiddenObject->get_activeSelf());
}

}  // namespace

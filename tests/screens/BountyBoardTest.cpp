/*
 * Checks how a bounty's progress and claimed tiers turn into what a list row shows, and how the
 * bounty screen supplies its list. SetUp loads small tables, the helpers move the profile forward,
 * and a test then binds an entry to a row and reads the row's widgets. Claims go through the same
 * tier rules that the row uses, so the order matters: progress first, then the claim, then the
 * bind. The last test loads a row from a prefab written as text, to check that its fields reach
 * the right members.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "debug/TieredGoals.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/TierSetDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/BountyListItem.h"
#include "screens/BountyScreen.h"
#include "screens/ListPager.h"
#include "screens/RewardItemsView.h"
#include "screens/StoreDataFixture.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace {

using game::BountyEntry;
using game::BountyListItem;
using game::BountyListItemData;

// Three bounties of three tiers each (targets 10, 20 and 30); every tier's
// reward is a bundle of one coin pack, but the last tier of "elk" gives a
// bundle of three packs.
class BountyBoardTest : public StoreDataFixture {
protected:
    // Goal ids are the set's id followed by the tier, such as "deer0". Progress builds the same
    // ids, so the two must change together.
    void SetUp() override {
        StoreDataFixture::SetUp();
        std::vector<DataAssetRow> goals;
        std::vector<DataAssetRow> sets;
        // Runs on across the sets, so all nine goals have different numbers: deer has 1 to 3, boar
        // 4 to 6, elk 7 to 9.
        int number = 1;
        for (const std::string set : {"deer", "boar", "elk"}) {
            for (int tier = 0; tier < 3; ++tier) {
                const std::string reward = set == "elk" && tier == 2 ? "large" : "small";
                goals.push_back({{"id", set + std::to_string(tier)},
                                 {"number", std::to_string(number++)},
                                 {"target", std::to_string(10 * (tier + 1))},
                                 {"nameKey", set + "_name"},
                                 {"rewardStoreItemId", reward}});
            }
            sets.push_back({{"id", set}, {"tier0GoalId", set + "0"}, {"tier1GoalId", set + "1"}, {"tier2GoalId", set + "2"}});
        }
        // The large bundle lists three packs, one more than the reward views MakeRow creates; the
        // small one lists a single pack.
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}}}},
                    {"StoreItems",
                     "StoreItemDefinition",
                     {{{"id", "small"}, {"kind", "2"}, {"bundleItemIds", "coins_a"}},
                      {{"id", "large"}, {"kind", "2"}, {"bundleItemIds", "coins_a coins_b coins_c"}},
                      {{"id", "coins_a"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "5"}},
                      {{"id", "coins_b"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "6"}},
                      {{"id", "coins_c"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "7"}}}},
                    {"CountedGoals", "CountedGoalDefinition", goals},
                    {"TierSets", "TierSetDefinition", sets}});
    }
    // Looks the set up in the database as it is now, and returns null for an unknown id.
    static game::TierSetDefinition* Set(const char* id) {
        for (game::TierSetDefinition* set : game::GameDatabase::get_Instance().GetAllTierSets())
            if (set->get_Id() == id) return set;
        return nullptr;
    }
    // Progress on the tier's goal; claimed tiers are completed through the rules.
    void Progress(const char* set, int tier, int amount) { (void)profile.AddGoalProgress(set + std::to_string(tier), amount); }
    // Claims tiers 0 to lastTier in order. Each tier has its own goal, so each is first brought to
    // its own target of 10, 20 or 30 and then completed.
    void ClaimThrough(const char* set, int lastTier) {
        for (int tier = 0; tier <= lastTier; ++tier) {
            Progress(set, tier, 10 * (tier + 1));
            game::TieredGoals::CompleteTier(Set(set), tier, &profile);
        }
    }
    // A row with every marker and two reward views.
    BountyListItem* MakeRow() {
        // The widgets are separate objects, not children of the row; the row reaches them only
        // through its data.
        auto* row = engine::GameObject::Create("Row")->AddComponent<BountyListItem>();
        BountyListItemData& data = row->get_Data();
        const auto object = [](const char* name) { return engine::GameObject::Create(name); };
        data.nameText = object("Name")->AddComponent<game::VromiText>();
        data.progressText = object("ProgressText")->AddComponent<game::VromiText>();
        data.progressMeter = object("Meter")->AddComponent<game::VromiMeter>();
        data.unclaimedMarker = object("Unclaimed");
        data.claimButton = object("Claim")->AddComponent<game::VromiText>();
        for (auto& tier : data.tiers) {
            tier.done = object("Done");
            tier.claimable = object("Claimable");
            tier.claimed = object("Claimed");
        }
        data.finaleObject = object("Finale");
        data.allClaimedMarker = object("AllClaimed");
        data.particlesRoot = object("Particles");
        particles = object("Sparks")->AddComponent<engine::ParticleSystem>();
        // The row is given only particlesRoot, so the system has to sit beneath it to be reached.
        particles->get_transform()->SetParent(data.particlesRoot->get_transform());
        // The number of views limits the reward size a row can show: two views, so a bundle of
        // three has none that fits.
        for (int i = 0; i < 2; ++i) data.rewardViews.emplace_back(object("RewardView")->AddComponent<game::RewardItemsView>());
        return row;
    }
    // The done markers by tier, read from each marker's own switch and not from its parents.
    static std::vector<bool> Done(const BountyListItemData& data) {
        std::vector<bool> on;
        for (const auto& tier : data.tiers) on.push_back(tier.done->get_activeSelf());
        return on;
    }

    // Set by MakeRow and null until then; a second row replaces it.
    engine::ParticleSystem* particles = nullptr;
};

// With no tier left to claim, the entry stays on the last one, index 2, and the text keeps that
// tier's full progress.
TEST_F(BountyBoardTest, AllTiersClaimedShowTheLastTierClaimedWithTheFinale) {
    ClaimThrough("deer", 2);
    BountyListItem* row = MakeRow();
    row->SetItem(std::any(game::BountyScreen::MakeEntry(Set("deer"))));
    const BountyListItemData& data = row->get_Data();
    EXPECT_EQ(data.get_Entry()->Tier, 2);
    EXPECT_EQ(Done(data), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(data.finaleObject->get_activeSelf());
    EXPECT_FALSE(data.claimButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(data.allClaimedMarker->get_activeSelf());
    EXPECT_FALSE(data.unclaimedMarker->get_activeSelf());
    EXPECT_EQ(data.get_ShownRewardView(), nullptr) << "no reward once claimed";
    EXPECT_EQ(data.progressText->get_Text(), "30/30");
}

TEST_F(BountyBoardTest, ClaimingTheLastTierBindsItClaimed) {
    // Tiers 0 and 1 are claimed and tier 2 has reached its target of 30 but is unclaimed, so the
    // row offers the claim.
    ClaimThrough("deer", 1);
    Progress("deer", 2, 30);
    BountyListItem* row = MakeRow();
    row->SetItem(std::any(game::BountyScreen::MakeEntry(Set("deer"))));
    // A reference to the row's own data, so the checks after the claim see the new binding.
    const BountyListItemData& data = row->get_Data();
    ASSERT_EQ(data.get_Entry()->Tier, 2);
    EXPECT_TRUE(data.claimButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(data.tiers[2].claimable->get_activeSelf());

    // The row performs the claim and binds itself again, but returns false so that the action goes
    // on to the screen.
    EXPECT_FALSE(row->HandleAction(BountyListItem::ClaimBountyAction, nullptr, {})) << "the screen refreshes too";
    EXPECT_TRUE(game::TieredGoals::IsTierComplete(Set("deer"), 2, &profile));
    EXPECT_EQ(data.get_Entry()->Tier, 2) << "tier 3 is no tier: the current one is shown";
    // Marks an entry bound by the claim itself. The bind in the test above shows a claimed tier
    // without a claim on the row.
    EXPECT_TRUE(data.get_Entry()->JustClaimed);
    EXPECT_TRUE(data.tiers[2].claimed->get_activeSelf());
    EXPECT_TRUE(data.finaleObject->get_activeSelf());
    EXPECT_TRUE(data.particlesRoot->get_activeSelf());
    EXPECT_TRUE(particles->get_enableEmission());

    // A second claim of the same tier grants nothing more.
    EXPECT_FALSE(row->HandleAction(BountyListItem::ClaimBountyAction, nullptr, {}));
    EXPECT_TRUE(data.tiers[2].claimed->get_activeSelf());
}

// The shown amount stops at the target: 25 of 10 reads "10/10", and the meter stands at 1 instead
// of 2.5.
TEST_F(BountyBoardTest, ProgressAboveTheTargetShowsTheTargetAndAFullMeter) {
    Progress("boar", 0, 25);
    BountyListItem* row = MakeRow();
    row->SetItem(std::any(game::BountyScreen::MakeEntry(Set("boar"))));
    EXPECT_EQ(row->get_Data().progressText->get_Text(), "10/10");
    EXPECT_FLOAT_EQ(row->get_Data().progressMeter->get_Value(), 1.0f);

    // The same row is bound to another set, so text, meter and button must all be replaced. 4 of
    // 10 gives 0.4, and below the target there is no claim button.
    Progress("elk", 0, 4);
    row->SetItem(std::any(game::BountyScreen::MakeEntry(Set("elk"))));
    EXPECT_EQ(row->get_Data().progressText->get_Text(), "4/10");
    EXPECT_FLOAT_EQ(row->get_Data().progressMeter->get_Value(), 0.4f);
    EXPECT_FALSE(row->get_Data().claimButton->get_gameObject()->get_activeSelf());
}

// The two entries are separate objects with equal set and tier, so the row has to compare what
// they hold and not their addresses.
TEST_F(BountyBoardTest, TheSameEntryBoundAgainChangesNothing) {
    BountyListItem* row = MakeRow();
    row->SetItem(std::any(std::make_shared<BountyEntry>(Set("boar"), 0)));
    BountyListItemData& data = row->get_Data();
    ASSERT_FALSE(data.particlesRoot->get_activeSelf()) << "a bind switches the particles off";
    // A full bind would switch the root off and write the name again, so these two changes survive
    // only if the second bind is skipped.
    data.particlesRoot->SetActive(true);
    data.nameText->set_Text("kept");
    row->SetItem(std::any(std::make_shared<BountyEntry>(Set("boar"), 0)));
    EXPECT_TRUE(data.particlesRoot->get_activeSelf());
    EXPECT_EQ(data.nameText->get_Text(), "kept");
}

// Boar and elk are both claimable, at indexes 1 and 2, and the earlier one wins.
TEST_F(BountyBoardTest, TheListStartsAtTheFirstClaimableBounty) {
    Progress("boar", 0, 10);
    Progress("elk", 0, 10);
    engine::GameObject* object = engine::GameObject::Create("Board");
    auto* pager = object->AddComponent<game::ProviderListPager>();
    auto* screen = object->AddComponent<game::BountyScreen>();
    screen->listPager = pager;
    std::vector<std::any> items;
    screen->GetItems(std::nullopt, 0, 0, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(std::any_cast<std::shared_ptr<BountyEntry>>(items[0])->Record, Set("deer"));
    // Deer has no progress at all, and its entry carries tier -1, not 0.
    EXPECT_EQ(std::any_cast<std::shared_ptr<BountyEntry>>(items[0])->Tier, -1);
    EXPECT_EQ(pager->get_StartIndex(), 1);
    // The screen takes the claim action as handled, where the row lets it pass, and leaves actions
    // it does not know to others.
    EXPECT_TRUE(screen->HandleAction(game::BountyScreen::ClaimBountyAction, nullptr, {}));
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));

    // The database now has no sets. The vector still holds the three earlier entries, so finding
    // it empty shows that GetItems replaces its contents and does not append.
    game::GameDatabase::ResetInstance();
    screen->GetItems(std::nullopt, 0, 0, items);
    EXPECT_TRUE(items.empty());
    // The comparison covers everything sent in this test, so the first GetItems and the claim
    // action must have sent nothing.
    EXPECT_EQ(sent, std::vector<std::string>{game::BountyScreen::NoBountiesAction});
}

TEST_F(BountyBoardTest, ARewardLargerThanTheViewsShowsNoViewAndLogsOneError) {
    // With tiers 0 and 1 claimed, elk's current tier is the last, the one with the large reward.
    ClaimThrough("elk", 1);
    BountyListItem* row = MakeRow();
    // Opened after the row and the claims are set up, so only what the bind logs is counted.
    LogCapture log;
    row->SetItem(std::any(game::BountyScreen::MakeEntry(Set("elk"))));
    const BountyListItemData& data = row->get_Data();
    EXPECT_EQ(data.get_ShownRewardView(), nullptr);
    for (const auto& view : data.rewardViews) EXPECT_FALSE(view->get_gameObject()->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();

    // A bind that found no view must not leave the row stuck: the next entry, with a reward of one
    // item, shows its view again.
    row->SetItem(std::any(game::BountyScreen::MakeEntry(Set("boar"))));
    ASSERT_NE(data.get_ShownRewardView(), nullptr);
    EXPECT_EQ(data.get_ShownRewardView(), data.rewardViews[0].get()) << "one item: the first view";
    EXPECT_TRUE(data.rewardViews[0]->get_gameObject()->get_activeSelf());
}

}  // namespace

// The prefab sets only the name, the meter, the tier markers and one reward view. The other fields
// stay unset, so the bind at the end also has to work without them.
TEST_F(BountyBoardTest, ARowPrefabSetsItsWidgetsAndTheMarkersOfEachTier) {
    std::string children;
    std::string fields;
    // Ids 1 and 2 belong to the row and its component. Counting from 10, two widgets take 10 to 13
    // and nine markers 14 to 22, clear of the fixed 90 and 91 used below.
    int id = 10;
    // Adds a child with one component and a field that refers to it. The object takes id and the
    // component id + 1, and the field names the component.
    const auto add = [&](const std::string& field, const std::string& type) {
        children += std::string(children.empty() ? "" : ",") + R"({"id": )" + std::to_string(id) + R"(, "name": ")" +
                    field + R"(", "active": true, "components": [{"id": )" + std::to_string(id + 1) + R"(, "type": ")" +
                    type + R"("}]})";
        fields += std::string(fields.empty() ? "" : ",") + "\"" + field + R"(": {"ref": )" + std::to_string(id + 1) + "}";
        id += 2;
    };
    add("nameText", "VromiText");
    add("progressMeter", "VromiMeter");
    // A marker field refers to the object itself, so one id is enough. The text begins with a
    // comma, which is valid only because add has already written the first child and field.
    for (const char* tier : {"tier0", "tier1", "tier2"})
        for (const char* marker : {"Done", "Claimable", "Claimed"}) {
            children += R"(,{"id": )" + std::to_string(id) + R"(, "name": ")" + tier + marker + R"(", "active": true})";
            fields += ",\"" + std::string(tier) + marker + R"(": {"ref": )" + std::to_string(id) + "}";
            ++id;
        }
    children += R"(,{"id": 90, "name": "View", "active": true, "components": [{"id": 91, "type": "RewardItemsView"}]})";
    fields += R"(,"rewardViews": [{"ref": 91}])";
    assets.Write("Resources/UI/TestBountyRow.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Row", "active": true, "components": [{"id": 2, "type": "BountyListItem", "fields": {)" +
                     fields + R"(}}], "children": [)" + children + "]}]}");
    // Drops what was loaded before, so that Load reads the file just written.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestBountyRow");
    ASSERT_NE(prefab, nullptr);
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<BountyListItem>();
    BountyListItemData& data = row->get_Data();
    ASSERT_NE(data.nameText.get(), nullptr);
    ASSERT_NE(data.progressMeter.get(), nullptr);
    ASSERT_EQ(data.rewardViews.size(), 1u);
    // Each marker was named after its field, so a marker bound to the wrong tier or kind shows up
    // by its name.
    for (int tier = 0; tier < 3; ++tier) {
        const std::string name = "tier" + std::to_string(tier);
        EXPECT_EQ(data.tiers[tier].done->get_name(), name + "Done");
        EXPECT_EQ(data.tiers[tier].claimable->get_name(), name + "Claimable");
        EXPECT_EQ(data.tiers[tier].claimed->get_name(), name + "Claimed");
    }

    // Tier 0 done and claimed, tier 1 complete: the prefab's markers show it.
    ClaimThrough("deer", 0);
    Progress("deer", 1, 20);
    row->SetItem(std::any(game::BountyScreen::MakeEntry(Set("deer"))));
    // The goal's nameKey in brackets, since the tables loaded in SetUp hold no text for it.
    EXPECT_EQ(data.nameText->get_Text(), "[deer_name]");
    EXPECT_TRUE(data.tiers[0].done->get_activeSelf());
    // Reaching the target is not enough for the done marker: tier 1 stands at 20 of 20 but is
    // unclaimed, so it is claimable and not done.
    EXPECT_FALSE(data.tiers[1].done->get_activeSelf());
    EXPECT_TRUE(data.tiers[1].claimable->get_activeSelf());
    EXPECT_FALSE(data.tiers[2].claimable->get_activeSelf());
}

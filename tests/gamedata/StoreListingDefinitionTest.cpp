/*
 * Checks how a store listing splits its group keys, finds its banner, counts down a play-time
 * limit, resolves its store item and decides whether it is hidden. The simpler tests build
 * listings by hand; the others write small tables as temporary resources, load them through
 * GameDatabase and look the listings up by id. The profile, database, content loader and texts are
 * process-wide, so the fixtures set them up and clear them around a test. In the loading fixtures
 * the order matters: drop the old database, write the documents, forget earlier loads, then load
 * the tables.
 */
#include "gamedata/StoreListingDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "debug/ServiceSettings.h"
#include "engine/Engine.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/GameState.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace {

using game::GameDatabase;
using game::StoreListingDefinition;

// Builds a listing that no database knows, which is enough for the banner and timer tests. The
// limit is in minutes: 2.0 later reads back as 120 remaining seconds.
std::shared_ptr<StoreListingDefinition> Listing(const std::string& id, float timeLimit) {
    auto listing = engine::ScriptableObject::CreateInstance<StoreListingDefinition>();
    listing->set_Id(id);
    listing->set_TimeLimit(timeLimit);
    return listing;
}

// Comma and semicolon are equal separators, and empty pieces vanish wherever they stand. For
// example ";,a," cuts into "", "", "a" and "", which leaves only "a"; the order of the remaining
// keys is kept.
TEST(StoreListingDefinition, GroupKeysSplitAtEitherSeparatorDroppingEmptyParts) {
    const struct {
        const char* keys;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"weapons", {"weapons"}},
        {"weapons,deals;;bundles", {"weapons", "deals", "bundles"}},
        {";,a,", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        StoreListingDefinition listing;
        listing.set_GroupKeys(c.keys);
        EXPECT_EQ(listing.EnumerateGroupKeys(), c.expected);
    }
}

// In the bounds, -1 stands in four places and 0 in the second and fourth. Without a store item id
// the listing counts as a group, and both lookups answer null instead of failing.
TEST(StoreListingDefinition, NewListingHasOpenBoundsAndNoLimit) {
    StoreListingDefinition listing;
    EXPECT_EQ(listing.get_ProgressBounds(), (std::vector<std::int32_t>{-1, 0, -1, 0, -1, -1}));
    EXPECT_FALSE(listing.HasTimeLimit());
    EXPECT_TRUE(listing.IsGroup());
    EXPECT_EQ(listing.GetStoreItem(), nullptr);
    EXPECT_EQ(listing.GetSaleLink(), nullptr);
}

// The banner goes through two steps: the listing holds a text key, and the text found under that
// key is the content reference. With no key set there is no reference at all.
TEST(StoreListingDefinition, BannerReferenceFollowsTheBannerTextKey) {
    auto listing = Listing("rifles", 0.0f);
    EXPECT_EQ(listing->GetBannerReference(), nullptr);
    listing->set_BannerTextKey("store.banner.rifles");
    game::UiHelpers::SetText("store.banner.rifles", "Banners/rifle_week");
    const game::ContentReference* banner = listing->GetBannerReference();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->value, "Banners/rifle_week");
    // Changing the text after the first call shows that an earlier answer is not simply handed out
    // again: the next call must give the new path.
    game::UiHelpers::SetText("store.banner.rifles", "Banners/rifle_sale");
    EXPECT_EQ(listing->GetBannerReference()->value, "Banners/rifle_sale");
    // Texts outlive the listing, and a plain TEST has no TearDown, so they are cleared here to
    // keep them from later tests.
    game::UiHelpers::ClearTexts();
}

// Installs its own profile as the current one, since the timer reads play time and start stamps
// from there. The instance is a pointer to a member, so TearDown must take it out before the
// fixture is destroyed.
class StoreListingTimerTest : public ::testing::Test {
protected:
    void SetUp() override { game::PlayerProfile::SetInstance(&profile); }
    void TearDown() override { game::PlayerProfile::SetInstance(nullptr); }
    game::PlayerProfile profile;
};

// A limit of 0 means no limit, not one that is used up at once. StartTimer must leave no stamp in
// the profile, and 10000 seconds of play change nothing.
TEST_F(StoreListingTimerTest, ZeroLimitNeverStartsATimerNorExpires) {
    auto listing = Listing("deal_free", 0.0f);
    listing->StartTimer();
    profile.AddPlayTime(10000.0f);
    EXPECT_FALSE(profile.HasPlayTimeStampA("deal_free"));
    EXPECT_FALSE(listing->HasPlayTimeLimit());
    EXPECT_FALSE(listing->IsExpired());
}

TEST_F(StoreListingTimerTest, LimitRunsOnPlayTimeFromTheFirstStart) {
    auto listing = Listing("deal_two_minutes", 2.0f);
    // Starting at 100 seconds rather than 0 separates time since the start from total play time.
    // After the first step the total is 160, and 120 - (160 - 100) leaves 60; counting from zero
    // would already have expired.
    profile.AddPlayTime(100.0f);
    // A limit that is set but not started does not count as a play-time limit yet, while the
    // remaining time already shows the full 2 * 60 seconds.
    EXPECT_FALSE(listing->HasPlayTimeLimit());
    EXPECT_FLOAT_EQ(listing->GetRemainingSeconds(), 120.0f);
    listing->StartTimer();
    EXPECT_TRUE(listing->HasPlayTimeLimit());
    const struct {
        float addSeconds;
        float remaining;
        bool expired;
    } steps[] = {{60.0f, 60.0f, false}, {59.0f, 1.0f, false}, {1.0f, 0.0f, true}, {500.0f, 0.0f, true}};
    // The steps add up: 60 played leaves 60, 119 leaves 1, 120 leaves 0 and expires, and 620 still
    // leaves 0, so the result never goes negative. A StartTimer that wrote a new stamp would bring
    // the value back to 120 in each step.
    for (const auto& step : steps) {
        profile.AddPlayTime(step.addSeconds);
        listing->StartTimer();  // never restarts
        SCOPED_TRACE(profile.get_PlayTimeSeconds());
        EXPECT_FLOAT_EQ(listing->GetRemainingSeconds(), step.remaining);
        EXPECT_EQ(listing->IsExpired(), step.expired);
    }
}

// Loads one item and three listings through the real table loader, so that the tests cover the
// field names in the documents as well as the lookups.
class StoreListingDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::UiHelpers::ClearTexts();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"StoreItems", "StoreItems"}, {"StoreListings", "StoreListings"}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "store_gems"}, {"kind", "6"}}}));
        // The first record has no item and so is a group, the second fills many fields, and the
        // third names the item in the wrong letter case.
        assets.WriteResource(
            "GameData/StoreListings",
            DataAssetDocument("StoreListingDefinition",
                              {{{"id", "deals"}},
                               {{"id", "gems_listing"}, {"groupKeys", "deals;featured"}, {"storeItemId", "store_gems"},
                                {"saleRequired", "true"}, {"displayValue", "7"}, {"textKey1", "store.deal.one"},
                                {"minCounterA", "3"}, {"maxDaysSince", "30"}, {"timeLimit", "2.5"},
                                {"minPlayTime", "4"}, {"requiredMissionId", "m1"}, {"excludingKey", "x"}},
                               {{"id", "lost_listing"}, {"groupKeys", "deals"}, {"storeItemId", "STORE_GEMS"}}}));
        // Must stand between the last write and the load, so that the tables come from the
        // documents just written and not from something loaded earlier.
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    TempAssets assets;
};

TEST_F(StoreListingDatabaseTest, LoadedListingReadsEveryFieldAndFindsItsItemAndGroups) {
    StoreListingDefinition* listing = GameDatabase::get_Instance().GetStoreListing("gems_listing");
    ASSERT_NE(listing, nullptr);
    EXPECT_TRUE(listing->get_SaleRequired());
    EXPECT_EQ(listing->get_DisplayValue(), 7);
    // minCounterA lands in the first place and maxDaysSince in the last; the four bounds that the
    // record leaves out keep their defaults.
    EXPECT_EQ(listing->get_ProgressBounds(), (std::vector<std::int32_t>{3, 0, -1, 0, -1, 30}));
    EXPECT_FLOAT_EQ(listing->get_TimeLimit(), 2.5f);
    EXPECT_FLOAT_EQ(listing->get_MinPlayTime(), 4.0f);
    EXPECT_EQ(listing->get_RequiredMissionId(), "m1");
    EXPECT_EQ(listing->get_ExcludingKey(), "x");
    EXPECT_FALSE(listing->IsGroup());
    ASSERT_NE(listing->GetStoreItem(), nullptr);
    EXPECT_EQ(listing->GetStoreItem()->get_Id(), "store_gems");
    // The text is registered after the tables were loaded, so GetText1 has to look up its key when
    // it is called.
    game::UiHelpers::SetText("store.deal.one", "One deal");
    EXPECT_EQ(listing->GetText1(), "One deal");
    // No listing has the id "featured": a group key in a member is enough to form the group. The
    // other key, "deals", is shared with lost_listing and would not give 1.
    EXPECT_EQ(GameDatabase::get_Instance().GetStoreListingGroup("featured")->size(), 1u);
}

// The listing itself loads and is found; only its item lookup fails, because "STORE_GEMS" differs
// from "store_gems" in case.
TEST_F(StoreListingDatabaseTest, StoreItemLookupIsCaseSensitive) {
    StoreListingDefinition* listing = GameDatabase::get_Instance().GetStoreListing("lost_listing");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->GetStoreItem(), nullptr);
}

// Visibility over a small store: two items, item listings and groups.
class StoreListingVisibilityTest : public ::testing::Test {
protected:
    // Unlike the fixture above, this one also installs a profile, because visibility depends on
    // play time, ids and the progress flag.
    void SetUp() override {
        game::PlayerProfile::SetInstance(&profile);
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"StoreItems", "StoreItems"}, {"StoreListings", "StoreListings"}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "store_gems"}, {"kind", "6"}},
                                                                       {{"id", "store_bullets"}, {"kind", "6"}},
                                                                       {{"id", "store_rifle"}, {"kind", "1"}}}));
        // Item listings, their groups and the special cases sit in one table. Group membership
        // comes from groupKeys: "gems" belongs to "deals", "no_item" to "lost" and "veteran" to
        // "patient", so a group's result can be traced to a single member.
        assets.WriteResource(
            "GameData/StoreListings",
            DataAssetDocument("StoreListingDefinition",
                              {{{"id", "gems"}, {"groupKeys", "deals"}, {"storeItemId", "store_gems"}},
                               {{"id", "no_item"}, {"groupKeys", "lost"}, {"storeItemId", "store_nothing"}},
                               {{"id", "needs_sale"}, {"storeItemId", "store_bullets"}, {"saleRequired", "true"}},
                               {{"id", "veteran"}, {"groupKeys", "patient"}, {"storeItemId", "store_bullets"},
                                {"minPlayTime", "4"}},
                               {{"id", "deals"}},
                               {{"id", "lost"}},
                               {{"id", "patient"}},
                               {{"id", "empty_group"}},
                               {{"id", "loop"}, {"groupKeys", "loop"}},
                               {{"id", "online_only"}, {"storeItemId", "store_gems"}, {"remoteSwitchRequired", "true"}},
                               {{"id", "rifle"}, {"storeItemId", "store_rifle"}},
                               {{"id", "rifle_on_sale"}, {"storeItemId", "store_rifle"}, {"saleRequired", "true"}}}));
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }
    // The game state is reset too, since the weapon test changes its list of weapons in play and
    // that object is shared.
    void TearDown() override {
        game::GameState::get_Instance().Reset();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::PlayerProfile::SetInstance(nullptr);
    }
    // Uses EXPECT because a fatal assertion cannot return from a function with a result. The id is
    // printed on failure, since an unknown one would otherwise look like a wrong visibility.
    bool Hidden(const char* id) {
        StoreListingDefinition* listing = GameDatabase::get_Instance().GetStoreListing(id);
        EXPECT_NE(listing, nullptr) << id;
        return StoreListingDefinition::IsHidden(listing);
    }
    TempAssets assets;
    game::PlayerProfile profile;
};

TEST_F(StoreListingVisibilityTest, ListingsAndGroupsHideByTheirItemsConditionsAndMembers) {
    const struct {
        const char* id;
        bool hidden;
    } cases[] = {
        {"gems", false},        // an unowned item, no conditions
        {"no_item", true},      // its store item does not exist
        {"needs_sale", true},   // no sale runs for its item
        {"veteran", true},      // four minutes of play needed
        {"deals", false},       // one visible member
        {"lost", true},         // every member hidden
        {"patient", true},
        {"empty_group", true},  // no members at all
        {"loop", true},         // its only member is itself
    };
    // All rows are checked before any play time is added. The "loop" row also shows that a group
    // listed in itself gets an answer instead of recursing without end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Hidden(c.id), c.hidden);
    }

    // Play time is added in seconds while minPlayTime is in minutes, so this is exactly the 4
    // required: the bound is inclusive. "patient" appears as well, because its one member now
    // shows.
    profile.AddPlayTime(4.0f * 60.0f);
    EXPECT_FALSE(Hidden("veteran"));
    EXPECT_FALSE(Hidden("patient"));
}

TEST_F(StoreListingVisibilityTest, AListingNeedingTheRemoteSwitchHidesOnlyWhileTheSettingsRecordSaysOff) {
    EXPECT_FALSE(Hidden("online_only")) << "no settings record yet";
    {
        // The settings record lives inside this engine, so the braces set its lifetime; once the
        // engine is gone, the record must no longer exist.
        engine::Engine world;
        ASSERT_NE(game::ServiceSettingsFile::EnsureInstance(), nullptr);
        EXPECT_FALSE(Hidden("online_only"));
        game::DebugOptionBool& off = game::ServiceSettingsFile::get_DisableOnlineOption();
        // Being off is what hides the listing: with no record, or with the option false, it stays
        // visible.
        off.SetValue(true, false);
        EXPECT_TRUE(Hidden("online_only"));
        EXPECT_FALSE(Hidden("gems")) << "a listing that does not need the switch";
        off.SetValue(false, false);
        EXPECT_FALSE(Hidden("online_only"));
    }
    EXPECT_FALSE(game::ServiceSettingsFile::get_Exists());
}

TEST_F(StoreListingVisibilityTest, InTheProfilesSpecialStateAWeaponListingFollowsTheGameStatesAnswer) {
    // Outside the special state a weapon listing follows the other rules only.
    EXPECT_FALSE(Hidden("rifle"));
    EXPECT_TRUE(Hidden("rifle_on_sale")) << "no sale runs";

    // The progress flag is what puts the profile into the special state; the weapon list only
    // matters from here on.
    profile.SetProgressFlag(true);
    const struct {
        const char* name;
        bool inPlay;
        bool rifleHidden;
        bool saleListingHidden;
    } cases[] = {
        // Out of play: the plain listing hides at once; the sale listing goes on to need its sale.
        {"weapon out of play", false, true, true},
        // In play: the plain listing goes on to the other rules; the sale listing shows without a sale.
        {"weapon in play", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row replaces the whole list, so nothing carries over from the row before. The id
        // listed is that of the store item, which both rifle listings share.
        game::GameState::get_Instance().SetWeaponsInPlay(c.inPlay ? std::vector<std::string>{"store_rifle"}
                                                                  : std::vector<std::string>{});
        EXPECT_EQ(Hidden("rifle"), c.rifleHidden);
        EXPECT_EQ(Hidden("rifle_on_sale"), c.saleListingHidden);
        EXPECT_FALSE(Hidden("gems")) << "a listing of another kind of item";
    }
}

// "gems" is visible in the other tests, so the missing profile alone hides it here. A null listing
// is also accepted and counts as hidden.
TEST_F(StoreListingVisibilityTest, WithoutAProfileEveryListingIsHidden) {
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_TRUE(Hidden("gems"));
    EXPECT_TRUE(StoreListingDefinition::IsHidden(nullptr));
}

}  // namespace

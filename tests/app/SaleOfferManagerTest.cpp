/*
 * Checks how sale offers are chosen, opened, started and finished, how running sales are listed
 * and ticked, and how the debug page presents the offers. Tests about offers build rows with
 * OfferRow, rebuild the database through LoadOffers, start sales with Run where needed and compare
 * keys through KeysOf. The tracking and ticking tests hand the manager sales from RunningSale
 * instead. The manager, popup stack, language, clock and settings are reached through shared
 * instances or static calls, so the fixture and several tests reset what they changed. Actions
 * sent during a test collect in the fixture's list.
 */
#include "app/SaleOfferManager.h"
#include "app/SaleOfferDebugPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "services/ObjectPool.h"
#include "common/DebugPageFixture.h"
#include "common/SaleFixture.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "debug/DebugOptionGroup.h"
#include "debug/GameSettings.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "missions/MissionProgress.h"
#include "screens/PopupStack.h"
#include "services/TextLocale.h"
#include "services/TrustedClock.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::SaleOfferDefinition;
using game::SaleOfferManager;
using game::StoreSaleDefinition;
using SalePtr = std::shared_ptr<StoreSaleDefinition>;

// The sale fixture's database with sale offers and store listings.
class SaleOfferManagerTest : public SaleFixture {
protected:
    void SetUp() override {
        SaleFixture::SetUp();
        manager = SaleOfferManager::get_Instance();
        ASSERT_NE(manager, nullptr);
        // The handler records the action's name and reports it as handled. It captures the
        // fixture, so it must not outlive the test.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*, const std::any&) {
            actions.push_back(action);
            return true;
        });
    }
    void TearDown() override {
        // The global handler goes first, as it points into this fixture. Tracking is then switched
        // off, so no listed sale or handler of this test is carried into the next one.
        game::VromiActionDispatch::set_GlobalHandler({});
        manager->SetSaleTracking(false, nullptr, nullptr);
        SaleFixture::TearDown();
    }

    // Reloads the database with these offers; the starter bundle is listed.
    // `extraTables` names further tables, each written already under GameData/<name>.
    void LoadOffers(const std::vector<DataAssetRow>& offers, bool listed = true,
                    const std::vector<std::string>& extraTables = {}) {
        std::vector<std::pair<std::string, std::string>> index = {{"Items", "Items"},
                                                                  {"StoreItems", "StoreItems"},
                                                                  {"Missions", "Missions"},
                                                                  {"SaleLinks", "SaleLinks"},
                                                                  {"SaleOffers", "SaleOffers"},
                                                                  {"StoreListings", "StoreListings"}};
        // An extra table is only added to the index here; its document must already have been
        // written, or the load below has nothing to read for it.
        for (const std::string& table : extraTables) index.emplace_back(table, table);
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(index));
        assets->WriteResource("GameData/SaleOffers", DataAssetDocument("SaleOfferDefinition", offers));
        std::vector<DataAssetRow> listings = {{{"id", "listing_gold"}, {"storeItemId", "store_gold_pack"}}};
        if (listed) listings.push_back({{"id", "listing_starter"}, {"storeItemId", "store_starter_bundle"}});
        assets->WriteResource("GameData/StoreListings", DataAssetDocument("StoreListingDefinition", listings));
        // The order matters: the documents are written first, then the old database and the loaded
        // assets are dropped, and only then are the tables loaded. Otherwise the load could still
        // see the rows of an earlier call. Offers fetched before a reload should be fetched again.
        game::GameDatabase::ResetInstance();
        assets->ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    [[nodiscard]] static SaleOfferDefinition* Offer(const std::string& key) {
        // Keys are compared exactly, and an unknown key gives null.
        for (SaleOfferDefinition* offer : game::GameDatabase::get_Instance().GetAllSaleOffers())
            if (offer->get_Key() == key) return offer;
        return nullptr;
    }
    // Activates the offer and lets its sale start.
    StoreSaleDefinition* Run(const std::string& key) {
        // The key must name a loaded offer, because the pointer is used unchecked. Activation
        // alone is not relied on to start the sale; the update with the fixture's present time
        // does that.
        SaleOfferDefinition* offer = Offer(key);
        offer->Activate();
        offer->get_Sale()->Update(Now());
        return offer->get_Sale();
    }
    [[nodiscard]] static std::vector<std::string> KeysOf(const std::vector<SaleOfferDefinition*>& offers) {
        std::vector<std::string> keys;
        // The order of the offers is kept, so a comparison of keys also checks the order in which
        // the manager returned them.
        for (const SaleOfferDefinition* offer : offers) keys.push_back(offer->get_Key());
        return keys;
    }

    SaleOfferManager* manager = nullptr;
    std::vector<std::string> actions;
};

DataAssetRow OfferRow(const std::string& key, DataAssetRow extra = {}) {
    DataAssetRow row = {{"key", key}, {"storeItemId", "store_starter_bundle"}};
    // The extra cells follow the two standard ones, so a row without extras is an offer for the
    // starter bundle with no further conditions.
    row.insert(row.end(), extra.begin(), extra.end());
    return row;
}

// A sale of the gold pack that runs now with the remaining count.
SalePtr RunningSale(const std::string& key, int remaining, const game::DateTime& now) {
    // The caller owns the returned sale. The manager is handed plain pointers to it, so the shared
    // pointer has to stay alive as long as the manager may still hold the sale.
    auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
    sale->set_Key(key);
    sale->set_StoreItemId("store_gold_pack");
    sale->set_DurationMinutes(30.0f);
    sale->set_Remaining(remaining);
    // Key, item, duration and remaining count are set before the sale is prepared and opened, and
    // the update with the given time comes last, so the sale is complete when it is first
    // evaluated.
    sale->Prepare();
    sale->Open();
    (void)sale->UpdateRemaining(now);
    return sale;
}

TEST_F(SaleOfferManagerTest, WithoutOffersThereIsNoCurrentOfferAndOpeningOnlySendsTheOfferAction) {
    LoadOffers({});
    // With no offer there is nothing to ask about, so opening still succeeds and sends the show
    // action straight away. This is the counterpart to the tests where a popup has to be answered
    // first.
    EXPECT_EQ(SaleOfferManager::FindCurrentOffer(), nullptr);
    EXPECT_TRUE(manager->OpenCurrentOffer(nullptr));
    EXPECT_EQ(actions, (std::vector<std::string>{SaleOfferManager::kShowSaleOfferAction}));
}

// A current offer whose item can still be bought asks first, in a text of the
// shipped string tables of each language.
TEST_F(SaleOfferManagerTest, OpeningARunningOfferAsksInAShippedText) {
    LoadOffers({OfferRow("live")});
    Run("live");
    ASSERT_TRUE(assets->CopyShippedTexts());
    game::ContentStore::InitializeWith({});
    game::PopupStack& popups = game::PopupStack::get_Instance();
    std::vector<std::string> messages;
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        game::ContentStringTables::set_Language(language);
        // Texts cached for the first language must be dropped, or the second pass could get the
        // same message again and the comparison at the end would fail.
        game::TextLocale::ClearCache();
        // The popup stack is shared, so the test measures growth by one instead of expecting a
        // fixed size.
        const std::size_t before = popups.get_Popups().size();
        EXPECT_TRUE(manager->OpenCurrentOffer(nullptr));
        ASSERT_EQ(popups.get_Popups().size(), before + 1);
        // The message is copied before the popup is popped, since the entry is not to be read
        // afterwards.
        messages.push_back(popups.get_Top()->message);
        EXPECT_FALSE(messages.back().empty());
        EXPECT_TRUE(actions.empty()) << "the offer waits for the answer";
        popups.Pop(game::PopupResult::Cancelled);
    }
    EXPECT_NE(messages[0], messages[1]) << "each language has its own";
    // Language, text cache and content store are global, so they are reset here to keep the last
    // language out of later tests.
    game::ContentStringTables::Reset();
    game::TextLocale::ClearCache();
    game::ContentStore::Shutdown();
}

// The answer to the offer's question: a confirmation (result 0) starts the
// offer and shows the sale-offer screen; any other result opens the store item
// instead and leaves the offer running.
TEST_F(SaleOfferManagerTest, AConfirmedQuestionStartsTheOfferAndADeclinedOneOpensTheItem) {
    struct Case {
        game::PopupResult result;
        bool started;
    };
    // Both answers run through the same steps and differ only in the result handed to Pop.
    // Everything is rebuilt in each pass, because a confirmed offer ends its sale and would leave
    // nothing to decline.
    for (const Case c : {Case{game::PopupResult::Confirmed, true}, Case{game::PopupResult::Cancelled, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // The shipped popup, whose view hands the answer to the callback.
        const std::string prefab = std::string("Resources/") + game::PopupStack::PrefabResource + ".prefab.json";
        std::ifstream shipped(ShippedAssetsDir() + "/" + prefab, std::ios::binary);
        ASSERT_TRUE(shipped.is_open());
        assets->Write(prefab, std::string(std::istreambuf_iterator<char>(shipped), {}));
        // The prefab has just been written, so loaded assets are forgotten and the popup stack is
        // dropped; the next use of the stack then starts from the copied file.
        TempAssets::ForgetLoaded();
        game::PopupStack::ClearInstance();
        LoadOffers({OfferRow("live")});
        StoreSaleDefinition* sale = Run("live");
        ASSERT_TRUE(sale->IsRunningNow());
        // The list is emptied so that only actions sent by the opening and the answer are judged.
        actions.clear();
        EXPECT_TRUE(manager->OpenCurrentOffer(nullptr));
        ASSERT_TRUE(actions.empty()) << "the offer waits for the answer";
        const game::PopupEntry* asked = game::PopupStack::get_Instance().get_Top();
        ASSERT_NE(asked, nullptr);
        // Without a callback the answer below would go nowhere, and the declined case would pass
        // without having tested anything.
        ASSERT_TRUE(asked->callback) << "the shipped popup takes the answer";
        // Popping with a result is what delivers the answer. The actions are examined only after
        // this, as none may be sent while the question is open.
        game::PopupStack::get_Instance().Pop(c.result);
        game::PopupStack::ClearInstance();
        const bool shown =
            std::find(actions.begin(), actions.end(), SaleOfferManager::kShowSaleOfferAction) != actions.end();
        EXPECT_EQ(shown, c.started);
        EXPECT_EQ(sale->IsRunningNow(), !c.started) << "only the started offer ends its sale";
    }
}

TEST_F(SaleOfferManagerTest, TheCurrentOfferIsTheFirstRunningOneThatIsNotFinished) {
    // The rows cover the ways to be passed over: idle never runs, done runs but is marked
    // finished, and later runs but stands behind live. That leaves live as the first match.
    LoadOffers({OfferRow("idle"), OfferRow("done"), OfferRow("live"), OfferRow("later")});
    EXPECT_EQ(SaleOfferManager::FindCurrentOffer(), nullptr) << "no sale runs yet";
    Run("done");
    Run("live");
    Run("later");
    SaleOfferDefinition::MarkFinished("done");
    EXPECT_EQ(SaleOfferManager::FindCurrentOffer(), Offer("live"));

    // Starting the current offer ends its sale; the next tick finishes it.
    manager->StartCurrentOffer();
    // Finishing takes two steps. Starting ends the sale, but the finished mark appears only with
    // Refresh, after which the search moves on to later.
    EXPECT_FALSE(Offer("live")->get_IsFinished());
    manager->Refresh();
    EXPECT_TRUE(Offer("live")->get_IsFinished());
    EXPECT_EQ(SaleOfferManager::FindCurrentOffer(), Offer("later"));
}

TEST_F(SaleOfferManagerTest, AvailableOffersPassEveryTestInDatabaseOrder) {
    profile.get_OwnedWeapons().AddWeapon("rifle_owned");
    profile.AddActivatedSaleOffer("seen_before");
    // Three rows survive. The others drop out one by one: finished is marked below, seen has a
    // seenKey the profile already holds, owned_weapon lists a weapon the player has, no_item names
    // an unknown store item, and big_spender sets a range this profile does not meet. One owned
    // weapon in a list is enough to exclude an offer, even beside a new one.
    LoadOffers({OfferRow("plain"),
                OfferRow("finished"),
                OfferRow("seen", {{"seenKey", "seen_before"}}),
                OfferRow("unseen", {{"seenKey", "seen_never"}}),
                OfferRow("owned_weapon", {{"weaponIdList", "rifle_new,rifle_owned"}}),
                OfferRow("new_weapon", {{"weaponIdList", "rifle_new"}}),
                {{"key", "no_item"}, {"storeItemId", "store_missing"}},
                OfferRow("big_spender", {{"eligibleRange1", "100"}})});
    SaleOfferDefinition::MarkFinished("finished");
    // A null filter adds no condition. The second call shows that a filter narrows the result
    // further and does not replace the built-in tests.
    EXPECT_EQ(KeysOf(manager->GetAvailableOffers(nullptr)),
              (std::vector<std::string>{"plain", "unseen", "new_weapon"}));
    EXPECT_EQ(KeysOf(manager->GetAvailableOffers([](const SaleOfferDefinition& offer) {
                  return offer.get_Key() != "plain";
              })),
              (std::vector<std::string>{"unseen", "new_weapon"}));

    profile.set_SalesRestricted(true);
    EXPECT_TRUE(manager->GetAvailableOffers(nullptr).empty()) << "the profile blocks sales";
}

TEST_F(SaleOfferManagerTest, AnOfferWhoseItemIsNotListedIsNeverAvailable) {
    // Only the gold pack is listed here, so the starter bundle exists as a store item but has no
    // listing.
    LoadOffers({OfferRow("plain")}, false);
    EXPECT_TRUE(manager->GetAvailableOffers(nullptr).empty());
}

TEST_F(SaleOfferManagerTest, MissionOffersFollowTheRecordsCountersAndIgnoreTheMissionsCase) {
    LoadOffers({OfferRow("first", {{"missionId", "MISSION_2"}, {"missionFirstMin", "3"}, {"missionTotalMin", "10"},
                                   {"missionSecondMin", "9"}}),
                OfferRow("second", {{"missionId", "mission_2"}, {"missionFirstMin", "9"}, {"missionTotalMin", "10"},
                                    {"missionSecondMin", "2"}}),
                OfferRow("total", {{"missionId", "mission_2"}, {"missionFirstMin", "9"}, {"missionTotalMin", "5"},
                                   {"missionSecondMin", "9"}}),
                OfferRow("other", {{"missionId", "mission_3"}, {"missionFirstMin", "1"}, {"missionSecondMin", "1"}})});
    // A mission without a record gives null, not an empty list, so callers have to check the
    // pointer before using the offers.
    EXPECT_EQ(manager->GetOffersForMission("mission_2", true), nullptr) << "no record of the mission";

    game::MissionProgress::ProfileDatedEntry* record = profile.GetOrAddDatedEntry("mission_2");
    // With counters 3 and 2 the sum is 5. The strict pass compares the first counter: 3 reaches
    // the minimum of the offer named first. The other pass compares the second counter: 2 reaches
    // the minimum of second. The offer named total passes both times, because 5 reaches its total
    // minimum, while the sum stays below the 10 of the other two.
    record->set_FirstCount(3);
    record->set_SecondCount(2);
    struct Case {
        bool strict;
        std::vector<std::string> keys;
    };
    for (const Case& c : {Case{true, {"first", "total"}}, Case{false, {"second", "total"}}}) {
        SCOPED_TRACE(c.strict);
        const auto offers = manager->GetOffersForMission("mission_2", c.strict);
        ASSERT_NE(offers, nullptr);
        EXPECT_EQ(KeysOf(*offers), c.keys);
    }
}

TEST_F(SaleOfferManagerTest, TheOfferNumberMatchAcceptsOnlyOffersMeantForThatPosition) {
    LoadOffers({OfferRow("none"), OfferRow("zero", {{"locationIndex", "0"}}),
                OfferRow("negative", {{"locationIndex", "-1"}}), OfferRow("first", {{"locationIndex", "1"}}),
                OfferRow("second", {{"locationIndex", "2"}})});
    struct Case {
        std::int32_t n;
        std::vector<std::string> keys;
    };
    // Positions count from 1. Asking for 0 or -1 finds nothing although rows with exactly those
    // values exist, so these values never act as a match, and a row without a locationIndex does
    // not match either.
    for (const Case& c : {Case{2, {"second"}}, Case{1, {"first"}}, Case{0, {}}, Case{-1, {}}, Case{3, {}}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(KeysOf(manager->GetAvailableOffers(SaleOfferManager::MatchesOfferNumber(c.n))), c.keys);
    }
}

TEST_F(SaleOfferManagerTest, TheProgressMatchHoldsOnlyWhileThePlayersWeaponsStayBelowTheCap) {
    LoadOffers({OfferRow("uncapped", {{"missionId", "m"}, {"missionTotalMin", "1"}}),
                OfferRow("cap_two", {{"missionId", "m"}, {"missionTotalMin", "1"}, {"missionWeaponCap", "2"}}),
                OfferRow("cap_three", {{"missionId", "m"}, {"missionTotalMin", "1"}, {"missionWeaponCap", "3"}})});
    struct Case {
        std::int32_t weapons;
        std::vector<std::string> keys;
    };
    // The weapon count must be strictly below the cap: with 2 weapons cap_two drops out while
    // cap_three stays, and with 3 only the uncapped row is left. A row without a cap matches at
    // any of the counts tried, up to 9.
    for (const Case& c : {Case{0, {"uncapped", "cap_two", "cap_three"}}, Case{1, {"uncapped", "cap_two", "cap_three"}},
                          Case{2, {"uncapped", "cap_three"}}, Case{3, {"uncapped"}}, Case{9, {"uncapped"}}}) {
        SCOPED_TRACE(c.weapons);
        // The mission is passed as M while the rows say m, so the match has to ignore case.
        // Progress 1 and 0 gives a sum of 1, which just reaches the total minimum.
        EXPECT_EQ(KeysOf(manager->GetAvailableOffers(SaleOfferManager::MatchesLocationProgress("M", 1, 0, true, c.weapons))),
                  c.keys);
    }
    EXPECT_TRUE(manager->GetAvailableOffers(SaleOfferManager::MatchesLocationProgress("other", 5, 5, true, 0)).empty())
        << "another mission's offers never match";
    EXPECT_TRUE(manager->GetAvailableOffers(SaleOfferManager::MatchesLocationProgress("m", 0, 0, false, 0)).empty())
        << "no progress reaches no threshold";
}

// The flag picks the first counter, else the second; the sum of both always
// counts, and two large counters add up without wrapping round to a negative sum.
TEST_F(SaleOfferManagerTest, TheProgressMatchAlsoHoldsThroughTheSumOfBothCounters) {
    LoadOffers({OfferRow("sum", {{"missionId", "m"}, {"missionFirstMin", "3"}, {"missionSecondMin", "3"},
                                 {"missionTotalMin", "3"}}),
                OfferRow("far", {{"missionId", "m"}, {"missionFirstMin", "2147483647"},
                                 {"missionSecondMin", "2147483647"}, {"missionTotalMin", "2147483647"}})});
    struct Case {
        std::int32_t first;
        std::int32_t second;
        bool strict;
        std::vector<std::string> keys;
    };
    // In the first case the counter 2 misses the minimum of 3, but 2 + 1 = 3 reaches the total. In
    // the second, 1 and the sum 2 both fall short. In the third, the second counter is only 1, so
    // both offers pass through the sum alone: 2147483648, one more than a signed 32-bit number can
    // hold.
    for (const Case& c : {Case{2, 1, true, {"sum"}}, Case{1, 1, false, {}},
                          Case{2147483647, 1, false, {"sum", "far"}}}) {
        SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second));
        EXPECT_EQ(KeysOf(manager->GetAvailableOffers(
                      SaleOfferManager::MatchesLocationProgress("m", c.first, c.second, c.strict, 0))),
                  c.keys);
    }
}

TEST_F(SaleOfferManagerTest, WithTheOffersOptionOffThereIsNoCurrentOffer) {
    LoadOffers({OfferRow("live")});
    Run("live");
    EXPECT_TRUE(manager->get_OffersOption().get_BoolValue()) << "the option starts on";
    EXPECT_EQ(SaleOfferManager::FindCurrentOffer(), Offer("live"));
    manager->get_OffersOption().set_Value(false);
    EXPECT_EQ(SaleOfferManager::FindCurrentOffer(), nullptr);
    // With the option off there is no current offer to start, so the running sale must be left
    // alone. That is why the same offer is found again as soon as the option is back on.
    manager->StartCurrentOffer();
    manager->Refresh();
    EXPECT_FALSE(Offer("live")->get_IsFinished()) << "no offer was started";
    manager->get_OffersOption().set_Value(true);
    EXPECT_EQ(SaleOfferManager::FindCurrentOffer(), Offer("live"));
}

TEST_F(SaleOfferManagerTest, NoLocationGivesNoOffers) {
    LoadOffers({OfferRow("plain", {{"locationIndex", "1"}})});
    // Null is accepted as a location and answered with null, even though an offer with a position
    // is loaded.
    EXPECT_EQ(manager->GetOffersForLocation(nullptr), nullptr);
}

TEST_F(SaleOfferManagerTest, LocationOffersAreForPlacesBeyondTheReachOfThePlayersWeapons) {
    // Group 0 holds plains (1st), forest (2nd), a hidden camp (no position) and
    // tundra (3rd); the owned rifle reaches range 2.
    assets->WriteResource("GameData/Locations",
                          DataAssetDocument("LocationDefinition", {{{"id", "plains"}, {"group", "0"}},
                                                                   {{"id", "forest"}, {"group", "0"}},
                                                                   {{"id", "camp"}, {"group", "0"}, {"hidden", "true"}},
                                                                   {{"id", "tundra"}, {"group", "0"}},
                                                                   {{"id", "range"}, {"group", "1"}}}));
    assets->WriteResource("GameData/Weapons",
                          DataAssetDocument("WeaponDefinition", {{{"id", "rifle_owned"}, {"partKind", "1"},
                                                                  {"rangeMin", "1"}, {"rangeMaxValue", "2"}}}));
    profile.get_OwnedWeapons().AddWeapon("rifle_owned");
    // Two rows share position 3 with others between them, which shows that all matches are
    // returned and in database order.
    LoadOffers({OfferRow("for_third", {{"locationIndex", "3"}}), OfferRow("for_second", {{"locationIndex", "2"}}),
                OfferRow("for_none"), OfferRow("for_third_too", {{"locationIndex", "3"}})},
               true, {"Locations", "Weapons"});
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    struct Case {
        const char* location;
        bool none;
        std::vector<std::string> offers;
    };
    const Case cases[] = {
        {"range", true, {}},                                  // group 1
        {"plains", true, {}},                                 // the rifle reaches it
        {"forest", true, {}},                                 // position 2, range 2: still reached
        {"camp", true, {}},                                   // no position: needs 0
        {"tundra", false, {"for_third", "for_third_too"}},    // position 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const game::LocationDefinition* location = database.FindLocation(c.location);
        ASSERT_NE(location, nullptr);
        const auto offers = manager->GetOffersForLocation(location);
        // A null result and an empty list are different answers. The cases marked none require
        // null, and the keys are compared only when a list came back.
        ASSERT_EQ(offers == nullptr, c.none);
        if (offers != nullptr) {
            EXPECT_EQ(KeysOf(*offers), c.offers);
        }
    }
}

TEST_F(SaleOfferManagerTest, RunningSalesAreListedByRemainingCountAndLeaveOnlyWhenTheyStop) {
    const SalePtr few = RunningSale("few", 2, Now());
    const SalePtr many = RunningSale("many", 9, Now());
    const SalePtr none = RunningSale("none", 0, Now());
    ASSERT_TRUE(few->IsRunningNow());
    std::vector<std::string> changes;
    // The second argument receives the changes reported through OnSaleChanged; the third, left
    // null here, is the one that OnSaleUpdated calls.
    manager->SetSaleTracking(true,
                             std::make_shared<SaleOfferManager::SaleHandler>(
                                 [&](game::StoreItemDefinition*, StoreSaleDefinition* sale) { changes.push_back(sale->get_Key()); }),
                             nullptr);

    manager->OnSaleChanged(nullptr, none.get());
    EXPECT_TRUE(manager->get_ValidSales().empty()) << "a sale without a remaining count is ignored";
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(manager->get_LastChangeTime(), game::DateTime::MinValue());

    manager->OnSaleChanged(nullptr, few.get());
    manager->OnSaleChanged(nullptr, many.get());
    // The list runs from the highest remaining count to the lowest, so many with 9 stands before
    // few with 2 although it was reported later.
    EXPECT_EQ(manager->get_ValidSales(), (std::vector<StoreSaleDefinition*>{many.get(), few.get()}));
    EXPECT_NE(manager->get_LastChangeTime(), game::DateTime::MinValue());

    // A change of a running, listed sale keeps it listed.
    manager->OnSaleChanged(nullptr, few.get());
    EXPECT_EQ(manager->get_ValidSales(), (std::vector<StoreSaleDefinition*>{many.get(), few.get()}));

    // Without a remaining count a listed sale does not leave either.
    many->set_Remaining(0);
    many->Close();
    manager->OnSaleChanged(nullptr, many.get());
    EXPECT_EQ(manager->get_ValidSales(), (std::vector<StoreSaleDefinition*>{many.get(), few.get()}));

    // This sale still has a count of 2, so its change is processed, and because it no longer runs
    // it leaves the list.
    few->Close();
    manager->OnSaleChanged(nullptr, few.get());
    EXPECT_EQ(manager->get_ValidSales(), (std::vector<StoreSaleDefinition*>{many.get()}));
    // Four calls remain: the two additions, the repeated change of few and its closing. Neither
    // none nor the closed many shows up, as both were reported with a count of 0.
    EXPECT_EQ(changes, (std::vector<std::string>{"few", "many", "few", "few"}));

    manager->SetSaleTracking(false, nullptr, nullptr);
    EXPECT_TRUE(manager->get_ValidSales().empty());
}

TEST_F(SaleOfferManagerTest, TrackingTwiceAddsTheHandlersOnce) {
    int calls = 0;
    // The same shared pointer is passed to all the calls that add or remove it, so the manager can
    // recognise the handler as one it already has.
    const auto handler = std::make_shared<SaleOfferManager::SaleHandler>(
        [&](game::StoreItemDefinition*, StoreSaleDefinition*) { ++calls; });
    manager->SetSaleTracking(true, nullptr, handler);
    manager->SetSaleTracking(true, nullptr, handler);
    EXPECT_TRUE(SaleOfferManager::get_IsTracking());
    const SalePtr sale = RunningSale("sale", 3, Now());
    manager->OnSaleUpdated(nullptr, sale.get());
    EXPECT_EQ(calls, 1);
    manager->SetSaleTracking(false, nullptr, handler);
    // Tracking is switched on again without handlers, so a call now could only come from a handler
    // that had been left behind.
    manager->SetSaleTracking(true, nullptr, nullptr);
    manager->OnSaleUpdated(nullptr, sale.get());
    EXPECT_EQ(calls, 1) << "switching off removed the handler";
}

TEST_F(SaleOfferManagerTest, RegisteredSalesTickOnceASecondOnTheTrustedClock) {
    const SalePtr sale = RunningSale("ticked", 1, Now());
    int started = 0;
    // The listener is connected after RunningSale has done its own update, so the counter shows
    // only starts caused by the manager.
    auto connection = sale->get_OnStarted().Connect([&](StoreSaleDefinition*, const game::DateTime&) { ++started; });
    manager->Register(sale.get());
    // Registering a sale twice keeps one entry; otherwise it would be ticked twice in one refresh.
    manager->Register(sale.get());
    EXPECT_EQ(manager->get_RegisteredSales().size(), 1u);

    // Without trusted time nothing ticks and every frame tries again.
    game::TrustedClock::ResetSync();
    manager->Update();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(manager->get_RefreshInterval(), 0.0);
    EXPECT_LE(manager->get_NextRefresh(), game::DateTime::get_UtcNow());

    game::TrustedClock::ReportNetworkTime(StartTime());
    manager->Update();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(manager->get_RefreshInterval(), 1.0);
    EXPECT_GT(manager->get_NextRefresh(), game::DateTime::get_UtcNow()) << "the next tick waits a second";

    // The successful tick had put the next refresh a second ahead. Removing the sale makes it due
    // at once, which is what the second check shows.
    manager->Unregister(sale.get());
    EXPECT_FALSE(manager->IsRegistered(sale.get()));
    EXPECT_LE(manager->get_NextRefresh(), game::DateTime::get_UtcNow()) << "a change refreshes on the next frame";
}

TEST_F(SaleOfferManagerTest, WithSalesSwitchedOffNothingTicksButTheListStillChanges) {
    game::GameSettings* settings = game::GameSettings::EnsureInstance();
    ASSERT_NE(settings, nullptr);
    // The switch is read from the settings text. It stops the ticking, but registering and
    // unregistering go on working, as the checks below show.
    settings->LoadText("saleOffersOff=1");
    ASSERT_TRUE(SaleOfferManager::AreSalesSwitchedOff());
    const SalePtr sale = RunningSale("switched", 1, Now());
    int started = 0;
    auto connection = sale->get_OnStarted().Connect([&](StoreSaleDefinition*, const game::DateTime&) { ++started; });
    // Time is reported here so that a missing clock cannot be the reason why nothing ticks; only
    // the switch is left as the cause.
    game::TrustedClock::ReportNetworkTime(StartTime());
    manager->Register(sale.get());
    EXPECT_TRUE(manager->IsRegistered(sale.get()));
    manager->Update();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(manager->get_RefreshInterval(), 0.0) << "every frame tries again";
    manager->Unregister(sale.get());
    EXPECT_FALSE(manager->IsRegistered(sale.get()));
    settings->LoadText("saleOffersOff=0");
    manager->Register(sale.get());
    manager->Update();
    EXPECT_EQ(started, 1) << "switched on again, the sale ticks";
    manager->Unregister(sale.get());
}

TEST_F(SaleOfferManagerTest, TheManagerWakesShownAndKeepsItsOwnEmptyPool) {
    EXPECT_TRUE(manager->get_ShownFlag());
    game::ObjectPool& pool = manager->get_ObjectPool();
    // Addresses are compared, because two empty pools would look the same by their contents.
    EXPECT_NE(&pool, &game::ObjectPool::get_Instance()) << "not the shared pool";
    EXPECT_EQ(pool.GetPooledCount("anything"), 0);
}

game::DebugOptionBool& OptionAt(game::DebugOptionGroup& page, int index) {
    // The cast to a reference throws when the option is of another type, so a wrong kind of option
    // stops the test at this point.
    return dynamic_cast<game::DebugOptionBool&>(page.GetOption(index));
}

TEST_F(SaleOfferManagerTest, TheDebugPageListsEveryOfferByKeyAndSelectsOneAtATime) {
    using Page = game::SaleOfferDebugPage;
    LoadOffers({OfferRow("spring"), OfferRow("summer"), OfferRow("autumn")});
    // The menu is created before the page button is pressed, so that there is a menu whose current
    // group can change.
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<ShownDebugMenu>();
    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    bool onRoot = false;
    // Options are compared by address, so an option that merely has the same name does not count
    // as the page button.
    for (int i = 0; i < root.get_Count(); ++i) onRoot = onRoot || &root.GetOption(i) == &Page::get_PageButton();
    EXPECT_TRUE(onRoot) << "the page button joins the debug menu's root page";

    Page::get_PageButton().SetValue(true);
    EXPECT_FALSE(Page::get_PageButton().get_BoolValue()) << "the button goes off again";
    game::DebugOptionGroup* page = Page::get_Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menu->get_CurrentGroup(), page);
    // Four options are the back button at index 0 and the three offers, which is why option i is
    // compared with key i - 1.
    ASSERT_EQ(page->get_Count(), 4);
    EXPECT_EQ(OptionAt(*page, 0).get_Name(), Page::kBackName);
    const std::vector<std::string> keys = {"spring", "summer", "autumn"};
    for (int i = 1; i < 4; ++i) EXPECT_EQ(OptionAt(*page, i).get_Name(), keys[static_cast<std::size_t>(i - 1)]);

    game::DebugOptionBool& spring = OptionAt(*page, 1);
    game::DebugOptionBool& summer = OptionAt(*page, 2);
    spring.set_Value(true);
    EXPECT_EQ(Page::get_Selected(), &spring);
    // Selecting summer has to switch spring off by itself; the test never does so directly.
    summer.set_Value(true);
    EXPECT_FALSE(spring.get_BoolValue()) << "the earlier selection is switched off";
    EXPECT_TRUE(summer.get_BoolValue());
    EXPECT_EQ(Page::get_Selected(), &summer);
    summer.set_Value(false);
    EXPECT_EQ(Page::get_Selected(), nullptr) << "switching the selection off forgets it";
    // An offer is selected again so that the page has a selection when it is left and built anew;
    // otherwise the last check would hold without any reset.
    spring.set_Value(true);

    OptionAt(*page, 0).SetValue(true);
    EXPECT_FALSE(OptionAt(*page, 0).get_BoolValue());
    EXPECT_NE(menu->get_CurrentGroup(), page) << "back returns to the root page";
    // A new opening starts without a selection.
    EXPECT_NE(Page::BuildPage(), nullptr);
    EXPECT_EQ(Page::get_Selected(), nullptr);
}

}  // namespace

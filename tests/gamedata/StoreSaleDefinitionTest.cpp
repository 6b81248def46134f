/*
 * Checks the life of a store sale: preparing its dates and costs, opening, counting down, raising
 * events, closing, and its ordering and display data. A sale is filled with raw texts and cost
 * slots, and Prepare turns these into dates, costs and a normalised item id; only then do updates
 * decide whether it runs. Dated sales follow the clock passed to Update, while timed sales follow
 * play time stamped in the profile under the sale's key. The fixture supplies profile, clock and
 * database; the clock starts at noon UTC on 1 May 2024, and the expected times are counted from
 * there.
 */
#include "gamedata/StoreSaleDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/SaleOfferManager.h"
#include "common/LogCapture.h"
#include "common/SaleFixture.h"
#include "core/CountdownText.h"
#include "debug/GameSettings.h"
#include "engine/Exceptions.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/SaleOfferDefinition.h"

namespace {

using game::DateTime;
using game::RewardRecord;
using game::StoreSaleDefinition;
using SalePtr = std::shared_ptr<StoreSaleDefinition>;

// A prepared sale of 80 gold.
SalePtr MakeSale(const std::string& key = "sale", float durationMinutes = 0.0f, const std::string& startText = "",
                 const std::string& endText = "", const std::string& storeItemId = "store_gold_pack",
                 bool startsOnOpen = false) {
    // Fields are set before Prepare, since it is the step that reads the texts and the slot. Tests
    // that need unusual input build their sale by hand instead.
    auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
    sale->set_Key(key);
    sale->set_StoreItemId(storeItemId);
    sale->set_StartText(startText);
    sale->set_EndText(endText);
    sale->set_DurationMinutes(durationMinutes);
    sale->set_StartsOnOpen(startsOnOpen);
    sale->SetCostSlot(1, "gold", 80, "");
    sale->Prepare();
    return sale;
}

// Records the sale's events by name, in order.
struct EventLog {
    // The handlers capture this, so a log must stay where it was built. It sees only events raised
    // after its construction, and some tests use that to leave out the registration.
    explicit EventLog(StoreSaleDefinition& sale) {
        started = sale.get_OnStarted().Connect([this](StoreSaleDefinition*, const DateTime&) { names.push_back("started"); });
        ended = sale.get_OnEnded().Connect([this](StoreSaleDefinition*, const DateTime&) { names.push_back("ended"); });
        registered = sale.get_OnRegistered().Connect([this](StoreSaleDefinition*) { names.push_back("registered"); });
        unregistered = sale.get_OnUnregistered().Connect([this](StoreSaleDefinition*) { names.push_back("unregistered"); });
    }
    std::vector<std::string> names;
    StoreSaleDefinition::TimeEvent::Connection started, ended;
    StoreSaleDefinition::SaleEvent::Connection registered, unregistered;
};

class StoreSaleDefinitionTest : public SaleFixture {};

TEST_F(StoreSaleDefinitionTest, ADatedSaleRunsInsideItsWindowForEligiblePlayersAndCountsDownToItsEnd) {
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        bool excluded;
        bool running;
        float remaining;
    };
    // The window includes its start and excludes its end: "not yet open" starts one second after
    // noon, and "already over" ends exactly at noon. "inside" has 13:00 - 12:00 = 3600 seconds
    // left.
    const Case cases[] = {
        {"inside", "2024-05-01T10:00:00Z", "2024-05-01T13:00:00Z", false, true, 3600.0f},
        {"open ended", "", "", false, true, 0.0f},
        {"not yet open", "2024-05-01T12:00:01Z", "2024-05-02T00:00:00Z", false, false, 0.0f},
        {"already over", "2024-04-01T00:00:00Z", "2024-05-01T12:00:00Z", false, false, 0.0f},
        {"ineligible player", "2024-05-01T10:00:00Z", "2024-05-01T13:00:00Z", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SalePtr sale = MakeSale("sale", 0.0f, c.start, c.end);
        // The second condition names an id that rules a player out, so giving the profile that id
        // makes the player ineligible although the window is open.
        if (c.excluded) {
            sale->SetConditions("", "vip", 0.0f);
            profile.AddId("vip");
        }
        sale->Update(Now());
        EXPECT_EQ(sale->IsRunningNow(), c.running);
        // A sale that is not running has no remaining time at all, which is different from a
        // remaining time of 0.
        EXPECT_EQ(sale->get_RemainingSeconds().has_value(), c.running);
        // A 0 in the table means that the number is not compared. The open-ended row does have a
        // value, but it has no end to count to.
        if (c.running && c.remaining > 0.0f) {
            EXPECT_FLOAT_EQ(sale->GetRemainingSeconds(), c.remaining);
        }
        // A fresh profile drops the "vip" id and any stamps, so the next row starts with an
        // eligible player.
        profile = game::PlayerProfile();
    }
}

// Two updates one second apart give two ticks if the display record asks for them. Neither a
// record that does not ask nor a missing one makes the sale tick.
TEST_F(StoreSaleDefinitionTest, ARunningSaleTicksOnlyWhenOneOfItsDisplayRecordsAsksForIt) {
    struct Case {
        const char* banner;
        int ticks;
    } cases[] = {{"banner_ticking", 2}, {"banner_still", 0}, {"banner_missing", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
        sale->set_Key("weekend");
        sale->set_StoreItemId("store_gold_pack");
        sale->set_StartText("2024-05-01T10:00:00Z");
        sale->set_EndText("2024-05-01T13:00:00Z");
        sale->SetCostSlot(1, "gold", 80, "");
        // The setter counts slots from 1, so this is what GetRecord(0, 0) reads back below. It
        // must be set before Prepare, like the other raw fields.
        sale->SetTagId(false, 1, c.banner);
        sale->Prepare();
        // Tells the two silent cases apart: "banner_still" exists and simply does not ask for
        // ticks, while "banner_missing" resolves to nothing.
        EXPECT_EQ(sale->GetRecord(0, 0) != nullptr, std::string(c.banner) != "banner_missing");
        int ticks = 0;
        auto connection = sale->get_OnTick().Connect([&ticks](StoreSaleDefinition*, const DateTime&) { ++ticks; });
        sale->Update(Now());
        AdvanceClock(1.0);
        sale->Update(Now());
        EXPECT_EQ(ticks, c.ticks);
    }
}

// The end is ten minutes after noon: 600 seconds at first, 1 after 599 seconds, and 0 after 601,
// where the result stops instead of going negative.
TEST_F(StoreSaleDefinitionTest, ADatedSaleEndsWhenTheTrustedClockPassesItsEnd) {
    const SalePtr sale = MakeSale("sale", 0.0f, "2024-05-01T11:00:00Z", "2024-05-01T12:10:00Z");
    EXPECT_FALSE(sale->UpdateRemaining(DateTime::MinValue())) << "no trusted time, no sale";
    sale->Update(Now());
    EXPECT_FLOAT_EQ(sale->GetRemainingSeconds(), 600.0f);
    AdvanceClock(599.0);
    sale->Update(Now());
    EXPECT_FLOAT_EQ(sale->GetRemainingSeconds(), 1.0f);
    EXPECT_TRUE(sale->IsRunningNow());
    AdvanceClock(2.0);
    sale->Update(Now());
    EXPECT_EQ(sale->GetRemainingSeconds(), 0.0f);
    EXPECT_FALSE(sale->IsRunningNow());
}

TEST_F(StoreSaleDefinitionTest, ATimedSaleCountsPlayTimeFromItsFirstOpeningAndResumesFromTheProfile) {
    // A duration of 60 minutes gives 3600 seconds, counted from the first update, which leaves the
    // stamp in the profile under "hour".
    const SalePtr sale = MakeSale("hour", 60.0f);
    sale->set_WarningMinutes(1.0f);
    sale->Update(Now());
    ASSERT_TRUE(profile.HasPlayTimeStampA("hour"));
    EXPECT_FLOAT_EQ(sale->GetRemainingSeconds(), 3600.0f);
    EXPECT_FALSE(sale->IsEndingSoon());

    // 3570 seconds of play leave 30, which is inside the one-minute warning. The other copy has
    // the same key and so reaches the same result without having been updated before.
    Play(59.5 * 60.0);
    // A second copy of the record (a restart) finds the timer in the profile.
    const SalePtr resumed = MakeSale("hour", 60.0f);
    resumed->set_WarningMinutes(1.0f);
    for (const SalePtr& copy : {sale, resumed}) {
        copy->Update(Now());
        EXPECT_NEAR(copy->GetRemainingSeconds(), 30.0f, 0.01f);
        EXPECT_TRUE(copy->IsRunningNow());
        EXPECT_TRUE(copy->IsEndingSoon());
    }
    // Goes one second past the hour, 3601 in all, and the remaining time must stop at 0.
    Play(31.0);
    sale->Update(Now());
    EXPECT_EQ(sale->GetRemainingSeconds(), 0.0f);
    EXPECT_FALSE(sale->IsRunningNow());
}

// Updating alone must neither start this sale nor leave a stamp, so the 600 seconds played
// beforehand cost nothing.
TEST_F(StoreSaleDefinitionTest, ATimedSaleThatStartsOnOpenWaitsForOpen) {
    const SalePtr sale = MakeSale("on_open", 30.0f, "", "", "store_gold_pack", true);
    Play(600.0);
    EXPECT_FALSE(sale->UpdateRemaining(Now()));
    EXPECT_FALSE(sale->IsRunningNow());
    EXPECT_FALSE(profile.HasPlayTimeStampA("on_open"));
    // Open itself sets the starting point. No update happens before the next 60 seconds are
    // played, yet they count: 30 minutes less 1 leaves 29.
    sale->Open();
    Play(60.0);
    sale->Update(Now());
    EXPECT_TRUE(sale->IsRunningNow());
    EXPECT_FLOAT_EQ(sale->GetRemainingSeconds(), 29.0f * 60.0f);
}

TEST_F(StoreSaleDefinitionTest, PreparationLeavesNoRemainingTimeSoThatATimedSaleStartsOnItsFirstUpdate) {
    // Prepared sales wait without a remaining time; the first update inside the window starts them.
    const SalePtr timed = MakeSale("timed", 10.0f);
    // Runs until noon on the following day, which is where the 86400 seconds below come from.
    const SalePtr dated = MakeSale("dated", 0.0f, "2024-04-01T00:00:00Z", "2024-05-02T12:00:00Z");
    for (const SalePtr& sale : {timed, dated}) {
        EXPECT_FALSE(sale->get_RemainingSeconds().has_value()) << sale->get_Key();
        EXPECT_FALSE(sale->IsRunningNow()) << sale->get_Key();
    }
    // Prepare must not touch the profile, or the countdown would begin when the tables load
    // instead of when the sale first runs.
    EXPECT_FALSE(profile.HasPlayTimeStampA("timed"));
    ASSERT_TRUE(timed->UpdateRemaining(Now()));
    EXPECT_TRUE(profile.HasPlayTimeStampA("timed"));
    EXPECT_FLOAT_EQ(timed->GetRemainingSeconds(), 600.0f);
    ASSERT_TRUE(dated->UpdateRemaining(Now()));
    EXPECT_FLOAT_EQ(dated->GetRemainingSeconds(), 86400.0f);

    // Only opening a dated sale that waits for it gives it the largest value, until the next update.
    const SalePtr onOpen = MakeSale("dated_on_open", 0.0f, "", "2024-05-01T13:00:00Z", "store_gold_pack", true);
    EXPECT_FALSE(onOpen->get_RemainingSeconds().has_value());
    // Open is given no time, so the remaining value is a placeholder that counts as running; the
    // next update replaces it with the real hour until 13:00.
    onOpen->Open();
    EXPECT_EQ(onOpen->GetRemainingSeconds(), std::numeric_limits<float>::max());
    ASSERT_TRUE(onOpen->UpdateRemaining(Now()));
    EXPECT_FLOAT_EQ(onOpen->GetRemainingSeconds(), 3600.0f);
}

TEST_F(StoreSaleDefinitionTest, UpdateRaisesStartedOnceAndEndedOnceThenLeavesTheManager) {
    auto* manager = game::SaleOfferManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    const SalePtr sale = MakeSale("ten", 10.0f);
    EventLog log(*sale);
    // The second call is deliberate: registering a sale that is already registered must not raise
    // the event again.
    sale->SetRegistered(true);
    sale->SetRegistered(true);
    EXPECT_TRUE(manager->IsRegistered(sale.get()));
    // The first pass starts the sale. After ten passes 600 seconds are played, so the eleventh
    // update finds nothing left, raises the end and unregisters the sale. The twelfth must add no
    // further event.
    for (int minute = 0; minute < 12; ++minute) {
        sale->Update(Now());
        Play(60.0);
    }
    EXPECT_EQ(log.names, (std::vector<std::string>{"registered", "started", "ended", "unregistered"}));
    EXPECT_FALSE(sale->get_IsRegistered());
    EXPECT_FALSE(manager->IsRegistered(sale.get()));
}

// UpdateState refreshes the remaining time but raises nothing and keeps the registration. Update
// compares with what it last reported itself, so a change found by UpdateState in between is not
// lost.
TEST_F(StoreSaleDefinitionTest, UpdateStateCountsDownThroughStartAndEndWithoutEventsOrLeavingTheManager) {
    auto* manager = game::SaleOfferManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    const SalePtr sale = MakeSale("quiet", 10.0f);
    sale->SetRegistered(true);
    // Connected after the registration, so "registered" is missing from the expected names.
    EventLog log(*sale);
    sale->UpdateState(Now());
    ASSERT_TRUE(sale->IsRunningNow());
    EXPECT_FLOAT_EQ(sale->GetRemainingSeconds(), 600.0f);
    EXPECT_TRUE(log.names.empty());
    // The events stay with Update: it still sees the start the state update found.
    sale->Update(Now());
    EXPECT_EQ(log.names, (std::vector<std::string>{"started"}));
    // Eleven minutes of play, one more than the duration, so the sale is over when UpdateState
    // looks.
    Play(660.0);
    sale->UpdateState(Now());
    EXPECT_FALSE(sale->IsRunningNow());
    EXPECT_EQ(log.names, (std::vector<std::string>{"started"}));
    EXPECT_TRUE(manager->IsRegistered(sale.get()));
    // Only this call reports the end, and it also takes the sale out of the manager.
    sale->Update(Now());
    EXPECT_EQ(log.names, (std::vector<std::string>{"started", "ended", "unregistered"}));
    EXPECT_FALSE(manager->IsRegistered(sale.get()));
}

TEST_F(StoreSaleDefinitionTest, CloseIsForGoodEvenForAnOpenEndedSale) {
    for (const float duration : {0.0f, 30.0f}) {
        SCOPED_TRACE(duration > 0.0f ? "timed" : "dated");
        // The dated sale is made to wait for Open, while the timed one could start by itself. This
        // way both kinds of start are tested against Close.
        const SalePtr sale = MakeSale("closing", duration, "", "", "store_gold_pack", duration == 0.0f);
        sale->Open();
        sale->Update(Now());
        ASSERT_TRUE(sale->IsRunningNow());
        // Built once the sale is running, so the only event left to see is the end, and it must
        // come exactly once.
        EventLog log(*sale);
        sale->Close();
        EXPECT_FALSE(sale->IsRunningNow());
        EXPECT_FALSE(sale->UpdateRemaining(Now()));
        // Update and Open are tried again after Close, with a minute passing in between; none of
        // them may bring the sale back. For the timed sale the stamp must be gone as well.
        sale->Update(Now());
        sale->Open();
        AdvanceClock(60.0);
        sale->Update(Now());
        EXPECT_FALSE(sale->IsRunningNow());
        EXPECT_FALSE(profile.HasPlayTimeStampA("closing"));
        EXPECT_EQ(log.names, (std::vector<std::string>{"ended"}));
    }
}

TEST_F(StoreSaleDefinitionTest, TheSalesSwitchStopsEverySale) {
    const SalePtr sale = MakeSale();
    sale->Update(Now());
    ASSERT_TRUE(sale->IsRunningNow());
    // No update follows the change, so IsRunningNow has to look at the setting when it is asked.
    game::GameSettings::get_Instance()->LoadText("saleOffersOff=1");
    EXPECT_FALSE(sale->IsRunningNow());
}

TEST_F(StoreSaleDefinitionTest, PreparationReadsDatesInOneFormatAndKeepsUnreadableStartsClosed) {
    struct Case {
        const char* name;
        std::string startText;
        std::string endText;
        DateTime start;
        DateTime end;
        int errors;
    };
    // A missing text opens that side of the window: no start becomes the smallest date and no end
    // the largest. An unreadable start becomes the largest date instead, so a typing mistake keeps
    // the sale closed rather than opening it at once.
    const Case cases[] = {
        {"empty texts", "", "", DateTime::MinValue(), DateTime::MaxValue(), 0},
        {"stored defaults", DateTime::MinValue().ToString(), DateTime::MaxValue().ToString(), DateTime::MinValue(),
         DateTime::MaxValue(), 0},
        {"dates", "2024-05-01T10:00:00Z", "2024-05-03 08:30:00", DateTime::FromCivil(2024, 5, 1, 10, 0, 0, game::DateTimeKind::Utc),
         DateTime::FromCivil(2024, 5, 3, 8, 30, 0), 0},
        {"unreadable", "05/01/2024", "soon", DateTime::MaxValue(), DateTime::MaxValue(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps the error count to that row; two unreadable texts give
        // two errors, one for each.
        LogCapture log;
        const SalePtr sale = MakeSale("dates", 0.0f, c.startText, c.endText);
        EXPECT_EQ(sale->get_Start(), c.start);
        EXPECT_EQ(sale->get_End(), c.end);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "dates"));
        }
        sale->Update(Now());
        // Repeats the window rule by hand. The first three rows contain noon on 1 May and run; the
        // unreadable row must not.
        EXPECT_EQ(sale->IsRunningNow(), c.errors == 0 && c.start <= Now() && Now() < c.end);
    }
}

TEST_F(StoreSaleDefinitionTest, PreparationBuildsCostsOnlyFromUsableSlotsAndKeepsGivenCosts) {
    auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
    sale->set_StoreItemId("STORE_GOLD_PACK");
    // Of the three slots only this one has both a known item and an amount above zero, so the
    // other two produce no cost.
    sale->SetCostSlot(1, "gems", 5, "d1");
    sale->SetCostSlot(2, "gold", 0, "");      // no amount
    sale->SetCostSlot(3, "unknown", 9, "");   // not an item
    sale->Prepare();
    EXPECT_EQ(sale->get_StoreItemId(), "store_gold_pack") << "the table's letter case";
    ASSERT_EQ(sale->get_Costs().size(), 1u);
    EXPECT_EQ(sale->get_Costs()[0].ToString(), "5 x gems");
    // GetCostFor counts slots from 0 and points into the cost list. Skipped slots give null, and
    // so does 3, which lies past the last slot.
    EXPECT_EQ(sale->GetCostFor(0), &sale->get_Costs()[0]);
    EXPECT_EQ(sale->GetCostFor(1), nullptr);
    EXPECT_EQ(sale->GetCostFor(2), nullptr);
    EXPECT_EQ(sale->GetCostFor(3), nullptr);

    // Costs given through Init win over the slots: the "tokens" slot set afterwards adds nothing.
    // The given costs are still sorted, so gold moves ahead of gems and the 7 gems end up second.
    auto made = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
    made->Init("made", "store_gold_pack", "", "", true, {RewardRecord("gems", 1, 7), RewardRecord("gold", 1, 50)}, 0, {}, {},
               nullptr, 0.0f, 0.0f);
    made->SetCostSlot(1, "tokens", 3, "");
    made->Prepare();
    ASSERT_EQ(made->get_Costs().size(), 2u);
    EXPECT_EQ(made->get_Costs()[0].get_Id(), "gold") << "sorted by item order";
    EXPECT_EQ(made->get_Costs()[1].get_Count(), 7);
    EXPECT_EQ(made->GetFirstCost(), &made->get_Costs()[0]);
}

TEST_F(StoreSaleDefinitionTest, PreparationWithoutADatabaseIsLoggedAndRaised) {
    // Has to be made before the database is dropped, since MakeSale calls Prepare, which throws
    // without one.
    const SalePtr prepared = MakeSale("b");
    game::GameDatabase::ResetInstance();
    LogCapture log;
    auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
    sale->set_Key("lonely");
    EXPECT_THROW(sale->Prepare(), engine::InvalidOperationException);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, StoreSaleDefinition::kPrepareFailurePrefix + std::string("lonely")));

    // The null entry is there to check the numbering: it is skipped but still counted, so the sale
    // with key "b" is reported as record 2.
    const std::vector<SalePtr> table = {sale, nullptr, prepared};
    EXPECT_TRUE(StoreSaleDefinition::PrepareAll(table, nullptr).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Sale record 2 ('b')"));
}

// With a database the same call returns the sale ready for use. It has no start text, so it is
// open from the beginning and runs on its first update.
TEST_F(StoreSaleDefinitionTest, PrepareAllPreparesEveryTableSaleSoThatItOpens) {
    auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
    sale->set_Key("table");
    sale->set_StoreItemId("Store_Gold_Pack");
    sale->set_EndText("2024-06-01T00:00:00Z");
    sale->SetCostSlot(1, "gold", 60, "");
    const auto prepared = StoreSaleDefinition::PrepareAll({sale}, &game::GameDatabase::get_Instance());
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0]->get_StoreItemId(), "store_gold_pack");
    EXPECT_EQ(prepared[0]->get_End(), DateTime::FromCivil(2024, 6, 1, 0, 0, 0, game::DateTimeKind::Utc));
    prepared[0]->Update(Now());
    EXPECT_TRUE(prepared[0]->IsRunningNow());
}

TEST_F(StoreSaleDefinitionTest, SalesOrderAsAStoreItemPrefersThemAndEqualSalesHashAlike) {
    auto offer = engine::ScriptableObject::CreateInstance<game::SaleOfferDefinition>();
    const SalePtr plain = MakeSale("plain", 0.0f, "", "2024-06-01T00:00:00Z");
    const SalePtr twin = MakeSale("plain", 0.0f, "", "2024-06-01T00:00:00Z");
    const SalePtr offered = MakeSale("offered", 0.0f, "", "2024-06-01T00:00:00Z");
    offered->set_Offer(offer.get());
    const SalePtr sooner = MakeSale("sooner", 0.0f, "", "2024-05-20T00:00:00Z");
    const SalePtr otherItem = MakeSale("a", 0.0f, "", "", "store_starter_bundle");
    // "store_x" is not in the item table, so Prepare leaves its letter case alone. The pair can
    // then differ in nothing but case.
    const SalePtr lower = MakeSale("a", 0.0f, "", "", "store_x");
    const SalePtr upper = MakeSale("a", 0.0f, "", "", "Store_x");
    const SalePtr ineligible = MakeSale("vip");
    ineligible->SetConditions("", "vip", 0.0f);
    // Only the sale with the "vip" condition is affected; the others have no conditions and stay
    // eligible.
    profile.AddId("vip");
    const SalePtr timed = MakeSale("timed", 5.0f);
    // Gives this sale a remaining time, which the others lack because they were never updated.
    timed->Update(Now());

    struct Case {
        const char* name;
        StoreSaleDefinition* a;
        StoreSaleDefinition* b;
        int expected;
    };
    // Item ids compare without case first: "store_starter_bundle" comes before "Store_x" because s
    // precedes x, although a plain byte comparison would put the capital S first. Case decides
    // only when the letters are equal.
    const Case cases[] = {
        {"same object", plain.get(), plain.get(), 0},
        {"equal records", plain.get(), twin.get(), 0},
        {"a sale of an offer first", offered.get(), plain.get(), -1},
        {"an eligible sale first", plain.get(), ineligible.get(), -1},
        {"time left first", timed.get(), plain.get(), -1},
        {"the earlier end first", sooner.get(), plain.get(), -1},
        {"store item ids by letters first", otherItem.get(), upper.get(), -1},
        {"lower case before upper case", lower.get(), upper.get(), -1},
        {"null first", nullptr, plain.get(), -1},
        {"two nulls", nullptr, nullptr, 0},
    };
    // Swapping the arguments must flip the sign, and the operators must agree with Compare. This
    // relies on Compare returning exactly -1, 0 or 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoreSaleDefinition::Compare(c.a, c.b), c.expected);
        EXPECT_EQ(StoreSaleDefinition::Compare(c.b, c.a), -c.expected);
        EXPECT_EQ(StoreSaleDefinition::op_Equality(c.a, c.b), c.expected == 0);
        EXPECT_EQ(StoreSaleDefinition::op_LessThan(c.a, c.b), c.expected < 0);
    }
    EXPECT_EQ(plain->GetHashCode(), twin->GetHashCode());

    // Every pair: consistent both ways, and equal means equal hashes.
    std::vector<StoreSaleDefinition*> all = {plain.get(), twin.get(), offered.get(), sooner.get(), otherItem.get(),
                                             lower.get(), upper.get(), ineligible.get(), timed.get(), nullptr};
    // Checked before sorting, because std::sort has undefined behaviour when its comparison
    // contradicts itself. The hash rule matters for hashed containers, where equal sales with
    // different hashes would not find each other.
    for (StoreSaleDefinition* a : all)
        for (StoreSaleDefinition* b : all) {
            ASSERT_EQ(StoreSaleDefinition::Compare(a, b), -StoreSaleDefinition::Compare(b, a));
            if (a != nullptr && b != nullptr && a->Equals(b)) {
                ASSERT_EQ(a->GetHashCode(), b->GetHashCode());
            }
        }
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return StoreSaleDefinition::Compare(a, b) < 0; });
    EXPECT_EQ(all.front(), nullptr);
    // This sale is eligible and still comes after the ineligible one, which shows that the item id
    // outweighs eligibility.
    EXPECT_EQ(all.back(), upper.get());
    // An object of another type cannot be ordered, so comparing throws, whereas asking for
    // equality simply answers no.
    EXPECT_THROW((void)plain->CompareTo(static_cast<const engine::Object*>(offer.get())), engine::ArgumentException);
    EXPECT_FALSE(plain->Equals(static_cast<const engine::Object*>(offer.get())));
}

// Uses the remaining count, not the remaining seconds, and puts 3 before 1. Nulls go last here,
// the opposite of Compare, so the two orderings cannot be exchanged.
TEST_F(StoreSaleDefinitionTest, TheRunningListPutsHigherRemainingCountsFirstAndNullsLast) {
    const SalePtr one = MakeSale();
    const SalePtr three = MakeSale();
    one->set_Remaining(1);
    three->set_Remaining(3);
    EXPECT_EQ(StoreSaleDefinition::CompareByRemainingCount(three.get(), one.get()), -1);
    EXPECT_EQ(StoreSaleDefinition::CompareByRemainingCount(one.get(), three.get()), 1);
    EXPECT_EQ(StoreSaleDefinition::CompareByRemainingCount(nullptr, one.get()), 1);
    EXPECT_EQ(StoreSaleDefinition::CompareByRemainingCount(one.get(), nullptr), -1);
    EXPECT_EQ(StoreSaleDefinition::CompareByRemainingCount(nullptr, nullptr), 0);
}

TEST_F(StoreSaleDefinitionTest, PresentationShowsEverySlotTheLabelAndTheCountdown) {
    const SalePtr dated = MakeSale("open");
    // No display record was set, so these sizes count the slots themselves: empty ones are kept as
    // places. A group number past the last gives an empty list.
    EXPECT_EQ(dated->GetRecords(0).size(), 5u);
    EXPECT_EQ(dated->GetRecords(1).size(), 5u);
    EXPECT_EQ(dated->GetRecords(2).size(), 3u);
    EXPECT_TRUE(dated->GetRecords(3).empty());
    EXPECT_EQ(dated->GetRecord(-1, 0), nullptr);
    EXPECT_EQ(dated->GetRecord(5, 0), nullptr);
    EXPECT_EQ(dated->GetLabelKey(), StoreSaleDefinition::kDatedLabelKey);

    // Asked for before any update, so there is no remaining time to show yet. A second call must
    // give the same object, so a caller's pointer stays the current countdown.
    game::CountdownText* countdown = dated->GetCountdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->get_Running());
    EXPECT_EQ(countdown->get_Format(), 2);
    EXPECT_NEAR(countdown->get_RemainingSeconds(), 0.9, 1e-4) << "no time left yet: a countdown of 0 seconds";
    EXPECT_EQ(dated->GetCountdown(), countdown) << "kept and restarted";

    auto parameters = dated->GetAnalyticsParameters();
    EXPECT_EQ(*parameters.Find(StoreSaleDefinition::kParamKey), "open");
    // Empty slots are joined too: five tags need four separators and three cost displays need two,
    // so a reader can still tell the position of a value.
    EXPECT_EQ(*parameters.Find(StoreSaleDefinition::kParamTags), "||||");
    EXPECT_EQ(*parameters.Find(StoreSaleDefinition::kParamCostDisplays), "||");
    EXPECT_FALSE(parameters.Contains(StoreSaleDefinition::kParamStart)) << "open-ended: no dates";
    EXPECT_FALSE(parameters.Contains(StoreSaleDefinition::kParamEnd));
    EXPECT_FALSE(parameters.Contains(StoreSaleDefinition::kParamDuration));

    // The half minute shows the two units: the duration is reported as the whole number 90, while
    // the remaining time keeps the half, 90.5 * 60 = 5430 seconds.
    const SalePtr timed = MakeSale("timed", 90.5f);
    timed->Update(Now());
    EXPECT_EQ(timed->GetLabelKey(), StoreSaleDefinition::kTimedLabelKey);
    parameters = timed->GetAnalyticsParameters();
    EXPECT_EQ(*parameters.Find(StoreSaleDefinition::kParamDuration), "90");
    EXPECT_EQ(*parameters.Find(StoreSaleDefinition::kParamRemaining), "5430");
    EXPECT_NE(timed->ToString().find("gold x 80"), std::string::npos);
}

}  // namespace

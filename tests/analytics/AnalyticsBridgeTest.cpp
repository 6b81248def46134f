/*
 * Checks analytics events at two levels. The sink tests use a subclass that records calls, so they
 * see which fields and parameters the composite events (revenue, currency spend, funnel step)
 * build before anything is sent. The bridge test goes through the native library instead and reads
 * back the JSON records it submitted. Queue, user defaults and submit time are shared by the
 * process, so that fixture resets them around its test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Libraries/VromAnalytics.h"
#include "analytics/AnalyticsBridge.h"
#include "analytics/AnalyticsSinkBase.h"
#include "common/AnalyticsSpool.h"
#include "common/TempDataFolder.h"
#include "engine/Exceptions.h"
#include "engine/NativeMessageQueue.h"
#include "platform/UserDefaults.h"

namespace {

using game::AnalyticsObjectMap;
using game::AnalyticsValue;
using game::NullableText;

// The parameters are kept as a list of pairs, not a map, so that comparisons also check their
// order.
struct SentEvent {
    NullableText name, st1, st2, st3;
    std::int32_t level = 0, value = 0;
    std::vector<std::pair<std::string, std::string>> parameters;  // key, value text
    bool hadMap = false;
};

// Records what the composite events send.
class RecordingSink : public game::AnalyticsSinkBase {
public:
    RecordingSink() : AnalyticsSinkBase("Marksman", "prod") {}
    using AnalyticsSinkBase::LogCustomEvent;
    // The composite events end up here. The parameter map is borrowed for the call, so its entries
    // are copied out as text and the pointer is not kept. A null map leaves an empty list.
    void LogCustomEvent(const NullableText& name, const NullableText& st1, const NullableText& st2,
                        const NullableText& st3, std::int32_t level, std::int32_t value,
                        const AnalyticsObjectMap* parameters) override {
        SentEvent event{name, st1, st2, st3, level, value, {}, parameters != nullptr};
        if (parameters != nullptr)
            for (const auto& [key, entry] : *parameters)
                event.parameters.emplace_back(key, game::AnalyticsValueText(entry));
        sent.push_back(event);
    }
    void LogMonetisationEvent(std::int32_t value) override { monetisation.push_back(value); }
    std::vector<SentEvent> sent;
    std::vector<std::int32_t> monetisation;
};

using Params = std::vector<std::pair<std::string, std::string>>;

TEST(AnalyticsSinkBase, RevenueSendsItsFixedKeysInOrderThenTheMonetisationEvent) {
    // The extras come first and the fixed keys follow. A fixed key that is already in the extras
    // takes over the value but keeps the earlier place, so "mission_id" stands before "gems" here.
    // A play time of 0 is left out. A note is left out when absent but sent when it is merely
    // empty.
    const struct {
        const char* name;
        std::int32_t playSeconds;
        NullableText note;
        Params expected;
    } cases[] = {
        {"no play time, no note", 0, std::nullopt,
         {{"extra", "x"}, {"mission_id", "12"}, {"gems", "5"}, {"coins", "700"}, {"location_kind", "L"},
          {"purchase_item_id", "pack"}}},
        {"play time and an empty note", 61, std::string(),
         {{"extra", "x"}, {"mission_id", "12"}, {"gems", "5"}, {"coins", "700"}, {"location_kind", "L"},
          {"purchase_item_id", "pack"}, {"play_time", "61"}, {"note", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        AnalyticsObjectMap extras;
        extras.Set("extra", std::string("x"));
        extras.Set("mission_id", std::string("from extras"));  // replaced by the mission text, in place
        sink.LogRevenue(499, std::string("pack"), std::string("12"), std::string("L"), c.note, 5, 700, c.playSeconds,
                        &extras);
        ASSERT_EQ(sink.sent.size(), 1u);
        const SentEvent& event = sink.sent[0];
        EXPECT_FALSE(event.name.has_value());
        EXPECT_EQ(event.st1, "store");
        EXPECT_EQ(event.st2, "purchase_completed");
        EXPECT_FALSE(event.st3.has_value());
        EXPECT_EQ(event.value, 499);
        EXPECT_EQ(event.parameters, c.expected);
        // The price is sent twice: as the value of the custom event and again in the monetisation
        // event.
        EXPECT_EQ(sink.monetisation, std::vector<std::int32_t>{499});
    }
}

TEST(AnalyticsSinkBase, MissingRequiredTextsRaiseBeforeAnythingIsSent) {
    RecordingSink sink;
    EXPECT_THROW(sink.LogRevenue(1, std::nullopt, std::string("m"), std::string("l"), std::nullopt, 0, 0, 0, nullptr),
                 engine::ArgumentNullException);
    // Written out as a try block because the error text is checked too: it must be the bare name
    // of the missing argument.
    try {
        sink.LogCurrencySpend(5, game::CurrencySpendKind::OtherCurrency, std::nullopt, std::string("i"),
                              std::string("r"), std::string("m"), std::string("l"), std::nullopt, 0, 0, 0, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "currencyId");
    }
    EXPECT_THROW(sink.LogFunnelStep(std::nullopt, 1, 0, nullptr), engine::ArgumentNullException);
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(sink.monetisation.empty());

    // The same missing currency id is accepted for this kind, so the id is required for
    // OtherCurrency but not for SecondCurrency. The sink still holds nothing from the failed
    // calls, which makes this its first event.
    sink.LogCurrencySpend(5, game::CurrencySpendKind::SecondCurrency, std::nullopt, std::string("i"),
                          std::string("r"), std::string("m"), std::string("l"), std::nullopt, 1, 2, 0, nullptr);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].st1, "economy");
    EXPECT_EQ(sink.sent[0].st2, "0");
    EXPECT_EQ(sink.sent[0].parameters, (Params{{"gems", "1"}, {"coins", "2"}, {"mission_id", "m"},
                                               {"location_kind", "l"}, {"item_id", "i"}, {"reason", "r"}}));
}

TEST(AnalyticsSinkBase, AFunnelStepCarriesTheStepAsLevelAndItsNameInTheTag) {
    RecordingSink sink;
    sink.LogFunnelStep(std::string("aim"), 3, 42, nullptr);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].name, "aim");
    EXPECT_EQ(sink.sent[0].st1, "progress");
    EXPECT_EQ(sink.sent[0].st2, "funnel");
    EXPECT_EQ(sink.sent[0].level, 3);
    EXPECT_EQ(sink.sent[0].value, 0);
    // The tag joins the step, padded to two digits, and the name: step 3 and "aim" give "03/aim".
    // The play time travels as a parameter, and the event's own value stays 0.
    EXPECT_EQ(sink.sent[0].parameters, (Params{{"funnel_tag", "03/aim"}, {"play_time", "42"}}));
    EXPECT_FALSE(sink.get_UserId().has_value());
}

class AnalyticsBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NativeMessageQueue::Clear();
        platform::UserDefaults::Standard().Reload();
        VromAWSWrapper::ResetSubmitTime();
    }
    void TearDown() override {
        // Shutting down comes first, so that the queue is cleared of anything the library still
        // posts on its way out.
        VromAnalytics_Shutdown();
        engine::NativeMessageQueue::Clear();
        platform::UserDefaults::Standard().Reload();
    }
    // The arguments match what the test uses: "events" is handed to the bridge's constructor and
    // "test" is the second text of its events.
    static std::vector<nlohmann::json> CustomRecords() { return SubmittedRecords("events", "test"); }
    // As a member it exists before SetUp runs and is destroyed after TearDown, so it covers the
    // library's whole life.
    TempDataFolder folder;
};

TEST_F(AnalyticsBridgeTest, ParameterMapsAreFlattenedIntoTextsAndNumbersForTheRecords) {
    int ready = 0;
    // The callback refers to the local counter, which is declared first and therefore outlives the
    // bridge.
    game::AnalyticsBridge bridge(1, "account", "pool", "role", "role", "events", "Marksman", "prod", false,
                                 std::string("given"), [&] { ++ready; });
    // The id passed in does not show up here, although the submitted records carry it as "uid".
    EXPECT_FALSE(bridge.get_UserId().has_value());
    // One entry for each case: text stays text even when it looks like a number ("0"), integers
    // and doubles become numbers, true becomes the text "True", and the entry without a value is
    // dropped.
    AnalyticsObjectMap map;
    map.Set("a", std::string("t"));
    map.Set("b", std::int32_t{5});
    map.Set("c", std::string("0"));
    map.Set("d", AnalyticsValue{});
    map.Set("e", true);
    map.Set("f", 2.5);
    const AnalyticsObjectMap empty;
    // The third text names the case. A null map and an empty one must come out alike, with no
    // "json_data" in the record.
    bridge.LogCustomEvent(std::string("n"), std::string("test"), std::string("map"), std::nullopt, 1, 2, &map);
    bridge.LogCustomEvent(std::string("n"), std::string("test"), std::string("null"), std::nullopt, 1, 2);
    bridge.LogCustomEvent(std::string("n"), std::string("test"), std::string("empty"), std::nullopt, 1, 2, &empty);
    const auto records = CustomRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["json_data"],
              (nlohmann::json{{"a", "t"}, {"c", "0"}, {"e", "True"}, {"b", 5.0}, {"f", 2.5}}));
    EXPECT_TRUE(records[0]["json_data"]["b"].is_number());
    EXPECT_EQ(records[0]["uid"], "given");
    EXPECT_FALSE(records[1].contains("json_data"));
    EXPECT_FALSE(records[2].contains("json_data"));

    // The native login signals readiness; the callback runs once.
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(ready, 1);
    game::AnalyticsBridge::OnNativeReady();
    EXPECT_EQ(ready, 1);
}

}  // namespace

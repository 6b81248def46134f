/*
 * Checks which reminders the scheduler hands to LocalNotifications, with what text and at what
 * time. The fixture loads texts and game data from temporary assets and installs a profile. Two
 * clocks matter: the trusted clock must be known before reminders are set and measures how far
 * meters and timers have run, while the fixed device clock is the moment fire dates are counted
 * from. Tests arrange a profile, meter or timers, call the scheduler, then read the scheduled list
 * through Bodies and SecondsFromNow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "platform/LocalNotifications.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceClock.h"
#include "services/LocalNotificationScheduler.h"
#include "storage/ItemTimer.h"
#include "storage/SerializableObject.h"
#include "store/UiHelpers.h"

namespace {

using game::DateTime;
using game::LocalNotificationScheduler;
using platform::LocalNotifications;

// The smallest type ItemTimer can be used with here; it adds no data of its own.
struct TimedThing : game::Ser::SerializableObject {
    void Serialize() override { SerializableObject::Serialize(); }
};

// Builds one text entry for the string table document. Nothing is escaped, so name and text must
// not contain XML markup characters.
std::string Entry(const std::string& name, const std::string& text) {
    return "<Entry name=\"" + name + "\">" + text + "</Entry>";
}

// The reminders with their texts in the content store, a profile, a trusted
// clock that moves only when told, and a device clock fixed at kLocalNow.
class LocalNotificationSchedulerTest : public ::testing::Test {
protected:
    // Of Local kind, so it has to be converted to universal time before it can be compared with a
    // fire date.
    static inline const DateTime kLocalNow = DateTime::FromCivil(2026, 6, 1, 18, 30, 0, game::DateTimeKind::Local);

    // Documents are written before the loader and database read them. The profile and device clock
    // are installed afterwards, and the trusted clock is left unset for each test to sync.
    void SetUp() override {
        LocalNotifications::Reset();
        assets.WriteResource("Text/en", "<Strings><Table name=\"Main\">" +
                                            Entry(LocalNotificationScheduler::kFirstReminderKey, "Come back!") +
                                            Entry(LocalNotificationScheduler::kSecondReminderKey, "We miss you") +
                                            Entry(LocalNotificationScheduler::kRefillFullKey, "Energy is full") +
                                            Entry(LocalNotificationScheduler::kWeaponKey, "{0} is ready") +
                                            Entry(LocalNotificationScheduler::kWeaponWithCategoryKey, "{0} ({1}) is ready") +
                                            "</Table></Strings>");
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"WeaponCategories", "WeaponCategories"}}));
        // Category number 5 leads to the name key category.scoped; its text is set by the weapon
        // timer test.
        assets.WriteResource("GameData/WeaponCategories",
                             DataAssetDocument("WeaponCategoryDefinition",
                                               {{{"id", "scoped"}, {"categoryNumber", "5"}, {"nameKey", "category.scoped"}}}));
        assets.WriteResource("GameData/RefillMeterSettings",
                             DataAssetDocument("RefillMeterSettings", {{{"refillAmount", "1"}, {"refillIntervalSeconds", "600"}}}));
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::set_Language("en");
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        profile.set_NotificationsEnabled(true);  // a player who allows reminders
        game::PlayerProfile::SetInstance(&profile);
        game::DeviceClock::SetSource([] { return kLocalNow; });
    }
    void TearDown() override {
        // Undoes the global hooks. The weapon timer source refers to locals of a test body and the
        // profile pointer to objects that end with the test, so neither may stay installed for the
        // next one.
        game::DeviceClock::SetSource({});
        LocalNotificationScheduler::set_WeaponTimerSource({});
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::ContentStore::Shutdown();
        game::UiHelpers::ClearTexts();
        LocalNotifications::Reset();
    }

    // Returns copies in scheduling order, so a result can be kept and compared after a later call
    // has changed the list.
    static std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (const auto& n : LocalNotifications::get_scheduled()) bodies.push_back(n.body);
        return bodies;
    }
    // Fire dates are whole Unix seconds, so the fixed local time is converted to UTC, counted from
    // the Unix epoch and cut down from ticks to seconds. The notification must have a fire date. A
    // reminder due in one day gives 86400.
    static std::int64_t SecondsFromNow(const LocalNotifications::Notification& n) {
        const std::int64_t now = (kLocalNow.ToUniversalTime().get_Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
        return *n.fireDate - now;
    }
    // Leaves a reminder behind as if from an earlier run, to show that Reschedule cancels what was
    // there.
    static void ScheduleStale() {
        LocalNotifications::Notification stale;
        stale.body = "stale";
        (void)LocalNotifications::Schedule(stale);
    }

    TempAssets assets;
    LogCapture log;
    // Has no known time until a test calls Sync, which is how the tests without trusted time work.
    ManualTrustedClock clock;
    game::PlayerProfile profile;
};

TEST_F(LocalNotificationSchedulerTest, RescheduleWithTrustedTimeSetsBothRemindersOnTheDeviceClock) {
    clock.Sync(ManualTrustedClock::Noon());
    profile.get_RefillMeter().Add(game::TimedRefillMeter::kDefaultMaximum, false);  // full: no refill reminder
    ScheduleStale();

    LocalNotificationScheduler::Reschedule();

    // An exact match: it shows both the order of the two reminders and that the stale one is gone.
    ASSERT_EQ(Bodies(), (std::vector<std::string>{"Come back!", "We miss you"}));
    const auto& scheduled = LocalNotifications::get_scheduled();
    EXPECT_EQ(SecondsFromNow(scheduled[0]), 24 * 3600);
    EXPECT_EQ(SecondsFromNow(scheduled[1]), 72 * 3600);
    for (const auto& n : scheduled) {
        EXPECT_EQ(n.badgeNumber, 1);
        EXPECT_EQ(n.sound, LocalNotifications::kDefaultSound);
        EXPECT_TRUE(n.action.empty());
        EXPECT_TRUE(n.userInfo.empty());
    }
}

TEST_F(LocalNotificationSchedulerTest, RescheduleWithoutTrustedTimeOnlyCancels) {
    ScheduleStale();
    LocalNotificationScheduler::Reschedule();
    // Cancelling does not depend on the trusted time, so the stale reminder goes even though
    // nothing can replace it.
    EXPECT_TRUE(LocalNotifications::get_scheduled().empty());

    // Once the time is known the same call schedules again.
    clock.Sync(ManualTrustedClock::Noon());
    LocalNotificationScheduler::Reschedule();
    EXPECT_FALSE(LocalNotifications::get_scheduled().empty());
}

TEST_F(LocalNotificationSchedulerTest, TwoBackgroundingsLeaveOneSetAndTheReturnClearsEverything) {
    clock.Sync(ManualTrustedClock::Noon());
    LocalNotificationScheduler::Reschedule();
    const std::vector<std::string> once = Bodies();
    LocalNotificationScheduler::Reschedule();
    // The second call replaces the first set instead of adding to it. Comparing with the earlier
    // result avoids relying on which reminders the set holds.
    EXPECT_EQ(Bodies(), once);

    // Gives ClearAll something to remove in each place: the scheduled list, the received list and
    // the badge.
    LocalNotifications::Receive(LocalNotifications::get_scheduled()[0]);
    LocalNotifications::set_badgeNumber(1);
    LocalNotificationScheduler::ClearAll();
    EXPECT_TRUE(LocalNotifications::get_scheduled().empty());
    EXPECT_TRUE(LocalNotifications::get_received().empty());
    EXPECT_EQ(LocalNotifications::get_badgeNumber(), 0);
}

TEST_F(LocalNotificationSchedulerTest, RemindersSwitchedOffInTheProfileScheduleNothing) {
    clock.Sync(ManualTrustedClock::Noon());
    profile.set_NotificationsEnabled(false);
    LocalNotificationScheduler::ClearAll();
    LocalNotificationScheduler::Reschedule();
    EXPECT_TRUE(LocalNotifications::get_scheduled().empty());

    // With no profile at all the reminders run.
    game::PlayerProfile::SetInstance(nullptr);
    LocalNotificationScheduler::Reschedule();
    // These are the two general reminders; without a profile there is no meter for a refill
    // reminder.
    EXPECT_EQ(LocalNotifications::get_scheduled().size(), 2u);
}

TEST_F(LocalNotificationSchedulerTest, RefillReminderFiresWhenTheMeterWillBeFull) {
    clock.Sync(ManualTrustedClock::Noon());
    struct Case {
        const char* name;
        int value;
        double minutesSinceStart;
        std::optional<std::int64_t> seconds;  // none: no refill reminder
    };
    // Maximum 10, one point per 600 s.
    const Case cases[] = {{"full", 10, 0, std::nullopt},
                          {"one short, fresh interval", 9, 0, 600},
                          {"one short, 4 minutes into it", 9, 4, 360},
                          {"three short", 7, 0, 1800}};
    // The trusted clock keeps its advances from case to case. That does no harm, because each case
    // has a new profile whose interval starts at the current trusted time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerProfile fresh;
        fresh.set_NotificationsEnabled(true);
        game::PlayerProfile::SetInstance(&fresh);
        // Added before Refill, so the interval starts with the meter already at the case's value.
        fresh.get_RefillMeter().Add(c.value, false);
        fresh.get_RefillMeter().Refill();  // starts the meter's interval at the trusted now
        clock.AdvanceMinutes(c.minutesSinceStart);
        LocalNotifications::Reset();
        LocalNotificationScheduler::ScheduleRefillFull();
        if (!c.seconds) {
            EXPECT_TRUE(LocalNotifications::get_scheduled().empty());
            continue;
        }
        ASSERT_EQ(Bodies(), (std::vector<std::string>{"Energy is full"}));
        // The time left is missing points times 600 s, less the time already run: 1 x 600 - 240 =
        // 360 for the second of the short cases, and 3 x 600 = 1800 for the last. Trusted time
        // measures it, but it is added to the device clock.
        EXPECT_EQ(SecondsFromNow(LocalNotifications::get_scheduled()[0]), *c.seconds);
    }
}

TEST_F(LocalNotificationSchedulerTest, WeaponTimersScheduleOnlyStartedTimersWithTimeLeft) {
    // The line break is deliberate: in a reminder body it must come out as a space.
    game::UiHelpers::SetText("weapon.rifle", "Long\nRifle");
    auto plain = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    plain->set_NameKey("weapon.rifle");
    auto categorised = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    categorised->set_NameKey("weapon.rifle");
    // With part kind and category set, the body is expected to use the text with two slots, name
    // and category. Category 5 matches the number written in SetUp.
    categorised->set_PartKind(1);
    categorised->set_Category(5);
    game::UiHelpers::SetText("category.scoped", "Scoped");
    auto uncategorised = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    uncategorised->set_PartKind(1);
    uncategorised->set_Category(6);  // no such category in the game data

    game::ItemTimer<TimedThing> neverStarted;  // started before the time was known: no start date
    (void)neverStarted.Start(30.0f);
    clock.Sync(ManualTrustedClock::Noon());
    // Start takes minutes, so running has 90 x 60 = 5400 s left. The clock is synced first so that
    // these timers get a start date, and finished is ended at once so that it has no time left.
    game::ItemTimer<TimedThing> running, categoryTimer, missingCategory, noDefinition, finished;
    (void)running.Start(90.0f);
    (void)categoryTimer.Start(10.0f);
    (void)missingCategory.Start(20.0f);
    (void)noDefinition.Start(10.0f);
    (void)finished.Start(5.0f);
    (void)finished.Finish();

    // Seven entries, of which three may produce reminders. The timer never started, the null
    // timer, the entry without a definition and the finished timer must be skipped without
    // stopping the rest. The lambda holds references to this test's locals, so it may be called
    // only while the test body runs.
    LocalNotificationScheduler::set_WeaponTimerSource([&] {
        return std::vector<LocalNotificationScheduler::WeaponTimerEntry>{{&neverStarted, plain.get()},
                                                                       {nullptr, plain.get()},
                                                                       {&running, plain.get()},
                                                                       {&noDefinition, nullptr},
                                                                       {&finished, plain.get()},
                                                                       {&categoryTimer, categorised.get()},
                                                                       {&missingCategory, uncategorised.get()}};
    });
    LocalNotificationScheduler::ScheduleWeaponTimers();

    // A missing category leaves that body empty; the reminder is still set.
    ASSERT_EQ(Bodies(), (std::vector<std::string>{"Long Rifle is ready", "Long Rifle (Scoped) is ready", ""}));
    // Exact seconds can be expected because neither clock moves between Start and scheduling.
    EXPECT_EQ(SecondsFromNow(LocalNotifications::get_scheduled()[0]), 90 * 60);
    EXPECT_EQ(SecondsFromNow(LocalNotifications::get_scheduled()[1]), 10 * 60);
    EXPECT_EQ(SecondsFromNow(LocalNotifications::get_scheduled()[2]), 20 * 60);
}

}  // namespace

/*
 * Exercises the event manager: which event is current, which ones count as seen, when one is
 * shown, and how its artwork is loaded and let go. Most tests turn short rows into event records,
 * give them to the singleton manager and read the outcome from `shown`, the list of ids displayed.
 * Seen ids are stored in the player profile, while windows are judged by the trusted clock, except
 * for the status text, which reads the device's local clock. The last group runs with asset
 * bundles, where artwork arrives over several frames and has to be waited for.
 */
#include "app/ScheduledEventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/AssetBytes.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/ScheduledEventFixture.h"
#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "engine/Texture2D.h"
#include "debug/DebugMenu.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"
#include "screens/PopupStack.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "storage/DateTime.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::DateTime;
using game::ScheduledEventDefinition;
using game::ScheduledEventManager;

// One event in short form. The constructor lets the tables below leave out trailing fields: the
// default window is days 1 to 28, with no mission and outcome 0, which matches either result of a
// mission.
struct EventRow {
    EventRow(std::string id_, int kind_, int priority_, int startDay_ = 1, int endDay_ = 28,
              std::string missionId_ = "", int outcome_ = 0)
        : id(std::move(id_)), kind(kind_), priority(priority_), startDay(startDay_), endDay(endDay_),
          missionId(std::move(missionId_)), outcome(outcome_) {}
    std::string id;
    int kind;
    int priority;
    int startDay;
    int endDay;
    std::string missionId;
    int outcome;
};

// Events made here have no artwork. Tests that need some set it afterwards on the record they
// fetch with FindById.
std::shared_ptr<ScheduledEventDefinition> MakeEvent(const EventRow& row) {
    auto event = std::make_shared<ScheduledEventDefinition>();
    event->set_Id(row.id);
    event->set_Kind(row.kind);
    event->set_Priority(row.priority);
    event->set_Start(ScheduledEventFixture::At(row.startDay));
    event->set_End(ScheduledEventFixture::At(row.endDay));
    event->set_MissionId(row.missionId);
    event->set_Outcome(row.outcome);
    event->set_StoreItemId("item." + row.id);  // shown without an image
    return event;
}

class ScheduledEventManagerTest : public ScheduledEventFixture {
protected:
    // Replaces the singleton's records and returns it. Order matters: the rows become records in
    // the order given, which can decide between equal matches.
    ScheduledEventManager& Events(const std::vector<EventRow>& rows) {
        ScheduledEventManager& manager = *ScheduledEventManager::get_Instance();
        std::vector<std::shared_ptr<ScheduledEventDefinition>> events;
        for (const EventRow& row : rows) events.push_back(MakeEvent(row));
        manager.set_Records(std::move(events));
        return manager;
    }
    // Turns a missing event into "(none)", so a table of cases can expect no event and a failure
    // prints ids, not pointers.
    static std::string IdOf(const ScheduledEventDefinition* event) { return event ? event->get_Id() : "(none)"; }
};

TEST_F(ScheduledEventManagerTest, TheCurrentEventIsChosenByKindWindowAndPriority) {
    // The two events at priority 3 tie, and the one that ends sooner wins: "high-soon" ends on day
    // 20, "high-late" on day 25. "past" and "future" have the highest priority but lie outside
    // their windows at the fixture's starting time.
    ScheduledEventManager& events = Events({
        {"past", 2, 9, 1, 10},
        {"low", 2, 1, 10, 20},
        {"high-late", 2, 3, 10, 25},
        {"high-soon", 2, 3, 12, 20},
        {"other-kind", 1, 7, 1, 28},
        {"future", 2, 9, 16, 28},
    });
    // Kind 5 is not the kind of any row; it asks across kinds, so "other-kind" with priority 7
    // beats the 3 of "high-soon". Kind 3 matches nothing.
    struct Case {
        int kind;
        const char* expected;
    } cases[] = {{2, "high-soon"}, {1, "other-kind"}, {5, "other-kind"}, {3, "(none)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(IdOf(events.GetCurrentEvent(c.kind, true)), c.expected);
    }
    // On day 21 "low" and "high-soon" have ended. Of the two still open, "future" has priority 9
    // against 3, so it wins even though "high-late" ends sooner: the end date only breaks ties.
    clock.Sync(At(21));
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, true)), "future");  // starts on day 16, priority 9
    // Without trusted time no window can be judged, so even the widest question finds nothing.
    game::TrustedClock::ResetSync();
    EXPECT_EQ(events.GetCurrentEvent(5, false), nullptr);
}

TEST_F(ScheduledEventManagerTest, SeenEventsAreSkippedOnlyWhenAskedAndTheSeenStateIsSavedAndReset) {
    ScheduledEventManager& events = Events({{"first", 2, 5}, {"second", 2, 1}});
    ScheduledEventManager::MarkSeen("first", true);
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_TRUE(events.FindById("first")->get_Seen());
    // The second argument asks for seen events to be skipped. With it "second" (priority 1) comes
    // up; without it "first" (priority 5) is still the current event.
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, true)), "second");
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, false)), "first");

    // Cleared so that the next check shows whether marking the same id again changes anything.
    profile.set_IsDirty(false);
    ScheduledEventManager::MarkSeen("first", true);
    EXPECT_FALSE(profile.get_IsDirty()) << "an id already seen does not dirty the profile";

    const std::string saved = profile.WriteText(false);
    game::PlayerProfile reloaded;
    reloaded.ReadText(saved);
    // The saved text is read into a separate profile, so the id must have passed through the text.
    // It is there once although it was marked twice.
    EXPECT_EQ(reloaded.get_ListRecord().get_Items(), (std::vector<std::string>{"first"}));

    // Clears the ids in the profile and the flag on the loaded records alike. If either were left,
    // the event would look seen to one caller and new to another.
    events.ResetSeen();
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_FALSE(ScheduledEventManager::IsSeen("first"));
    EXPECT_FALSE(events.FindById("first")->get_Seen());
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, true)), "first");
}

// The store item an event sells is looked up in the game data: an event selling
// a weapon the player owns is passed over, whatever its priority.
TEST_F(ScheduledEventManagerTest, AnEventSellingAWeaponThePlayerOwnsIsNeverCurrent) {
    ScheduledEventManager& events = Events({{"owned", 2, 9}, {"new", 2, 5}, {"plain", 2, 1}});
    // Replaces the default item id, which no table contains. "plain" keeps its default and so
    // never counts as selling an owned weapon.
    events.FindById("owned")->set_StoreItemId("store_owned");
    events.FindById("new")->set_StoreItemId("store_new");
    TempAssets assets;
    assets.WriteResource("GameData/DataAssetIndex",
                         DataAssetIndexDocument({{"Weapons", "Weapons"}, {"StoreItems", "StoreItems"}}));
    assets.WriteResource("GameData/Weapons",
                         DataAssetDocument("WeaponDefinition", {{{"id", "rifle_owned"}}, {{"id", "rifle_new"}}}));
    // The chain goes from event to store item to weapon: "owned" sells item "store_owned", whose
    // content id is the weapon "rifle_owned".
    assets.WriteResource("GameData/StoreItems",
                         DataAssetDocument("StoreItemDefinition",
                                           {{{"id", "store_owned"}, {"kind", "1"}, {"contentId", "rifle_owned"}},
                                            {{"id", "store_new"}, {"kind", "1"}, {"contentId", "rifle_new"}}}));
    // Resources loaded earlier are forgotten before the loader starts and the tables are read, so
    // that the files just written are the ones used.
    TempAssets::ForgetLoaded();
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, false)), "owned") << "nothing is owned yet";
    (void)profile.get_OwnedWeapons().AddWeapon("rifle_owned");
    // "owned" has priority 9 but its weapon is now in the profile, so "new" with priority 5 takes
    // its place. Once both rifles are owned, only "plain" with priority 1 remains.
    EXPECT_EQ(IdOf(events.GetCurrentEvent(2, false)), "new");
    (void)profile.get_OwnedWeapons().AddWeapon("rifle_new");
    EXPECT_EQ(IdOf(events.GetCurrentEvent(5, false)), "plain");
    // The database is a singleton, so its tables would otherwise stay in place for the tests that
    // follow.
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
}

TEST_F(ScheduledEventManagerTest, TheResetSeenOptionClearsTheSeenListAndSwitchesItselfOff) {
    ScheduledEventManager::MarkSeen("first", false);
    ASSERT_TRUE(ScheduledEventManager::IsSeen("first"));
    // Marking and checking ids are static calls that work on the profile and do not make the
    // manager, so the option must not rely on one either.
    ASSERT_FALSE(ScheduledEventManager::get_Exists()) << "the option works before the manager was asked for";
    game::DebugOptionBool& option = ScheduledEventManager::get_ResetSeenOption();
    // The option acts as a button: switching it on clears the list, and it then reads as off
    // again, ready to be used once more.
    option.Toggle();
    EXPECT_FALSE(ScheduledEventManager::IsSeen("first"));
    EXPECT_FALSE(option.get_BoolValue());
}

TEST_F(ScheduledEventManagerTest, MissionEventsMatchTheMissionAndAnOutcomeOfZeroMatchesEither) {
    ScheduledEventManager& events = Events({
        {"m2-win", 4, 0, 1, 28, "m2", 1},
        {"m1-any", 4, 0, 1, 28, "m1", 0},
        {"m1-win", 4, 0, 1, 28, "m1", 1},
        {"m1-lose", 4, 0, 1, 28, "m1", 2},
        {"m3-lose-kind1", 1, 0, 1, 28, "m3", 2},
    });
    // Both "m1-any" and "m1-win" fit outcome 1 with equal priority and dates, so the first in the
    // list is returned.
    EXPECT_EQ(IdOf(events.FindMissionEvent("m1", 1, 4)), "m1-any");
    // "m2" has only an event for outcome 1, so asking for outcome 2 finds nothing.
    EXPECT_EQ(IdOf(events.FindMissionEvent("m2", 2, 4)), "(none)");
    // The "m3" event fits the mission and the outcome but is of kind 1, so kind 4 misses it. Kind
    // 5, on the next line, asks across kinds and finds it.
    EXPECT_EQ(IdOf(events.FindMissionEvent("m3", 2, 4)), "(none)");
    EXPECT_EQ(IdOf(events.FindMissionEvent("m3", 2, 5)), "m3-lose-kind1");
}

TEST_F(ScheduledEventManagerTest, AnEventIsShownOnceTheFeatureIsEarnedAndNotAgainOnceSeen) {
    ScheduledEventManager& events = Events({{"spring", 0, 1}});
    events.ShowEventIfAny(0);
    EXPECT_TRUE(shown.empty()) << "not earned";
    // The force option stands in for the earned feature: the profile does not hold the unlock id
    // yet, and the event is shown all the same.
    events.get_ForceOption().SetValue(true, false);
    events.ShowEventIfAny(0);
    EXPECT_EQ(shown, (std::vector<std::string>{"spring"}));
    events.get_ForceOption().SetValue(false, false);
    // The feature is now earned properly and force is off, so being seen is the one thing left to
    // hold the event back.
    profile.AddId("unlock.events");
    ScheduledEventManager::MarkSeen("spring", true);
    events.ShowEventIfAny(0);
    EXPECT_EQ(shown.size(), 1u) << "seen";
    events.get_DisableOption().SetValue(true, false);
    // The disable option wins even though the profile holds the unlock id.
    EXPECT_FALSE(events.get_IsEnabled());
}

TEST_F(ScheduledEventManagerTest, NoEventIsShownWhileTheEventPanelIsOpen) {
    ScheduledEventManager& events = Events({{"spring", 0, 3}, {"summer", 0, 1}});
    events.get_ForceOption().SetValue(true, false);
    EXPECT_FALSE(ScheduledEventManager::get_EventScreenOpen());
    engine::GameObject* panel = engine::GameObject::Create("EventPanel");
    // The manager finds out whether the event screen is open from the presence of this component;
    // no flag is set here.
    panel->AddComponent<game::ScheduledEventPanel>();
    EXPECT_TRUE(ScheduledEventManager::get_EventScreenOpen());
    events.ShowEventIfAny(0);
    // Both ways of showing an event, by kind and by id, are refused while the panel is open.
    events.ActivateById("summer");
    EXPECT_TRUE(shown.empty());
    engine::Object::DestroyImmediate(panel);
    EXPECT_FALSE(ScheduledEventManager::get_EventScreenOpen());
    // The requests refused earlier were dropped, not queued: only these two calls show up in the
    // list. "summer" comes first because it is asked for by id, which ignores the higher priority
    // of "spring".
    events.ActivateById("summer");
    events.ShowEventIfAny(0);
    EXPECT_EQ(shown, (std::vector<std::string>{"summer", "spring"}));
    events.get_ForceOption().SetValue(false, false);
}

TEST_F(ScheduledEventManagerTest, AnAlreadyReadEventOfTheAskedKindIsShownAtOnce) {
    ScheduledEventManager& events = Events({{"shop", 2, 1}, {"spring", 0, 5}});
    events.get_ForceOption().SetValue(true, false);
    // The records are already in place, so there is nothing to wait for. "spring" has the higher
    // priority but is of another kind, so "shop" is shown.
    events.ShowEventWhenLoaded(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"shop"}));
    events.get_ForceOption().SetValue(false, false);
}

TEST_F(ScheduledEventManagerTest, TheDebugPageListsEveryEventAndShowsTheChosenOne) {
    ScheduledEventManager& events = Events({{"spring", 0, 1}, {"autumn", 0, 1}});
    events.RebuildPage();
    ASSERT_NE(events.get_PageEntryOption(), nullptr);
    game::DebugOptionGroup& page = events.get_EventsPage();
    ASSERT_EQ(page.get_Count(), 3);  // back and two events
    game::DebugOption* autumn = nullptr;
    // Option names begin with the event id and may go on after it, so the search compares only the
    // start: rfind from position 0 can match nowhere else.
    for (int i = 0; i < page.get_Count(); ++i)
        if (page.GetOption(i).get_Name().rfind("autumn", 0) == 0) autumn = &page.GetOption(i);
    ASSERT_NE(autumn, nullptr);
    dynamic_cast<game::DebugOptionBool&>(*autumn).Toggle();
    // The chosen event is shown although this test has not earned the feature or switched force
    // on. The option then turns itself off, so it can be used again.
    EXPECT_EQ(shown, (std::vector<std::string>{"autumn"}));
    EXPECT_FALSE(dynamic_cast<game::DebugOptionBool&>(*autumn).get_BoolValue());
}

TEST_F(ScheduledEventManagerTest, TheStatusTextFollowsTheDeviceClock) {
    ScheduledEventDefinition event;
    // The status is judged by the device's local clock, so the window is built around local time.
    // Margins of at least a minute keep the few moments between this line and the checks from
    // changing the answer.
    const DateTime now = DateTime::get_UtcNow().ToLocalTime();
    event.set_Start(now.AddMinutes(1));
    event.set_End(now.AddMinutes(5));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kNotStartedText);
    event.set_Start(now.AddMinutes(-5));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kRunningText);
    event.set_Start(now.AddMinutes(-10));
    event.set_End(now.AddMinutes(-5));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kEndedText);
    // The end is still five minutes in the past, which alone would read as ended. An unset start
    // is decided first and gives the not-started text.
    event.set_Start(DateTime::MinValue());
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kNotStartedText);
}

// The process's time zone for one test (POSIX TZ text), restored afterwards.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        // The text is copied because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (const char* old = std::getenv("TZ")) saved = old;
        setenv("TZ", zone, 1);
        // The C library keeps the zone it has worked out, so it must be told to read TZ again,
        // here and after the restore.
        tzset();
    }
    // Puts back the exact earlier state: a variable that was not set is removed, not left as an
    // empty text, which is a different setting.
    ~ScopedZone() {
        if (saved) setenv("TZ", saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, at the end of its own life, possibly in the
    // middle of another test.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<std::string> saved;
};

TEST_F(ScheduledEventManagerTest, TheStatusTextAndItsStartUpCheckReadTheLocalClockNotUtc) {
    // POSIX writes the offset as what must be added to local time to reach UTC, so "-10" means a
    // zone ahead of UTC, not behind it.
    const ScopedZone zone("XYZ-10");  // ten hours ahead of UTC
    LogCapture log;
    (void)ScheduledEventManager::get_Instance();  // its start-up checks the status texts
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();

    const DateTime local = DateTime::get_UtcNow().ToLocalTime();
    ScheduledEventDefinition event;
    event.set_Start(local.AddMinutes(-5));
    event.set_End(local.AddMinutes(5));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kRunningText)
        << "a window around the local time runs although UTC is ten hours behind it";
    // This window began nine hours ago and ended eight hours ago by local time. UTC is ten hours
    // behind, so read against UTC it would still be an hour from starting and give the not-started
    // text.
    event.set_Start(local.AddMinutes(-9 * 60));
    event.set_End(local.AddMinutes(-8 * 60));
    EXPECT_STREQ(ScheduledEventManager::GetStatusText(event), ScheduledEventManager::kEndedText);
}

// The built-in mode: a mission's result events read their artwork when the mission is left
// (a restart too), and it stays loaded for the results of its next play, whatever the level
// load unloads meanwhile.
TEST_F(ScheduledEventManagerTest, APreloadedResultEventsArtworkOutlivesTheUnloadOfUnusedAssets) {
    ScheduledEventManager& manager = Events({{"beaten", ScheduledEventDefinition::kMissionResultKind, 1, 1, 28, "m1", 1},
                                             {"lost", ScheduledEventDefinition::kMissionResultKind, 1, 1, 28, "m1", 2}});
    TempAssets assets;
    assets.Write("Resources/Textures/Events/trial.png", PngBytes(4, 2, engine::Color32{1, 2, 3, 255}, engine::Color32{4, 5, 6, 255}));
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    ScheduledEventDefinition* beaten = manager.FindById("beaten");
    beaten->set_ArtworkPath("Textures/Events/trial.png");
    beaten->set_DefaultArtworkName("trial");
    // Every language gets the same name, so the result does not depend on the language in use when
    // the test runs.
    for (std::size_t i = 0; i < ScheduledEventDefinition::kLanguageCount; ++i) beaten->SetArtworkName(i, "trial");
    ASSERT_FALSE(beaten->IsReady()) << "its artwork is not read yet";

    manager.PreloadMissionEvents("m1");
    // No frames are stepped: in this mode the artwork is read within the preload call itself, so
    // the event is ready as soon as it returns.
    ASSERT_TRUE(beaten->IsReady());
    (void)engine::Resources::UnloadUnusedAssets();
    // The texture is asked for after the unload. Nothing but the event refers to it, so it
    // survives only because the event holds on to it. The width of 4 shows that it is the picture
    // from the file.
    const auto* texture = dynamic_cast<const engine::Texture2D*>(beaten->GetTexture());
    ASSERT_NE(texture, nullptr) << "the event holds its artwork";
    EXPECT_EQ(texture->get_width(), 4);
    // As the artwork is at hand the event goes on screen at once, without waiting for frames.
    EXPECT_TRUE(ScheduledEventManager::ShowEventScreen(nullptr, beaten));
    EXPECT_EQ(shown, std::vector<std::string>{"beaten"});

    // Let go, the artwork is unloaded with the rest and the event waits for it again.
    manager.OnEventClosed(beaten);
    (void)engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(beaten->GetTexture(), nullptr);
    EXPECT_FALSE(beaten->IsReady());
    game::ContentLoader::ResetLoadingMode();
}

// The asset-bundle mode: artwork comes through content entries of the catalogue.
class ScheduledEventArtworkTest : public ScheduledEventManagerTest {
protected:
    // Puts one real picture, "hunt.png", on disk and in the catalogue. The modes and use counts
    // are static and are reset first, so nothing left by an earlier test counts.
    void SetUp() override {
        ScheduledEventManagerTest::SetUp();
        game::ContentEntry::ClearUseCounts();
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        catalog = std::make_shared<game::ContentCatalog>();
        game::ContentLoader::set_Catalog(catalog);
        // The loader and the catalogue loader must work on the same catalogue, or an entry
        // registered in one would be unknown to the other.
        game::ContentCatalogLoader::get_Instance()->set_Catalog(catalog);
        engine::Texture2D image(4, 3);
        const std::vector<std::uint8_t> png = image.EncodeToPNG();
        entry = game::ContentEntry::CreateForKind(static_cast<int>(game::ContentKind::Texture));
        entry->set_Kind(game::ContentKind::Texture);
        entry->set_Name("hunt.png");
        // The kind and name are set before Initialize, and the local path is asked for only after
        // it.
        entry->Initialize();
        std::filesystem::create_directories(std::filesystem::path(entry->get_LocalPath()).parent_path());
        std::ofstream(entry->get_LocalPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Registered last, when the file is already written, so a lookup never finds an entry
        // without its picture.
        catalog->Register(entry);
    }
    void TearDown() override {
        // Asks first whether the catalogue loader exists, since get_Instance could otherwise make
        // one just to clear it.
        if (game::ContentCatalogLoader::get_Exists()) game::ContentCatalogLoader::get_Instance()->set_Catalog(nullptr);
        game::ContentLoader::set_Catalog(nullptr);
        game::ContentLoader::ResetLoadingMode();
        game::ContentEntry::ClearUseCounts();
        ScheduledEventManagerTest::TearDown();
    }
    // An event whose artwork, in every language, is `name`.
    static void SetArtwork(ScheduledEventDefinition& event, const std::string& name) {
        event.set_ArtworkPath("Textures/Events/" + name + ".png");
        event.set_DefaultArtworkName(name);
        for (std::size_t i = 0; i < ScheduledEventDefinition::kLanguageCount; ++i) event.SetArtworkName(i, name);
    }
    // Steps frames until the manager's image load has ended (the file reads
    // take real time), at most ten seconds.
    bool StepUntilIdle(const ScheduledEventManager& manager) {
        // Uses the steady clock, which a change of the system time cannot move, so the limit stays
        // ten real seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (manager.get_IsBusy() && std::chrono::steady_clock::now() < deadline) Step();
        // False means the time ran out, so callers assert on the result and a stuck load fails the
        // test instead of hanging it.
        return !manager.get_IsBusy();
    }

    std::shared_ptr<game::ContentCatalog> catalog;
    std::shared_ptr<game::ContentEntry> entry;
};

TEST_F(ScheduledEventArtworkTest, AnEventIsShownOnceItsArtworkHasComeThroughItsContentEntryAndUnloadReleasesIt) {
    ScheduledEventManager& manager = Events({{"hunt", 0, 1}});
    ScheduledEventDefinition* hunt = manager.FindById("hunt");
    SetArtwork(*hunt, "hunt");
    profile.AddId("unlock.events");

    // The call returns with the load merely begun; the event appears only when later frames have
    // finished it.
    manager.ShowEvent(hunt, false);
    EXPECT_TRUE(manager.get_IsBusy()) << "the artwork arrives some frames later";
    EXPECT_TRUE(shown.empty()) << "nothing is shown before the artwork has come";
    manager.ShowEvent(hunt, false);  // a second display waits for the first
    ASSERT_TRUE(StepUntilIdle(manager));
    // Two calls were made during one load, yet the event is displayed once.
    EXPECT_EQ(shown, std::vector<std::string>{"hunt"});
    // The event keeps the catalogue's own entry along with the texture, which is what lets it
    // release the entry when it closes.
    EXPECT_EQ(hunt->get_TextureEntry(), entry);
    ASSERT_NE(hunt->GetTexture(), nullptr);
    EXPECT_TRUE(hunt->IsReady());
    EXPECT_TRUE(entry->get_IsLoaded());

    // Closing lets go of the texture and the entry together. Unlike in the built-in mode test, no
    // unload of unused assets is needed for the texture to be gone.
    manager.OnEventClosed(hunt);
    EXPECT_EQ(hunt->get_TextureEntry(), nullptr);
    EXPECT_EQ(hunt->GetTexture(), nullptr);
    EXPECT_FALSE(entry->get_IsLoaded()) << "the entry was released with its texture";
}

TEST_F(ScheduledEventArtworkTest, ArtworkThatCannotComeShowsNothingAndReportsOnlyWhenAsked) {
    ScheduledEventManager& manager = Events({{"gone", 0, 1}});
    ScheduledEventDefinition* gone = manager.FindById("gone");
    SetArtwork(*gone, "missing_art");
    // Counted beforehand because the popup stack is shared and may not be empty; only the
    // difference matters.
    const std::size_t popupsBefore = game::PopupStack::get_Instance().get_Popups().size();

    // The second argument says whether a failure is reported. With false the load ends quietly: no
    // event and no popup.
    manager.ShowEvent(gone, false);
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(game::PopupStack::get_Instance().get_Popups().size(), popupsBefore);

    // The failed attempt left the manager idle, so the same event can be tried again. This time
    // one popup is added, and the event is still not shown.
    manager.ShowEvent(gone, true);
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(game::PopupStack::get_Instance().get_Popups().size(), popupsBefore + 1) << "the failure is reported";
}

TEST_F(ScheduledEventArtworkTest, ALoadRegistersAWebEntryForArtworkTheCatalogueLacks) {
    const std::string path = dataFolder->get_path() + "/events_under_test.xml";
    // The three records cover the three cases: artwork the catalogue already has, artwork it
    // lacks, and no artwork at all.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>
<ScheduledEventDefinition>
  <Record><id>known</id><artworkPath>Textures/Events/hunt.png</artworkPath><defaultArtworkName>hunt</defaultArtworkName><artworkName1>hunt</artworkName1></Record>
  <Record><id>fresh</id><artworkPath>Textures/Events/autumn.png</artworkPath><defaultArtworkName>autumn</defaultArtworkName><artworkName1>autumn</artworkName1></Record>
  <Record><id>plain</id></Record>
</ScheduledEventDefinition>
)";
    ScheduledEventManager& manager = *ScheduledEventManager::get_Instance();
    // Taken after the manager is made and before the file is read, so it includes the entry from
    // SetUp and the difference is due to the load alone.
    const std::size_t before = catalog->GetList(game::ContentKind::Texture).size();
    manager.LoadFile(path);
    manager.OnLoaded();
    ASSERT_NE(manager.FindById("fresh"), nullptr);

    // The lookup leaves out the file ending: "hunt" finds the entry named "hunt.png". The entry
    // made for "autumn" is found in the same way, while its stored name keeps ".png".
    EXPECT_EQ(game::ContentLoader::FindEntry("hunt"), entry) << "a catalogued artwork keeps its entry";
    // Named by the whole artwork path, as the texture routine names the entries it makes.
    const std::shared_ptr<game::ContentEntry> made = game::ContentLoader::FindEntry("Textures/Events/autumn");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_Name(), "Textures/Events/autumn.png");
    EXPECT_EQ(made->get_Kind(), game::ContentKind::Texture);
    // The new entry is marked as not shipped, since its picture does not come with the game.
    EXPECT_FALSE(made->get_Shipped());
    // Only "fresh" adds an entry: the artwork of "known" is already catalogued and "plain" names
    // none.
    EXPECT_EQ(catalog->GetList(game::ContentKind::Texture).size(), before + 1)
        << "one entry more, for the one artwork the catalogue lacked";
}

}  // namespace

/*
 * Opens the location download screen and the content download panel on a running engine, steps
 * frames, and checks what comes out: the state or mode, the texts and groups, the popups and the
 * close actions sent. Both fixtures hang an ActionWatch into the static action dispatch as a
 * filter, and both build their object inactive so that the data and the wired parts are in place
 * before it starts. The location screen runs in the booted game, the panel on the plainer engine
 * fixture. The reachability status is set by hand, which lets a test go offline at a chosen
 * moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/WaitUntil.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/LocalWebHost.h"
#include "engine/Texture2D.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "missions/LocationContent.h"
#include "screens/ActionWatch.h"
#include "screens/BootedGameFixture.h"
#include "screens/PopupStack.h"
#include "screens/RootObject.h"
#include "screens/flow/ContentDownloadPanel.h"
#include "screens/flow/LocationDownloadScreen.h"
#include "screens/menus/ScreenHolders.h"
#include "services/DownloadProgress.h"
#include "services/ReachabilityRelay.h"
#include "storage/FileLocations.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::ContentDownloadPanel;
using game::ContentEntry;
using game::LocationDownloadRequest;
using game::LocationDownloadScreen;
using game::ReachabilityStatus;

// The shipped game on its game flow screen with content simulated missing for
// every location but the start location (the forest): the canyon's fetch
// fails at once. Every action sent from the download screen is recorded.
class LocationDownloadScreenTest : public BootedGameFixture {
protected:
    // The steps after the boot need the game on its flow screen. A fatal failure inside
    // BootToGameFlow returns only from that call, so it is checked here before going on. The popup
    // count is read last, which keeps popups from the boot out of NewPopups.
    void SetUp() override {
        BootedGameFixture::SetUp();
        BootToGameFlow();
        if (HasFatalFailure()) return;
        game::LocationContent::get_SimulateContentOption().SetValue(true, false);
        game::ReachabilityRelay::get_Instance()->set_Status(ReachabilityStatus::ReachableViaWiFi);
        game::VromiActionDispatch::AddFilter(&watch);
        popupsBefore = game::PopupStack::get_Instance().get_Popups().size();
    }
    // The dispatch was given the address of a fixture member, so the filter is taken out before
    // the fixture is destroyed. The simulation option is reached statically and is put back to
    // false for whatever runs next.
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        game::LocationContent::get_SimulateContentOption().SetValue(false, false);
        BootedGameFixture::TearDown();
    }
    // Builds the screen on an inactive object, so the progress parts and the data are set before
    // it becomes active. The one Step at the end runs its first frame; a test therefore sees the
    // state after the start, and content that is already there has closed the screen by then.
    LocationDownloadScreen* Open(const std::any& data) {
        auto* object = engine::GameObject::Create("LocationDownload");
        object->SetActive(false);
        auto* screen = object->AddComponent<LocationDownloadScreen>();
        screen->progressGroup = engine::GameObject::Create("Progress");
        screen->progressText = engine::GameObject::Create("ProgressText")->AddComponent<game::VromiText>();
        screen->set_Data(data);
        object->SetActive(true);
        Step();
        return screen;
    }
    // Counts from the number taken in SetUp. The subtraction is unsigned, so it relies on the
    // stack not falling below that number during a test.
    [[nodiscard]] std::size_t NewPopups() const {
        return game::PopupStack::get_Instance().get_Popups().size() - popupsBefore;
    }
    // Counts over the whole test, since the list is not cleared between screens: a second screen
    // that closes adds to the first one's count.
    [[nodiscard]] int Sent(const std::string& action) const {
        return static_cast<int>(std::count(watch.actions.begin(), watch.actions.end(), action));
    }

    ActionWatch watch;
    std::size_t popupsBefore = 0;
};

// As the tests use them, state 0 is a running download, 1 a finished one and 2 a failed one. The
// forest is the location whose content is not simulated away, so the screen reaches 1 within the
// single frame of Open.
TEST_F(LocationDownloadScreenTest, ContentAlreadyThereClosesAtOnceAndReopensTheLocation) {
    LocationDownloadScreen* screen = Open(std::string("forest"));
    EXPECT_EQ(screen->get_State(), 1);
    EXPECT_EQ(Sent(LocationDownloadScreen::DefaultOverlayOnAction), 1);
    EXPECT_EQ(game::GameFlowScreen::get_Instance()->get_SelectedLocationId(), "forest");
    EXPECT_EQ(NewPopups(), 0U);
}

TEST_F(LocationDownloadScreenTest, AFailedOrOfflineDownloadClosesOnceWithTheFailurePopup) {
    // The content server does not answer: in asset-bundle mode the canyon's bundle cannot come.
    engine::LocalWebHost::Unregister(game::FileLocations::get_ContentServerUrl());
    LocationDownloadScreen* screen = Open(LocationDownloadRequest("canyon", 1));
    // The failed fetch answers from a download thread: the wait is bounded in time, not frames.
    (void)WaitUntil([&] {
        // The wait steps the engine itself: without frames the screen would have no chance to take
        // in the answer from the download thread.
        Step();
        return screen->get_State() != 0;
    });
    EXPECT_EQ(screen->get_State(), 2) << "the fetch fails";
    EXPECT_EQ(Sent(LocationDownloadScreen::DefaultOverlayOnAction), 1);
    EXPECT_EQ(NewPopups(), 1U);
    // A second answer for the same screen changes nothing.
    LocationDownloadScreen::OnDownloadFinished(0, "canyon");
    EXPECT_EQ(screen->get_State(), 2);
    EXPECT_EQ(Sent(LocationDownloadScreen::DefaultOverlayOnAction), 1);
    // The first screen goes before the next one opens, so the static calls concern one screen at a
    // time. The popup count runs on, which is why the offline case expects 2 and not 1.
    engine::Object::DestroyImmediate(screen->get_gameObject());

    game::ReachabilityRelay::get_Instance()->set_Status(ReachabilityStatus::NotReachable);
    screen = Open(std::string("canyon"));
    EXPECT_EQ(screen->get_State(), 2);
    EXPECT_EQ(screen->get_Progress(), nullptr) << "offline, no download starts";
    EXPECT_EQ(NewPopups(), 2U);
}

TEST_F(LocationDownloadScreenTest, AnAnswerAfterTheScreenIsGoneIsAFinishWithoutAScreen) {
    LocationDownloadScreen* screen = Open(std::string("canyon"));
    engine::Object::DestroyImmediate(screen->get_gameObject());
    ASSERT_FALSE(LocationDownloadScreen::get_Exists());
    // Both counts are taken after the screen is destroyed, because its own fetch may have added to
    // them already. Only the change made by the direct calls below is checked.
    const std::size_t popups = NewPopups();
    const int closes = Sent(LocationDownloadScreen::DefaultOverlayOnAction);
    LocationDownloadScreen::OnDownloadFinished(1, "canyon");
    EXPECT_EQ(NewPopups(), popups + 1);
    EXPECT_EQ(Sent(LocationDownloadScreen::DefaultOverlayOnAction), closes);
    LocationDownloadScreen::OnDownloadFinished(0, "forest");
    EXPECT_EQ(game::GameFlowScreen::get_Instance()->get_SelectedLocationId(), "forest");
}

TEST_F(LocationDownloadScreenTest, TheLocationsPictureComesFromItsFolderAndIsLetGoWithTheScreen) {
    game::LocationDefinition* canyon = game::GameDatabase::get_Instance().FindLocation("canyon");
    ASSERT_NE(canyon, nullptr);
    // The definition belongs to the game database, so its folder is kept here and put back at the
    // end of the test.
    const std::string folder = canyon->get_AssetFolder();
    canyon->set_AssetFolder("canyon");
    const std::shared_ptr<game::ContentCatalog> catalog = game::ContentLoader::get_Catalog();
    ASSERT_NE(catalog, nullptr);
    std::shared_ptr<ContentEntry> entry = ContentEntry::CreateForKind(static_cast<int>(game::ContentKind::Texture));
    entry->set_Kind(game::ContentKind::Texture);
    // The name has to match the path the screen puts together: the asset folder, the prefix, then
    // the first content name of the location. With any other name the catalog would hold an entry
    // that the screen does not ask for.
    entry->set_Name(std::string("Locations/canyon/") + LocationDownloadScreen::LocationPicturePrefix +
                    canyon->GetContentNames().front() + ".png");
    // Kind and name are set before Initialize, and the local path is read only after it.
    entry->Initialize();
    // An output stream does not create folders; without this the file would not open and the
    // picture would silently not be written.
    std::filesystem::create_directories(std::filesystem::path(entry->get_LocalPath()).parent_path());
    // The picture is 6 wide and 4 high, so the width read back from the widget tells that it is
    // this one.
    const std::vector<std::uint8_t> png = engine::Texture2D(6, 4).EncodeToPNG();
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete before the entry is registered.
    std::ofstream(entry->get_LocalPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    catalog->Register(entry);

    // Open is not used here because the picture widget has to be wired while the object is still
    // inactive.
    auto* object = engine::GameObject::Create("LocationDownload");
    object->SetActive(false);
    auto* screen = object->AddComponent<LocationDownloadScreen>();
    auto* picture = engine::GameObject::Create("Picture")->AddComponent<game::VromiWidget>();
    screen->pictureWidget = picture;
    screen->set_Data(std::string("canyon"));
    object->SetActive(true);
    // The number of frames a load takes is not fixed, so the loop is bounded by five seconds of
    // real time; the assertion after it tells a timeout from a picture that arrived.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (picture->get_Texture() == nullptr && std::chrono::steady_clock::now() < deadline) Step();
    ASSERT_NE(picture->get_Texture(), nullptr);
    EXPECT_EQ(picture->get_Texture()->get_width(), 6);
    EXPECT_TRUE(entry->get_IsLoaded());
    engine::Object::DestroyImmediate(object);
    // No frame is stepped after the destruction: the screen has to release the entry while it is
    // being destroyed.
    EXPECT_FALSE(entry->get_IsLoaded()) << "the screen lets its picture go";
    canyon->set_AssetFolder(folder);
}

TEST_F(LocationDownloadScreenTest, TheDataBecomesARequestAndCancelClosesTheScreen) {
    // The object stays inactive throughout, which shows that the conversion happens in set_Data
    // and that Cancel works without a start.
    auto* object = engine::GameObject::Create("Unstarted");
    object->SetActive(false);
    auto* screen = object->AddComponent<LocationDownloadScreen>();
    // Reading the data back with any_cast also checks its type: it throws if set_Data had kept the
    // original value instead of a request.
    const auto requestOf = [&](const std::any& data) {
        screen->set_Data(data);
        return std::any_cast<LocationDownloadRequest>(screen->get_Data());
    };
    // The text is wrapped in std::string because std::any keeps the exact type; a bare literal
    // would be stored as a const char pointer.
    EXPECT_EQ(requestOf(std::string("canyon")).locationSceneName, "canyon");
    EXPECT_EQ(requestOf(LocationDownloadRequest("forest", 3)).mode, 3);
    // A lone number is taken as the mode, and the scene name is then filled in from the mission
    // session.
    const LocationDownloadRequest fromMode = requestOf(std::int32_t{2});
    EXPECT_EQ(fromMode.locationSceneName, root->get_MissionSession()->get_LocationSceneName());
    EXPECT_EQ(fromMode.mode, 2);
    // The 2 is left over from the call before, so this check has to follow it directly.
    EXPECT_EQ(requestOf(3.5f).mode, 2) << "anything else is ignored";
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(LocationDownloadScreen::CancelAction, nullptr, {}));
    EXPECT_EQ(Sent(LocationDownloadScreen::DefaultOverlayOnAction), 1);
}

// The simulated canyon fetch stays where it is: the amount received is the
// session's share of the download's size, the line is written when the amount
// changes, and once nothing has arrived for over 15 s the stall notice shows.
TEST_F(LocationDownloadScreenTest, TheProgressLineShowsTheSessionsShareAndAStalledDownloadShowsTheNotice) {
    auto* object = engine::GameObject::Create("LocationDownload");
    object->SetActive(false);
    auto* screen = object->AddComponent<LocationDownloadScreen>();
    screen->progressGroup = engine::GameObject::Create("Progress");
    screen->progressText = engine::GameObject::Create("ProgressText")->AddComponent<game::VromiText>();
    screen->progressMeter = engine::GameObject::Create("Meter")->AddComponent<game::VromiMeter>();
    screen->stallNotice = engine::GameObject::Create("Stalled")->get_transform();
    // A marker text: it can only disappear if the screen writes the line.
    screen->progressText->set_Text("before");
    screen->set_Data(std::string("canyon"));
    object->SetActive(true);
    Step();
    ASSERT_NE(screen->get_Progress(), nullptr);
    EXPECT_FALSE(screen->stallNotice->get_gameObject()->get_activeSelf());
    EXPECT_NE(screen->progressText->get_Text(), "before") << "the first amount seen writes the line";

    const game::MissionSession* session = root->get_MissionSession();
    float fraction = 0.0f;
    ASSERT_TRUE(session->GetContentFetchProgress("canyon", fraction));
    const float bytes = static_cast<float>(session->GetContentFetchSize("canyon"));
    ASSERT_GT(bytes, 0.0f);
    StepSeconds(0.6f);
    // The session gives a share from 0 to 1 and a size in bytes. A share of 0.25 of a 40 megabyte
    // fetch would show 10 received of 40 in total.
    EXPECT_FLOAT_EQ(screen->get_ReceivedMb(), fraction * bytes / LocationDownloadScreen::BytesPerMegabyte);
    EXPECT_FLOAT_EQ(screen->get_TotalMb(), bytes / LocationDownloadScreen::BytesPerMegabyte);
    // Writing over the line by hand makes a needless rewrite visible, because the old text would
    // come back.
    screen->progressText->set_Text("unchanged");
    StepSeconds(0.6f);
    EXPECT_EQ(screen->progressText->get_Text(), "unchanged") << "the same amount again rewrites nothing";

    // The stepped time adds up to 0.6 + 0.6 + 13.4 = 14.6 s, just short of the limit. The next 1.5
    // s bring it to 16.1 s, past it.
    StepSeconds(13.4f);
    EXPECT_FALSE(screen->stallNotice->get_gameObject()->get_activeSelf()) << "15 s have not passed yet";
    StepSeconds(1.5f);
    EXPECT_TRUE(screen->stallNotice->get_gameObject()->get_activeSelf());
}

TEST_F(LocationDownloadScreenTest, ARunningDownloadEndsOnlyWhenTheWatcherReportsTheNetworkGone) {
    LocationDownloadScreen* screen = Open(std::string("canyon"));
    ASSERT_EQ(screen->get_State(), 0);
    // Without a watcher nothing reports the network lost: the poll of the next
    // frame, long enough after the first, does not end the download.
    engine::Object::DestroyImmediate(game::ReachabilityRelay::get_Instance()->get_gameObject());
    ASSERT_FALSE(game::ReachabilityRelay::get_Exists());
    // One frame now lasts a full second of game time, so a single Step is enough to reach the next
    // network poll.
    GetEngine().set_frameStep(1.0f);
    Step();
    EXPECT_NE(screen->get_State(), 2) << "no failure: the download runs on or has finished";
    EXPECT_EQ(NewPopups(), 0U);
}

// The panel over a list of content entries, with an application root that has
// no profile (its equipped guns count as ready) unless a test removes it.
class ContentDownloadPanelTest : public EngineFixture {
protected:
    // The status is set to reachable before a panel opens, since the panel checks the network as
    // it runs and would otherwise depend on the relay's starting value.
    void SetUp() override {
        EngineFixture::SetUp();
        game::VromiActionDispatch::AddFilter(&watch);
        game::ReachabilityRelay::get_Instance()->set_Status(ReachabilityStatus::ReachableViaWiFi);
    }
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        EngineFixture::TearDown();
    }
    // Unlike the other fixture's Open, this one steps no frame: the caller decides how many frames
    // pass before it looks.
    ContentDownloadPanel* Open(const std::any& data) {
        auto* object = engine::GameObject::Create("DownloadPanel");
        object->SetActive(false);
        auto* panel = object->AddComponent<ContentDownloadPanel>();
        panel->titleText = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
        panel->downloadingGroup = engine::GameObject::Create("Downloading");
        panel->interruptedGroup = engine::GameObject::Create("Interrupted");
        panel->set_Data(data);
        object->SetActive(true);
        return panel;
    }
    static ContentDownloadPanel::Entries OneEntry() {
        auto entry = std::make_shared<game::ContentEntry>();
        // 100 * 1048576 is 104857600 bytes, which still fits in a 32-bit int.
        entry->set_Size(100 * 1048576);
        return {entry};
    }
    [[nodiscard]] int Closes() const {
        return static_cast<int>(std::count(watch.actions.begin(), watch.actions.end(),
                                           ContentDownloadPanel::CloseDialogAction));
    }

    ActionWatch watch;
};

TEST_F(ContentDownloadPanelTest, NoEntriesOrAResumeGiveTheInterruptedLayout) {
    // Data with no value at all means an interrupted download. An empty list is something else: it
    // gives mode 0, as a later test shows.
    ContentDownloadPanel* panel = Open(std::any());
    Step();
    EXPECT_EQ(panel->get_Mode(), 1);
    EXPECT_TRUE(panel->interruptedGroup->get_activeSelf());
    EXPECT_FALSE(panel->downloadingGroup->get_activeSelf());
    EXPECT_EQ(panel->titleText->get_Text(), game::UiHelpers::Localize(ContentDownloadPanel::DownloadInterruptedTitle));
    engine::Object::DestroyImmediate(panel->get_gameObject());

    panel = Open(std::any(OneEntry()));
    Step();
    EXPECT_EQ(panel->get_Mode(), 0);
    panel->OnApplicationPause(true);
    EXPECT_EQ(panel->get_Mode(), 0) << "going to the background changes nothing yet";
    // No Step follows: coming back from the background switches the layout inside the call.
    panel->OnApplicationPause(false);
    EXPECT_EQ(panel->get_Mode(), 1);
}

TEST_F(ContentDownloadPanelTest, ReadyGunsAskOnceToCloseAndWithoutTheHomeScreenTheGapIsLogged) {
    // The tests that expect the panel to close create the root object first; the lost network test
    // does without it and sees no close.
    CreateRootObject();
    auto* home = engine::GameObject::Create("Home")->AddComponent<game::HomeScreenAnchor>();
    ContentDownloadPanel* panel = Open(std::any(OneEntry()));
    // Five frames, though one close is expected: a panel that asked again in each frame would be
    // caught here.
    Step(5);
    EXPECT_EQ(Closes(), 1);
    EXPECT_TRUE(panel->get_CloseSent());
    engine::Object::DestroyImmediate(panel->get_gameObject());
    engine::Object::DestroyImmediate(home->get_gameObject());

    // The capture starts only now, so the error found in it comes from the second panel, opened
    // with the home anchor gone. That panel still asks to close, which brings the running count to
    // 2.
    LogCapture log;
    Open(std::any(OneEntry()));
    Step(5);
    EXPECT_EQ(Closes(), 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "home screen is missing"));
}

TEST_F(ContentDownloadPanelTest, AnEmptyListDownloadsNothingAndClosesOnceTheGunsAreReady) {
    CreateRootObject();
    auto* home = engine::GameObject::Create("Home")->AddComponent<game::HomeScreenAnchor>();
    // The explicit type matters: this is a list with nothing in it, not an empty std::any.
    ContentDownloadPanel* panel = Open(std::any(ContentDownloadPanel::Entries{}));
    Step();
    EXPECT_EQ(panel->get_Mode(), 0);
    EXPECT_TRUE(panel->downloadingGroup->get_activeSelf());
    EXPECT_FALSE(panel->interruptedGroup->get_activeSelf());
    Step(5);
    EXPECT_EQ(Closes(), 1);
    engine::Object::DestroyImmediate(home->get_gameObject());
}

TEST_F(ContentDownloadPanelTest, ALostNetworkSwitchesToTheInterruptedLayoutAndStopsTheChecks) {
    ContentDownloadPanel* panel = Open(std::any(OneEntry()));
    Step();
    ASSERT_EQ(panel->get_Mode(), 0);
    game::ReachabilityRelay::get_Instance()->set_Status(ReachabilityStatus::NotReachable);
    // Half a second lies inside the one-second interval of the check; together with the next
    // second 1.5 s have passed, so a check has seen the loss.
    StepSeconds(0.5f);
    EXPECT_EQ(panel->get_Mode(), 0) << "the network is checked once a second";
    StepSeconds(1.0f);
    EXPECT_EQ(panel->get_Mode(), 1);
    EXPECT_TRUE(panel->interruptedGroup->get_activeSelf());
    EXPECT_FALSE(panel->downloadingGroup->get_activeSelf());
    game::ReachabilityRelay::get_Instance()->set_Status(ReachabilityStatus::ReachableViaWiFi);
    StepSeconds(2.0f);
    EXPECT_EQ(panel->get_Mode(), 1) << "leaving the interrupted layout takes a new opening";
    EXPECT_EQ(Closes(), 0);
}

TEST_F(ContentDownloadPanelTest, ThePanelSumsWhatEachDownloadMoves) {
    // A packed entry moves its download size; one without counts its own size.
    auto packed = std::make_shared<game::ContentEntry>();
    packed->set_Size(100 * 1048576);
    packed->set_DownloadSize(40 * 1048576);
    auto plain = std::make_shared<game::ContentEntry>();
    plain->set_Size(10 * 1048576);
    ContentDownloadPanel* panel = Open(std::any(ContentDownloadPanel::Entries{packed, plain}));
    StepSeconds(1.0f);
    ASSERT_NE(panel->get_Progress(), nullptr);
    // 40 for the packed entry and 10 for the plain one make 50; had the packed entry's full size
    // been counted, the sum would be 110.
    EXPECT_EQ(panel->get_Progress()->get_TotalBytes(), 50 * 1048576);
}

TEST_F(ContentDownloadPanelTest, WrongDataAndAnUnknownModeAreRefused) {
    auto* object = engine::GameObject::Create("Panel");
    object->SetActive(false);
    auto* panel = object->AddComponent<ContentDownloadPanel>();
    // The panel throws on data of a type it does not know, where the location screen ignores it.
    // Modes 0 and 1 are the two layouts, so 2 is the first value out of range.
    EXPECT_THROW(panel->set_Data(std::any(std::string("entries"))), engine::ArgumentException);
    EXPECT_THROW(panel->SetMode(2), engine::ArgumentException);
}

}  // namespace

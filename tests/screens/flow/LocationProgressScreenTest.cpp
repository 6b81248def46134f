/*
 * Opens the location progress screen through a UI state machine and checks its transitions, its
 * ready delay, the look of its mission slots and the assets its panel loads and releases. The
 * fixture ties one shipped mission to a location record of its own, and tests attach further
 * missions where they need them. Open routes the show action into the state machine, lets the test
 * adjust the loaded screen, then steps the frame in which it starts. Database entries and the
 * content catalog are shared state, so tests that change them put them back. The MissionSlot tests
 * at the end step a slot by hand, with no screen around it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/LocationContent.h"
#include "missions/MissionLocation.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/GameFlowScreen.h"
#include "screens/flow/LocationProgressPanel.h"
#include "screens/flow/LocationProgressScreen.h"
#include "screens/flow/MissionSlot.h"
#include "screens/menus/MenuScreenFixture.h"
#include "weapons/ScriptedContentEntry.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::LocationProgressScreen;
using game::MissionSlot;

// The id has to exist in the shipped database, since Mission() dereferences the lookup without a
// check. It must also sort first among the forest's missions, because the tests expect it in slot
// 0.
constexpr const char* kMission = "forest_deer_hunt";

long Count(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

// The deer hunt as the one mission of the kind-1 location "forest"; the
// location progress screen opens from its state on its opening action.
class LocationProgressScreenTest : public MenuScreenFixture {
protected:
    // The assertion leaves SetUp when the base fails, before root is used. Init has to run before
    // the attachments: it gives the missions their default locations, which are then cleared and
    // replaced by the one made here.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        session = root->get_MissionSession();
        session->Init();  // the locations of the shipped data
        record = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
        // Kind 1 is what makes the slots show the target animal in place of the mission title.
        record->set_Kind(1);
        record->set_SceneName("forest");
        // The location is built on a raw pointer to the record, so the record has to outlive it.
        location = std::make_unique<game::MissionLocation>(record.get());
        Mission().set_Location(nullptr);  // the session gave it the default location
        Mission().AttachLocation(location.get());
        // The forest's vehicle and wild-attack missions stay out of it: the panel keeps a slot past the missions.
        Convoy().set_Location(nullptr);
        WildAttack().set_Location(nullptr);
        session->set_CurrentMissionId(kMission);
        session->set_Progress(std::make_unique<game::MissionProgress>());
    }
    // The missions live in the database and were handed a raw pointer to the fixture's location.
    // All three are detached, because some tests attach the other two as well, and this happens
    // while the location still exists.
    void TearDown() override {
        Mission().set_Location(nullptr);
        Convoy().set_Location(nullptr);
        WildAttack().set_Location(nullptr);
        MenuScreenFixture::TearDown();
    }
    static game::MissionDefinition& Mission() { return *game::GameDatabase::get_Instance().GetMission(kMission); }
    static game::MissionDefinition& Convoy() {
        return *game::GameDatabase::get_Instance().GetMission("forest_truck_convoy");
    }
    static game::MissionDefinition& WildAttack() {
        return *game::GameDatabase::get_Instance().GetMission("forest_wild_attack");
    }

    // The content loader's catalog, made when the loader has none (`ownCatalog` says so).
    std::shared_ptr<game::ContentCatalog> Catalog() {
        // Call this once in a test: a second call would find the catalog made by the first and set
        // ownCatalog to false, and the test would then not take its catalog out of the loader
        // again.
        std::shared_ptr<game::ContentCatalog> catalog = game::ContentLoader::get_Catalog();
        ownCatalog = catalog == nullptr;
        if (ownCatalog) {
            catalog = std::make_shared<game::ContentCatalog>();
            game::ContentLoader::set_Catalog(catalog);
        }
        return catalog;
    }
    // A texture entry of the catalog whose local file is a width x height picture.
    std::shared_ptr<game::ContentEntry> RegisterPicture(const std::string& name, int width, int height) {
        std::shared_ptr<game::ContentCatalog> catalog = Catalog();
        std::shared_ptr<game::ContentEntry> entry =
            game::ContentEntry::CreateForKind(static_cast<int>(game::ContentKind::Texture));
        entry->set_Kind(game::ContentKind::Texture);
        entry->set_Name(name);
        // The entry needs its kind and name before Initialize, and the local path is used only
        // afterwards. The file is written in full before the entry goes into the catalog.
        entry->Initialize();
        std::filesystem::create_directories(std::filesystem::path(entry->get_LocalPath()).parent_path());
        const std::vector<std::uint8_t> png = engine::Texture2D(width, height).EncodeToPNG();
        std::ofstream(entry->get_LocalPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        catalog->Register(entry);
        return entry;
    }
    // Tells a test whether it has to clear the loader's catalog at its end; a catalog that was
    // there before is left alone.
    bool ownCatalog = false;

    // `arrange` runs on the screen before its start.
    LocationProgressScreen* Open(int mode, const std::function<void(LocationProgressScreen&)>& arrange = {}) {
        // The machine gets a single state, named like the action that opens it. The state's object
        // is then found by that name to point it at the screen's resource.
        states = UiStates({"ShowLocationProgress"});
        engine::GameObject::Find("ShowLocationProgress")->GetComponent<game::VromiStateResource>()->resourcePath =
            "UI/LocationProgress";
        // Show sends its action through the global dispatch, and this handler passes it on to the
        // state machine. It captures the fixture, so it is taken out again as soon as Show
        // returns.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject* sender,
                                                            const std::any& data) {
            return states->HandleAction(action, sender, data);
        });
        LocationProgressScreen::Show(mode, nullptr);
        game::VromiActionDispatch::set_GlobalHandler({});
        // The content is already loaded here but has not had a frame, so what arrange changes is
        // seen by the screen's start.
        if (arrange)
            if (LocationProgressScreen* screen = Shown<LocationProgressScreen>("ShowLocationProgress")) arrange(*screen);
        // The screen is looked up again after this frame; the result may be null, which is why the
        // tests check it before use.
        Step();
        return Shown<LocationProgressScreen>("ShowLocationProgress");
    }
    // Continue taken at once, and how many frames until it is.
    int FramesUntilAccepted(LocationProgressScreen* screen, int limit) {
        // Tries before it steps, so 0 means that Continue was taken without a further frame. The
        // accepted try carries the action out. When the limit is reached the result is -1, which
        // the lower bounds in the tests reject.
        for (int frame = 0; frame < limit; ++frame) {
            if (screen->HandleAction(LocationProgressScreen::ContinueAction, nullptr, {})) return frame;
            Step();
        }
        return -1;
    }
    // The index is not checked, so it has to be below the number of slots of the panel.
    MissionSlot* Slot(LocationProgressScreen* screen, int index) { return screen->progressPanel->slots[index].get(); }

    game::VromiStateMachine* states = nullptr;
    game::MissionSession* session = nullptr;
    std::shared_ptr<game::MissionLocationDefinition> record;
    // Declared after the record it points to, so it is destroyed before it.
    std::unique_ptr<game::MissionLocation> location;
};

TEST_F(LocationProgressScreenTest, ModeZeroAcceptsContinueOnceAfterItsDelayAndLeavesTheMission) {
    LocationProgressScreen* screen = Open(0);
    ASSERT_NE(screen, nullptr);
    // Leaving the mission tidies up what it spawned.
    engine::Ref<engine::GameObject> spawned = engine::GameObject::Create("Spawned");
    session->get_SpawnedObjects().emplace_back(spawned);

    EXPECT_FALSE(screen->HandleAction(LocationProgressScreen::ContinueAction, nullptr, {})) << "not ready yet";
    const int frames = FramesUntilAccepted(screen, 120);
    // Half a second is 30 frames at 60 a second, with one frame of tolerance on either side for
    // where the count begins.
    EXPECT_GE(frames, 29) << "half a second of frames";
    EXPECT_LE(frames, 31);
    EXPECT_EQ(Count(seen.actions, LocationProgressScreen::ReturnToMenuAction), 1);
    // The session's list is empty at once, but the object itself is only checked after one more
    // frame, when its destruction has taken effect.
    EXPECT_TRUE(session->get_SpawnedObjects().empty());
    Step();
    EXPECT_EQ(spawned.get(), nullptr);
    EXPECT_FALSE(screen->HandleAction(LocationProgressScreen::ContinueAction, nullptr, {})) << "only once";
    EXPECT_EQ(Slot(screen, 0)->markerVariant, &Slot(screen, 0)->marker->variants[0]);
    // the slots past the location's missions are hidden
    const std::size_t missions = game::MissionSession::GetLocationMissionsSorted("forest").size();
    // This also guards the index used below: the slot right after the last mission has to exist.
    // With one mission, slot 0 is shown and slot 1 is hidden.
    ASSERT_LT(missions, screen->progressPanel->slots.size()) << "more slots than missions";
    EXPECT_TRUE(Slot(screen, static_cast<int>(missions) - 1)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(Slot(screen, static_cast<int>(missions))->get_gameObject()->get_activeSelf());
}

TEST_F(LocationProgressScreenTest, TheScreenScalesInWhileItsStateIsEnteredAndTheMachineWaitsForIt) {
    LocationProgressScreen* screen = Open(0);
    ASSERT_NE(screen, nullptr);
    engine::Transform* content = screen->get_transform();
    EXPECT_LT(content->get_localScale().x, 1.0f) << "the transition has just begun";
    // The transition starts from a scale of 0.9; the bound lies slightly below it to leave room
    // for rounding.
    EXPECT_GT(content->get_localScale().x, 0.89f);
    EXPECT_NE(states->get_Phase(), game::VromiTransitionPhase::Active) << "entering waits for the transition";
    int frames = 0;
    while (states->get_Phase() != game::VromiTransitionPhase::Active && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_EQ(states->get_Phase(), game::VromiTransitionPhase::Active);
    // A quarter second is 15 frames at 60 a second, and the bounds allow five frames either way.
    EXPECT_GE(frames, 10) << "a quarter second at 60 frames a second";
    EXPECT_LE(frames, 20);
    EXPECT_FLOAT_EQ(content->get_localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(content->get_localScale().y, 1.0f);
}

TEST_F(LocationProgressScreenTest, TheScreenShrinksAwayWhileItsStateIsLeftAndGoesOnceThatEnds) {
    LocationProgressScreen* screen = Open(0);
    ASSERT_NE(screen, nullptr);
    // The entering transition has to be over first, otherwise the screen would start to leave from
    // a size below 1.
    for (int frame = 0; states->get_Phase() != game::VromiTransitionPhase::Active && frame < 60; ++frame) Step();
    ASSERT_EQ(states->get_Phase(), game::VromiTransitionPhase::Active);
    // The transform below is a plain pointer into this object, so the reference is what tells
    // whether it may still be read.
    engine::Ref<engine::GameObject> content(screen->get_gameObject());
    engine::Transform* transform = screen->get_transform();

    // The same state with other data: the shown content is left, then loaded anew.
    ASSERT_TRUE(states->HandleAction(LocationProgressScreen::ShowAction, nullptr, std::any(std::string("again"))));
    EXPECT_EQ(states->get_Phase(), game::VromiTransitionPhase::Leaving) << "leaving waits for the transition";
    float lastScale = transform->get_localScale().x;
    EXPECT_FLOAT_EQ(lastScale, 1.0f) << "it leaves from its shown size";
    int frames = 0;
    while (content.get() != nullptr && frames < 60) {
        Step();
        ++frames;
        // The content may have been destroyed in the frame just stepped; reading its transform
        // after that would touch freed memory.
        if (content.get() == nullptr) break;
        EXPECT_LE(transform->get_localScale().x, lastScale) << "frame " << frames;
        lastScale = transform->get_localScale().x;
    }
    EXPECT_EQ(content.get(), nullptr) << "the left content is unloaded";
    // A fifth of a second is 12 frames at 60 a second. The upper bound leaves four more for the
    // unloading that follows the transition.
    EXPECT_GE(frames, 12) << "a fifth of a second at 60 frames a second";
    EXPECT_LE(frames, 16);
    // This is the scale of the last frame in which the content still existed, so the shrinking was
    // complete before the unload.
    EXPECT_FLOAT_EQ(lastScale, 0.9f) << "it had shrunk to its hidden size";
    EXPECT_NE(Shown<LocationProgressScreen>(LocationProgressScreen::ShowAction), nullptr) << "and shown anew";
}

TEST_F(LocationProgressScreenTest, AMissionOfAKindOneLocationIsLabelledWithItsTargetAnimal) {
    const std::vector<game::AnimalDefinition*> animals = Mission().GetTargetAnimals();
    ASSERT_FALSE(animals.empty());
    ASSERT_NE(animals.front(), nullptr);
    LocationProgressScreen* screen = Open(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Slot(screen, 0)->label.get(), nullptr);
    EXPECT_EQ(Slot(screen, 0)->label->get_Text(), animals.front()->GetDisplayName());
    // Without this check the test would prove nothing if the animal's name and the mission's title
    // were the same text.
    EXPECT_NE(Slot(screen, 0)->label->get_Text(), Mission().GetTitle());
}

TEST_F(LocationProgressScreenTest, ModeOneIsReadyWhenTheWonSlotEndsItsTransition) {
    // The mission has to be recorded before the screen opens, since the panel lays out its slots
    // when it starts.
    Profile().AddId(kMission);  // won and recorded
    LocationProgressScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isReady);
    MissionSlot* slot = Slot(screen, 0);
    EXPECT_TRUE(slot->justCompletedObject->get_activeSelf());
    // 0.2 s of delay and 0.5 s of transition make 0.7 s; the extra 0.05 s keeps rounding in the
    // frame times from leaving the slot just short of its end.
    StepSeconds(0.2f + 0.5f + 0.05f);  // the slot's delay, then its transition
    EXPECT_EQ(slot->position, 0.0f);
    EXPECT_TRUE(screen->isReady);
    // Opening the screen has sent actions as well, so the list is cleared to count only what
    // Continue sends. In mode 1 that is the game flow's opening action, where mode 0 returns to
    // the menu.
    seen.actions.clear();
    EXPECT_TRUE(screen->HandleAction(LocationProgressScreen::ContinueAction, nullptr, {}));
    EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 1);
}

TEST_F(LocationProgressScreenTest, ModeOneFallsBackToTheDelayWhenNoSlotWillReport) {
    struct Case {
        const char* name;
        bool recorded;
        float transition;
    };
    // In both cases no slot reports the end of a transition, so the screen has to become ready by
    // its own delay. The order matters: the second case records the mission in the profile, where
    // it stays, and the first needs it unrecorded.
    const Case cases[] = {{"the mission is not among the completed ones", false, 0.5f},
                          {"a transition of no time", true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recorded) Profile().AddId(kMission);
        LocationProgressScreen* screen =
            Open(1, [&](LocationProgressScreen& opened) { opened.progressPanel->transitionDuration = c.transition; });
        ASSERT_NE(screen, nullptr);
        const int frames = FramesUntilAccepted(screen, 120);
        EXPECT_GE(frames, 29);
        EXPECT_LE(frames, 31);
        // The whole state machine goes with its screen, so that the next case opens on a new one
        // and the lookup by name does not find the old state.
        engine::Object::DestroyImmediate(states->get_gameObject());
        Step();
    }
}

// The forest's hunts in id order fill the three slots: the slots before the
// current mission take the done look, its own the current look, the later
// ones the locked look; the mission texts name the current slot (1-based), or
// in mode 1 the slot after the won one, and none follows the last.
TEST_F(LocationProgressScreenTest, TheSlotsLookDoneCurrentOrLockedAroundTheCurrentMission) {
    // With these two attached the forest has at least three missions, enough for a slot before and
    // a slot after the current one.
    Convoy().AttachLocation(location.get());
    WildAttack().AttachLocation(location.get());
    const std::vector<game::MissionDefinition*> missions = game::MissionSession::GetLocationMissionsSorted("forest");
    ASSERT_GE(missions.size(), 3u);
    ASSERT_EQ(missions[0]->get_Id(), kMission);
    // The id is taken from the sorted list, so the test does not depend on which mission comes
    // third.
    const std::string third = missions[2]->get_Id();
    struct Look {
        bool done;
        float position;
    };
    // A position of 0 is the end of a slot's transition and 1 its start. In the last case the won
    // slot already has the done look but still stands at 1, because its delay has not run out
    // after the first frame. A null text means that the text object is hidden, since no mission
    // follows the last one.
    const struct {
        std::string current;
        int mode;
        Look looks[3];
        const char* firstText;
    } cases[] = {
        {kMission, 0, {{false, 0.0f}, {false, 1.0f}, {false, 1.0f}}, "Hunt 1"},
        {third, 0, {{true, 0.0f}, {true, 0.0f}, {false, 0.0f}}, "Hunt 3"},
        {third, 1, {{true, 0.0f}, {true, 0.0f}, {true, 1.0f}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current + " mode " + std::to_string(c.mode));
        session->set_CurrentMissionId(c.current);
        // Only the last case records a mission, so the cases before it run without a completed one
        // in the profile.
        if (c.mode == 1) Profile().AddId(c.current);
        LocationProgressScreen* screen = Open(c.mode);
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Slot(screen, i)->get_UseDoneScheme(), c.looks[i].done);
            // An exact comparison is possible because no slot is part way through a transition at
            // this point.
            EXPECT_EQ(Slot(screen, i)->position, c.looks[i].position);
        }
        game::VromiText* first = screen->progressPanel->firstMissionText.get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->get_gameObject()->get_activeSelf(), c.firstText != nullptr);
        if (c.firstText != nullptr) EXPECT_EQ(first->get_Text(), c.firstText);
        engine::Object::DestroyImmediate(states->get_gameObject());
        Step();
    }
}

TEST_F(LocationProgressScreenTest, ADelayOfNothingIsReadyAtOnce) {
    // The delay is set before the screen starts; the single frame inside Open is then enough to
    // make it ready.
    LocationProgressScreen* screen = Open(0, [](LocationProgressScreen& opened) { opened.readyDelay = 0.0f; });
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->HandleAction(LocationProgressScreen::ContinueAction, nullptr, {}));
}

TEST_F(LocationProgressScreenTest, TheLocationsPictureLoadsFromItsFolderAndGoesWhenThePanelIsDisabled) {
    game::LocationDefinition* forest = game::GameDatabase::get_Instance().FindLocation("forest");
    ASSERT_NE(forest, nullptr);
    const std::string folder = forest->get_AssetFolder();
    const std::string image = forest->get_ImageName();
    // With a known folder and image name the path the panel asks for can be written out below;
    // both old values are put back at the end.
    forest->set_AssetFolder("forest");
    forest->set_ImageName("dusk");
    std::shared_ptr<game::ContentEntry> entry = RegisterPicture(
        std::string("Locations/forest/") + game::LocationProgressPanel::LocationImagePrefix + "dusk.png", 7, 3);

    game::VromiWidget* picture = nullptr;
    // The widget is created and wired before the start, because the panel looks for its picture
    // when it starts. It is captured by reference so that the test can watch it afterwards.
    LocationProgressScreen* screen = Open(0, [&picture](LocationProgressScreen& opened) {
        picture = engine::GameObject::Create("Picture")->AddComponent<game::VromiWidget>();
        opened.progressPanel->locationImage = picture;
    });
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(picture, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (picture->get_Texture() == nullptr && std::chrono::steady_clock::now() < deadline) Step();
    ASSERT_NE(picture->get_Texture(), nullptr);
    EXPECT_EQ(picture->get_Texture()->get_width(), 7);
    // The panel holds the entry for as long as it shows the picture; disabling it has to drop the
    // reference and unload the texture in the same call.
    EXPECT_EQ(screen->progressPanel->get_ImageEntry(), entry);
    screen->progressPanel->set_enabled(false);
    EXPECT_EQ(screen->progressPanel->get_ImageEntry(), nullptr);
    EXPECT_FALSE(entry->get_IsLoaded()) << "the panel lets its picture go";

    forest->set_AssetFolder(folder);
    forest->set_ImageName(image);
    if (ownCatalog) game::ContentLoader::set_Catalog(nullptr);
}

// A picture the content loader holds already shows in the frame of the
// panel's start, with no entry for the panel to hold.
TEST_F(LocationProgressScreenTest, APictureTheLoaderHoldsShowsAtOnce) {
    game::LocationDefinition* forest = game::GameDatabase::get_Instance().FindLocation("forest");
    ASSERT_NE(forest, nullptr);
    const std::string image = forest->get_ImageName();
    forest->set_ImageName("noon");
    game::ContentLoader::ResetLoadingMode();
    // The loading mode is static state of the loader, so it is reset before it is chosen here and
    // reset again at the end.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    std::shared_ptr<game::ContentEntry> entry = RegisterPicture(
        "Locations/" + forest->get_AssetFolder() + "/" + game::LocationProgressPanel::LocationImagePrefix + "noon.png", 9, 4);
    (void)entry->BeginLoad({});  // the texture comes in a later frame
    // The texture has to be loaded before the screen opens, otherwise the panel would fetch it
    // like any other picture.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!entry->get_IsLoaded() && std::chrono::steady_clock::now() < deadline) Step();
    ASSERT_TRUE(entry->get_IsLoaded());

    game::VromiWidget* picture = nullptr;
    LocationProgressScreen* screen = Open(0, [&picture](LocationProgressScreen& opened) {
        picture = engine::GameObject::Create("Picture")->AddComponent<game::VromiWidget>();
        opened.progressPanel->locationImage = picture;
    });
    ASSERT_NE(screen, nullptr);
    // Only the one frame inside Open has passed, so the texture came from what the loader already
    // held.
    ASSERT_NE(picture->get_Texture(), nullptr) << "no wait for a fetch";
    EXPECT_EQ(picture->get_Texture()->get_width(), 9);
    // The load was begun by the test and not by the panel, so the panel has nothing to let go and
    // the test releases the entry itself.
    EXPECT_EQ(screen->progressPanel->get_ImageEntry(), nullptr);

    (void)entry->Release(false);
    forest->set_ImageName(image);
    if (ownCatalog) game::ContentLoader::set_Catalog(nullptr);
    game::ContentLoader::ResetLoadingMode();
}

// The slot markers are assets of the location's own folder (the shipped forest's
// carry them, as the first test shows): a location whose folder holds none shows
// its slots without markers.
TEST_F(LocationProgressScreenTest, ALocationWhoseFolderHoldsNoMarkersShowsItsSlotsWithoutThem) {
    game::LocationDefinition* forest = game::GameDatabase::get_Instance().FindLocation("forest");
    ASSERT_NE(forest, nullptr);
    const std::string folder = forest->get_AssetFolder();
    ASSERT_FALSE(folder.empty()) << "the shipped forest has a folder of its own";
    forest->set_AssetFolder("nowhere");
    LocationProgressScreen* screen = Open(0);
    // The folder is put back before the first assertion, so that a failure cannot leave the shared
    // definition changed. The screen has read it by then, during the frame inside Open.
    forest->set_AssetFolder(folder);
    ASSERT_NE(screen, nullptr);
    MissionSlot* slot = Slot(screen, 0);
    EXPECT_TRUE(slot->get_gameObject()->get_activeSelf());
    EXPECT_EQ(slot->marker.get(), nullptr);
    EXPECT_EQ(slot->markerVariant, nullptr);
}

TEST_F(LocationProgressScreenTest, ThePanelKeepsTheCurrentLocationsMenuAssetLoadedWhileItIsEnabled) {
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    std::shared_ptr<game::ContentCatalog> catalog = Catalog();
    // The panel asks for the menu asset of the session's current location, so that location is set
    // before the screen opens.
    session->SetLocationSceneName("forest");
    ASSERT_NE(session->GetCurrentLocationDefinition(), nullptr);
    game::LocationContent* content = session->GetLocationContent("forest");
    ASSERT_NE(content, nullptr);
    game::ContentAssetRef* preview = content->GetAssetRef(game::LocationAssetKind::Preview);
    ASSERT_NE(preview, nullptr);
    // A scripted entry stands in for the bundle and counts its loads. It is registered under the
    // path of the preview asset, which is how the loader finds it.
    auto entry = std::make_shared<ScriptedEntry>();
    entry->set_Kind(game::ContentKind::Bundle);
    entry->set_Name(preview->get_Path());
    entry->set_AssetName(preview->get_Path());
    entry->available = true;
    catalog->Register(entry);

    LocationProgressScreen* screen = Open(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(entry->loaded);
    // The counter shows that one opening loads once; after the panel is disabled and enabled again
    // it is 2, so the asset was truly loaded anew and not just kept.
    EXPECT_EQ(entry->loads, 1);
    screen->progressPanel->set_enabled(false);
    EXPECT_FALSE(entry->loaded) << "the disabled panel releases it";
    screen->progressPanel->set_enabled(true);
    EXPECT_TRUE(entry->loaded);
    EXPECT_EQ(entry->loads, 2);

    // The panel releases its asset while the catalog that holds the entry is still in place.
    screen->progressPanel->set_enabled(false);
    if (ownCatalog) game::ContentLoader::set_Catalog(nullptr);
    game::ContentLoader::ResetLoadingMode();
}

TEST(MissionSlot, ADelayRunsOutBeforeThePositionMovesAndTheEndCallsBackOnce) {
    // Game objects need a live engine, and these tests have no fixture to provide one.
    engine::Engine world;
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<MissionSlot>();
    slot->delay = 0.3f;
    slot->position = 1.0f;
    int ends = 0;
    slot->onTransitionEnd = [&] { ++ends; };
    // The transition is to last two seconds, so the position falls by half a unit for each second
    // stepped.
    slot->Play(false, 2.0f);
    slot->Step(0.2f);
    EXPECT_NEAR(slot->delay, 0.1f, 1e-6f);
    slot->Step(0.2f);
    // 0.1 s of delay was left and 0.2 s were stepped: the delay stops at 0 instead of going
    // negative, and the surplus 0.1 s is not passed on to the position.
    EXPECT_EQ(slot->delay, 0.0f);
    EXPECT_EQ(slot->position, 1.0f) << "the frame that ends the delay does not move";
    slot->Step(1.0f);
    // One second of two takes the position from 1 to 0.5; the next one takes it to 0 and fires the
    // callback.
    EXPECT_FLOAT_EQ(slot->position, 0.5f);
    slot->Step(1.0f);
    // A step past the end: the position stays at 0 and the callback is not made a second time.
    slot->Step(1.0f);
    EXPECT_EQ(slot->position, 0.0f);
    EXPECT_EQ(ends, 1);
}

TEST(MissionSlot, FadeWidgetsKeepTheirColourAndFollowThePositionInAlpha) {
    engine::Engine world;
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<MissionSlot>();
    auto* widget = engine::GameObject::Create("Text")->AddComponent<game::VromiWidget>();
    widget->set_Color(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    slot->set_FadeWidgets({engine::Ref<game::VromiWidget>(widget)});
    // The alpha is one minus the position: 1 - 0.25 gives 0.75, so a slot at 0 shows its widgets
    // in full and one at 1 hides them.
    slot->position = 0.25f;
    slot->Apply();
    EXPECT_FLOAT_EQ(widget->get_Color().r, 0.2f);
    EXPECT_FLOAT_EQ(widget->get_Color().b, 0.6f);
    EXPECT_FLOAT_EQ(widget->get_Color().a, 0.75f);
}

}  // namespace

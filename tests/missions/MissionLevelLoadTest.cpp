/*
 * Loads levels through the mission session and checks what a transition leaves behind: the shown
 * variant, its pieces and fog, the input block, events and the stored profile. Set-up writes a
 * small build with its scenes, prefabs and database, and the tests then drive LoadLevel frame by
 * frame until it reports that it is done. ActivateLevelVariant switches between variants of a
 * loaded scene without a new transition. Tests that fail on purpose use locations whose variant
 * has no record or no scene. The engine, scene manager and resources hold static state, so
 * tear-down resets them after the world is gone.
 */
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "actors/PropAnchor.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "common/MissionDatabaseFixture.h"
#include "content/ContentLoader.h"
#include "core/InputManager.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "core/EngineUtils.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "missions/LocationContent.h"
#include "missions/MissionSession.h"
#include "profile/LocationProgress.h"
#include "profile/PlayerProfile.h"

#include "engine/RenderSettings.h"
#include "engine/iPhone.h"
#include "presentation/DeviceQuality.h"
#include "services/SceneFogSettings.h"

namespace {

using game::MissionSession;

// A location "forest" with two level variants in one scene, and a location
// without a loadable variant.
class MissionLevelLoadTest : public MissionDatabaseFixture {
protected:
    // Everything the session reads is written before LoadDatabase and the engine are created, and
    // the session is initialised last.
    void SetUp() override {
        // The build holds two scenes. Marsh is not among them, which is what makes the marsh
        // location fail to load.
        assets.Write("BuildSettings.json",
                     R"({"productName": "LevelTests", "version": "1.0", "scenes": ["Transition", "Forest"]})");
        assets.Write("Scenes/Transition.json", R"({"objects": [{"name": "Empty"}]})");
        assets.Write("Scenes/Forest.json",
                     R"({"objects": [{"name": "Ground"},
                                     {"name": "DayRoot", "tag": "LevelVariant", "children": [
                                         {"name": "Scenery", "children": [
                                             {"name": "Details", "active": false, "children": [
                                                 {"name": "Bush", "components": [{"type": "engine.BoxCollider"}]},
                                                 {"name": "Log", "children": [
                                                     {"name": "Bark", "components": [{"type": "engine.BoxCollider"}]}]}]}]}]},
                                     {"name": "NightRoot", "tag": "LevelVariant"}]})");
        // Forest has two variants. Swamp names a variant that has no record, marsh one whose scene
        // is not in the build, and glade shares the night variant with forest.
        locationRows = {{{"id", "forest"}, {"group", "0"}, {"sceneName1", "forest_day"}, {"sceneName2", "forest_night"}},
                        {{"id", "swamp"}, {"group", "0"}, {"sceneName1", "swamp_day"}},
                        {{"id", "marsh"}, {"group", "0"}, {"sceneName1", "marsh_day"}},
                        {{"id", "glade"}, {"group", "0"}, {"sceneName1", "forest_night"}}};
        // The differences are deliberate: dayroot is written in other case than the scene's
        // DayRoot, and one folder ends with a separator while the other does not. Both spellings
        // have to work.
        extraTables.push_back({"LevelVariants", "LevelVariantDefinition",
                               {{{"id", "forest_day"}, {"sceneName", "Forest"}, {"objectName", "dayroot"},
                                 {"pieceFolder", "Levels/Forest/"}},
                                {{"id", "forest_night"}, {"sceneName", "Forest"}, {"objectName", "NightRoot"},
                                 {"pieceFolder", "Levels/Forest"}},
                                {{"id", "marsh_day"}, {"sceneName", "Marsh"}}},
                               "LocationRecords"});
        // The outer object of a piece prefab is a mere container. Its children are what ends up
        // under the level root.
        assets.Write("Resources/Levels/Forest/Rocks.prefab.json",
                     R"({"objects": [{"name": "Rocks", "children": [{"name": "Rock1"}, {"name": "Rock2"}]}]})");
        assets.Write("Resources/Levels/Forest/Trees.prefab.json",
                     R"({"objects": [{"name": "Trees", "children": [{"name": "Tree1"}]}]})");
        LoadDatabase({{{"id", "hunt"}}});
        // The list holds a name without a prefab and an empty entry, and loading has to step over
        // both and still reach Trees.
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_LevelPieces("Rocks,Missing,,Trees");
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
        world = std::make_unique<engine::Engine>();
        // Kept across level loads, as on the application root.
        engine::GameObject* inputObject = engine::GameObject::Create("Input");
        engine::Object::DontDestroyOnLoad(inputObject);
        input = inputObject->AddComponent<game::InputManager>();
        session.Init();
    }
    void TearDown() override {
        // The world goes first, while the scene manager and resources it uses are still there.
        world.reset();
        engine::Application::CancelQuit();
        engine::SceneManager::Reset();
        engine::Resources::UnloadAll();
        MissionDatabaseFixture::TearDown();
    }
    // Steps until the load is done, noting each frame's progress and input block.
    void StepUntilDone(int maxFrames = 60) {
        // A transition that never ends stops here after 60 frames, still loading, and the tests'
        // checks on get_IsLoading then fail.
        for (int i = 0; i < maxFrames && session.get_IsLoading(); ++i) {
            world->Step();
            // Noted after each step, so the first entry belongs to the first frame of the
            // transition, and the last to the frame that ended it.
            progress.push_back(session.get_LoadingProgress());
            blocked.push_back(input->inputBlocked);
        }
    }
    // Names come in child order, so comparing the lists also checks the order of the pieces.
    static std::vector<std::string> PieceNames(const engine::GameObject* root) {
        std::vector<std::string> names;
        for (int i = 0; i < root->get_transform()->get_childCount(); ++i)
            names.push_back(root->get_transform()->GetChild(i)->get_gameObject()->get_name());
        return names;
    }
    // Finds roots that are switched off as well, which the checks on the hidden variant need. The
    // name must match exactly, and null means there is no such root.
    static engine::GameObject* Root(const std::string& name) {
        for (engine::GameObject* root : engine::Engine::Current()->GetRootGameObjects())
            if (root->get_name() == name) return root;
        return nullptr;
    }

    std::unique_ptr<engine::Engine> world;
    game::InputManager* input = nullptr;
    MissionSession session;
    std::vector<float> progress;
    std::vector<bool> blocked;
};

TEST_F(MissionLevelLoadTest, ATransitionLoadsTheFirstVariantWithInputBlockedAndProgressUpToOne) {
    int started = 0;
    int done = 0;
    // The first callback runs when the transition starts and the second when it has ended, each
    // once.
    session.LoadLevel([&] { ++started; }, [&] { ++done; });
    EXPECT_TRUE(session.get_IsLoading());
    // A second request while loading only runs its own onDone.
    int second = 0;
    session.LoadLevel(nullptr, [&] { ++second; });
    // The second request is answered within the call, before any frame has run. The first
    // transition goes on and its own callback is still to come.
    EXPECT_EQ(second, 1);
    StepUntilDone();
    ASSERT_FALSE(session.get_IsLoading());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(session.get_LastLoadFailed());
    EXPECT_FLOAT_EQ(session.get_LoadingProgress(), 1.0f);
    // Progress may stand still between frames but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Two frames at least are needed to see the block in the first one and its release by the end.
    ASSERT_GE(blocked.size(), 2u);
    EXPECT_TRUE(blocked.front());
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_EQ(session.get_LoadedLocationSceneName(), "forest");
    EXPECT_EQ(session.get_LevelVariantName(), "forest_day");
    EXPECT_EQ(session.get_ActiveLevelVariantName(), "forest_day");
    // The variant object is found ignoring case; the other variant is off.
    ASSERT_NE(Root("DayRoot"), nullptr);
    EXPECT_EQ(session.get_SceneRoot(), Root("DayRoot"));
    EXPECT_TRUE(Root("DayRoot")->get_activeSelf());
    EXPECT_FALSE(Root("NightRoot")->get_activeSelf());

    // A variant of the loaded scene is loaded already only once it was loaded;
    // the loaded one only switches.
    session.LoadLevel(nullptr, [&] { ++done; });
    // Done rises to 2 without a step: the level is loaded already, so the callback runs inside the
    // call.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(session.get_IsLoading());
    // The variant's pieces sit under the level root; a missing piece is skipped.
    const engine::Ref<engine::GameObject> dayPieces(session.get_LevelRoot());
    ASSERT_NE(dayPieces.get(), nullptr);
    EXPECT_EQ(PieceNames(dayPieces.get()), (std::vector<std::string>{"Rock1", "Rock2", "Tree1"}));
    session.ActivateLevelVariant("forest_night");
    EXPECT_EQ(session.get_SceneRoot(), Root("NightRoot"));
    EXPECT_FALSE(Root("DayRoot")->get_activeSelf());
    // The folder without its trailing separator gives the same pieces, under a new root.
    ASSERT_NE(session.get_LevelRoot(), nullptr);
    // Both roots exist until the frame ends, so comparing the pointers really tells them apart.
    EXPECT_NE(session.get_LevelRoot(), dayPieces.get());
    EXPECT_EQ(PieceNames(session.get_LevelRoot()), (std::vector<std::string>{"Rock1", "Rock2", "Tree1"}));
    // Destroying the old level root takes effect at the end of this frame.
    world->Step();
    EXPECT_EQ(dayPieces.get(), nullptr);
    // The containers the pieces came in do not stay behind in the scene once their children have
    // been moved out.
    EXPECT_EQ(Root("Rocks(Clone)"), nullptr);
}

TEST_F(MissionLevelLoadTest, OnceAnotherVariantIsShownOnlyTheNewLevelRootsObjectsAreFoundInThatFrame) {
    // Replaces the Trees prefab before the first load, so that both variants bring a piece with a
    // PropAnchor that a search can find.
    assets.Write("Resources/Levels/Forest/Trees.prefab.json",
                 R"({"objects": [{"name": "Trees", "children": [
                        {"name": "lick_point", "components": [{"type": "PropAnchor", "fields": {"recordId": "lick"}}]}]}]})");
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    ASSERT_FALSE(session.get_IsLoading());
    // One anchor before the switch, so a second one found afterwards would have to be the replaced
    // root's.
    ASSERT_EQ(engine::Object::FindObjectsOfType<game::PropAnchor>().size(), 1u);
    // A Ref turns null when its object is destroyed, which lets the test tell switched off from
    // gone.
    const engine::Ref<engine::GameObject> dayPieces(session.get_LevelRoot());
    session.ActivateLevelVariant("forest_night");
    // The replaced root waits for the frame's end to go, switched off: a search for the
    // level's anchors or points in the same frame meets the new root's only.
    ASSERT_NE(dayPieces.get(), nullptr);
    EXPECT_FALSE(dayPieces->get_activeSelf());
    const std::vector<game::PropAnchor*> anchors = engine::Object::FindObjectsOfType<game::PropAnchor>();
    ASSERT_EQ(anchors.size(), 1u);
    // The one anchor left must belong to the new root. The count alone would also fit if the old
    // one had been found.
    EXPECT_EQ(anchors.front()->get_transform()->get_root()->get_gameObject(), session.get_LevelRoot());
    EXPECT_EQ(engine::GameObject::Find("lick_point")->get_transform()->get_parent()->get_gameObject(),
              session.get_LevelRoot());
    world->Step();
    EXPECT_EQ(dayPieces.get(), nullptr);
}

TEST_F(MissionLevelLoadTest, AVariantBringsItsFogAndADeviceWithoutFogDrawsNone) {
    // Puts render settings, device and editor flag back when the test is left, also when an ASSERT
    // ends it early. The editor flag is read when the object is created, before the test changes
    // it.
    struct Restore {
        ~Restore() {
            engine::RenderSettings::Reset();
            engine::iPhone::Reset();
            engine::Application::set_isEditor(editor);
        }
        bool editor = engine::Application::get_isEditor();
    } restore;
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    ASSERT_FALSE(session.get_IsLoading());
    // The night's settings sit switched off under its root: the variant applies them itself.
    engine::GameObject* sky = engine::GameObject::Create("Sky");
    sky->get_transform()->SetParent(Root("NightRoot")->get_transform(), false);
    auto* fog = sky->AddComponent<game::SceneFogSettings>();
    // Switched off, the component cannot apply its settings by itself, so fog seen after the
    // switch comes from the variant.
    fog->set_enabled(false);
    game::FogSettingsRecord night;
    night.fog = true;
    night.fogDensity = 0.2f;
    fog->set_Settings(night);
    // Clears the fog settings first, so that the values checked below must come from the
    // activation.
    engine::RenderSettings::Reset();
    session.ActivateLevelVariant("forest_night");
    EXPECT_TRUE(engine::RenderSettings::get_fog());
    EXPECT_FLOAT_EQ(engine::RenderSettings::get_fogDensity(), 0.2f);

    // An iPhone 4 draws no fog, whatever the variant asks.
    engine::Application::set_isEditor(false);
    engine::iPhoneSettings device;
    device.generation = engine::iPhoneGeneration::iPhone4;
    engine::iPhone::Configure(device);
    ASSERT_FALSE(game::DeviceQuality::AllowsFog());
    // Leaves the night and returns to it, so that its fog is applied again under the new device
    // settings.
    session.ActivateLevelVariant("forest_day");
    session.ActivateLevelVariant("forest_night");
    EXPECT_FALSE(engine::RenderSettings::get_fog());
    // The density still reads 0.2. The device rule turns the fog off and leaves the other value
    // alone.
    EXPECT_FLOAT_EQ(engine::RenderSettings::get_fogDensity(), 0.2f);
}

TEST_F(MissionLevelLoadTest, WithoutALocationOrWhileSetUpOnDoneStillRunsOnce) {
    int done = 0;
    // No location row has this name, so the session is left without a current location.
    session.SetLocationSceneName("nowhere");
    session.LoadLevel(nullptr, [&] { ++done; });
    // The callback runs even though nothing is loaded, so a caller waiting for it does not hang.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no current location"));
    EXPECT_FALSE(session.get_IsLoading());

    session.SetLocationSceneName("forest");
    // While a mission is set up the level must not be replaced. The call loads nothing and still
    // runs the callback.
    session.set_IsMissionSetUp(true);
    session.LoadLevel(nullptr, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(session.get_IsLoading());
}

TEST_F(MissionLevelLoadTest, ContentThatIsNotThereEndsTheTransitionAsAFailure) {
    // With missing content simulated only the start location (forest) has its content.
    game::LocationContent::get_SimulateContentOption().SetValue(true, false);
    session.SetLocationSceneName("swamp");
    int done = 0;
    session.LoadLevel(nullptr, [&] { ++done; });
    StepUntilDone();
    // The option is static, so it is set back as soon as the load has ended, before anything is
    // checked.
    game::LocationContent::get_SimulateContentOption().SetValue(false, false);
    EXPECT_TRUE(session.get_LastLoadFailed());
    // A failed load names no location as loaded, so the session cannot mistake it for a level that
    // is already there.
    EXPECT_EQ(session.get_LoadedLocationSceneName(), "");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(session.get_IsLoading());
    // Input is released after a failure as well. Otherwise the player could do nothing once the
    // transition is over.
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_EQ(session.get_ActiveLevelVariantName(), "");
    EXPECT_TRUE(session.get_LoadedLevelVariants().empty());
}

TEST_F(MissionLevelLoadTest, AVariantWhoseSceneIsNotInTheBuildEndsTheTransitionAsAFailure) {
    // The variant of marsh has a record, unlike the one of swamp, so this load fails for want of
    // the scene, not of the record.
    session.SetLocationSceneName("marsh");
    int done = 0;
    session.LoadLevel(nullptr, [&] { ++done; });
    StepUntilDone();
    EXPECT_FALSE(session.get_IsLoading()) << "the transition ended";
    EXPECT_TRUE(session.get_LastLoadFailed());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_EQ(session.get_LoadedLocationSceneName(), "");
}

TEST_F(MissionLevelLoadTest, ALoadedLevelTellsTheLevelFlowListenersItsLocationAndVariantOnce) {
    engine::GameObject* bus = engine::GameObject::Create("Bus");
    // The transition replaces the scene, and the scheduler has to outlive it to deliver the event.
    engine::Object::DontDestroyOnLoad(bus);
    bus->AddComponent<game::EventScheduler>();
    auto listener = std::make_shared<game::GameEventListener>();
    std::vector<std::pair<std::string, std::string>> heard;
    // The pointer form of any_cast gives null for another type, which shows up as a question mark
    // and does not throw. The callback refers to heard on the test's stack, so the listener is
    // unregistered before the test ends.
    listener->levelFlowEvent = [&heard](const std::any& first, const std::any& second) {
        const auto* location = std::any_cast<std::string>(&first);
        const auto* variant = std::any_cast<std::string>(&second);
        heard.emplace_back(location != nullptr ? *location : "?", variant != nullptr ? *variant : "?");
    };
    ASSERT_TRUE(game::EventScheduler::Register(listener));
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    ASSERT_FALSE(session.get_LastLoadFailed());
    // Comparing the whole list proves both the content and that the event came once.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{"forest", "forest_day"}}));

    // A level that does not load tells nothing.
    heard.clear();
    session.SetLocationSceneName("marsh");
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    EXPECT_TRUE(session.get_LastLoadFailed());
    EXPECT_TRUE(heard.empty());
    (void)game::EventScheduler::Unregister(listener);
}

// A profile that is the current one for the test's length.
struct CurrentProfile {
    // The profile member is constructed before this body runs, and the destructor clears the
    // instance before the member goes, so the static pointer never outlives the profile.
    CurrentProfile() { game::PlayerProfile::SetInstance(&profile); }
    ~CurrentProfile() { game::PlayerProfile::SetInstance(nullptr); }
    game::PlayerProfile profile;
};

TEST_F(MissionLevelLoadTest, TheLastVariantComesBackInTheLastLocationThatHoldsItAndCanBeEntered) {
    CurrentProfile current;
    game::PlayerProfile& profile = current.profile;
    game::LocationProgress& locations = profile.get_LocationProgress();
    ASSERT_EQ(session.get_LocationSceneName(), "forest");
    session.RestoreLastLevel();
    EXPECT_EQ(session.get_LocationSceneName(), "forest") << "nothing stored";
    EXPECT_EQ(session.get_LevelVariantName(), "");
    // The flag marks a location as one that can be entered. Glade is left without it until later
    // in the test.
    profile.SetLocationNameFlag("forest", true);
    profile.SetLocationNameFlag("swamp", true);
    // Swamp can be entered and lists this variant, but the variant has no record of its own, so
    // nothing is restored.
    locations.set_LastLevelVariantId("swamp_day");
    session.RestoreLastLevel();
    EXPECT_EQ(session.get_LocationSceneName(), "forest") << "a variant without a record";
    EXPECT_EQ(session.get_LevelVariantName(), "");

    // Forest and glade both hold the night; only forest can be entered.
    locations.set_LastLevelVariantId("forest_night");
    // Starting from another location shows that the restore really moves the session to forest.
    session.SetLocationSceneName("swamp");
    session.RestoreLastLevel();
    EXPECT_EQ(session.get_LocationSceneName(), "forest");
    EXPECT_EQ(session.get_LevelVariantName(), "forest_night");
    // Now both locations fit, and glade wins because it comes after forest in the location table.
    profile.SetLocationNameFlag("glade", true);
    session.RestoreLastLevel();
    EXPECT_EQ(session.get_LocationSceneName(), "glade") << "the last one that fits wins";

    // The boot's first load then shows the restored variant.
    session.SetLocationSceneName("forest");
    // The location was set back to forest by hand, but the restored variant name is kept, so the
    // load shows the night and not the first variant.
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    ASSERT_FALSE(session.get_LastLoadFailed());
    EXPECT_EQ(session.get_ActiveLevelVariantName(), "forest_night");
    EXPECT_EQ(session.get_SceneRoot(), Root("NightRoot"));
}

TEST_F(MissionLevelLoadTest, ShowingAVariantRecordsItInTheProfileThatKeepsItAcrossASave) {
    CurrentProfile current;
    game::PlayerProfile& profile = current.profile;
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    ASSERT_FALSE(session.get_LastLoadFailed());
    EXPECT_EQ(profile.get_LocationProgress().get_LastLevelVariantId(), "forest_day");
    // Cleared so that the flag seen below must come from the switch of variant.
    profile.set_IsDirty(false);
    session.ActivateLevelVariant("forest_night");
    EXPECT_EQ(profile.get_LocationProgress().get_LastLevelVariantId(), "forest_night");
    EXPECT_TRUE(profile.get_IsDirty());
    // A name the game data does not know is not kept.
    session.ActivateLevelVariant("no_such_variant");
    // The unknown name is ignored and the last valid one stays, so a later restore still has
    // something to find.
    EXPECT_EQ(profile.get_LocationProgress().get_LastLevelVariantId(), "forest_night");

    game::LocationProgress read;
    read.ReadText(profile.get_LocationProgress().WriteText(false));
    EXPECT_EQ(read.get_LastLevelVariantId(), "forest_night");
}

TEST_F(MissionLevelLoadTest, TheShownVariantObjectLosesItsDetailCollidersAndShowsItsDetails) {
    session.LoadLevel(nullptr, [] {});
    StepUntilDone();
    // The load shows the day variant, whose Scenery holds a Details object that is switched off in
    // the scene file.
    ASSERT_EQ(session.get_SceneRoot(), Root("DayRoot"));
    // One more frame lets the removal of the colliders finish before they are looked for.
    world->Step();
    engine::GameObject* details = game::EngineUtils::FindChild(engine::Ref<engine::GameObject>(Root("DayRoot")), "Details");
    ASSERT_NE(details, nullptr);
    // Checks the whole chain of parents, not just the object's own switch.
    EXPECT_TRUE(details->get_activeInHierarchy());
    engine::GameObject* bush = game::EngineUtils::FindChild(engine::Ref<engine::GameObject>(details), "Bush");
    engine::GameObject* bark = game::EngineUtils::FindChild(engine::Ref<engine::GameObject>(details), "Bark");
    ASSERT_NE(bush, nullptr);
    ASSERT_NE(bark, nullptr);
    EXPECT_EQ(bush->GetComponent<engine::Collider>(), nullptr) << "a direct child loses its collider";
    EXPECT_NE(bark->GetComponent<engine::Collider>(), nullptr) << "a deeper one keeps it";
}

TEST_F(MissionLevelLoadTest, AVariantObjectWithoutItsSceneryIsLeftAsItIs) {
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    engine::GameObject* scenery = engine::GameObject::Create("Scenery");
    scenery->get_transform()->SetParent(plain->get_transform(), false);
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->get_transform()->SetParent(scenery->get_transform(), false);
    // The child is off and is not named Details, so the preparation finds nothing to show and
    // leaves it off.
    other->SetActive(false);
    MissionSession::PrepareVariantObject(plain);
    // Null is accepted and does nothing, so a caller need not check whether the variant object was
    // found.
    MissionSession::PrepareVariantObject(nullptr);
    EXPECT_FALSE(other->get_activeSelf());
}

}  // namespace

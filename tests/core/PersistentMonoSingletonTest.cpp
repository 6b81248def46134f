/*
 * Tests singletons that create themselves on first read and stay alive across scene loads.
 * get_Instance makes a root object with a prefixed name, adds the component and returns the same
 * one from then on. It creates nothing outside play or once the class has heard the application
 * quit. Because slots and quit flags are static and kept per class, several tests use a class of
 * their own, and the fixture cancels the quit and resets scenes and resources after each run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "core/PersistentMonoSingleton.h"
#include "core/SingletonTexts.h"
#include "core/TypeNames.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::GameObject;
using game::PersistentMonoSingleton;

class DeviceInfo : public PersistentMonoSingleton<DeviceInfo> {
public:
    int awakes = 0;
    // The base Awake has to be called, since it puts the component into the slot. The counter then
    // shows how often the component really came to life.
    void Awake() override {
        PersistentMonoSingleton::Awake();
        ++awakes;
    }
};
class MusicManager : public PersistentMonoSingleton<MusicManager> {};
// Placed in the Lobby scene.
class PlacedService : public PersistentMonoSingleton<PlacedService> {};
// Only ever added by hand, never created through get_Instance.
class NeverCreated : public PersistentMonoSingleton<NeverCreated> {};
// Used by the quit test alone, so the quit flag it leaves on its class does not touch the other
// tests.
class CreatedBeforeQuit : public PersistentMonoSingleton<CreatedBeforeQuit> {};
// Reserved for the test without an engine, so no other test can have created an instance of it
// before.
class ReadOutsidePlay : public PersistentMonoSingleton<ReadOutsidePlay> {};

// Runs before the tests start and gives these two classes the full names that object names and
// error messages are compared with.
const bool registered = [] {
    engine::TypeRegistry::Register<PlacedService, engine::MonoBehaviour>("SingletonTest.PlacedService");
    engine::TypeRegistry::Register<MusicManager, engine::MonoBehaviour>("SingletonTest.MusicManager");
    return true;
}();

// Looks only at root objects of the running engine, so an engine must exist. More than one hit
// would reveal a duplicate.
std::vector<GameObject*> RootsNamed(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* root : engine::Engine::Current()->GetRootGameObjects())
        if (root->get_name() == name) found.push_back(root);
    return found;
}

// Builds the name that get_Instance is expected to give to the object it creates.
template <class T>
std::string PersistentName() {
    return game::SingletonTexts::kPersistentNamePrefix + game::TypeNames::FullNameOf<T>();
}

class PersistentMonoSingletonLife : public ::testing::Test {
protected:
    // Runs while the engine member is still alive. A quit request left standing would otherwise
    // reach the next test.
    void TearDown() override {
        engine::Application::CancelQuit();
        engine::Resources::UnloadAll();
        engine::SceneManager::Reset();
    }

    // The members depend on this order: the data folder is in place before the engine starts and
    // is removed only after the engine has gone.
    TempDataFolder folder{std::string(ProjectSourceDir()) + "/tests/core/data/SingletonAssets"};
    engine::Engine world;
    LogCapture log;
};

TEST_F(PersistentMonoSingletonLife, FirstReadCreatesOneNamedObjectAndLaterReadsReturnIt) {
    EXPECT_FALSE(DeviceInfo::get_Exists());
    DeviceInfo* first = DeviceInfo::get_Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(DeviceInfo::get_Exists());
    EXPECT_EQ(DeviceInfo::get_Instance(), first);
    EXPECT_EQ(DeviceInfo::EnsureInstance(), first);
    // Three reads so far, but a single Awake: the later two did not create another component.
    EXPECT_EQ(first->awakes, 1);

    const std::vector<GameObject*> objects = RootsNamed(PersistentName<DeviceInfo>());
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], first->get_gameObject());
    EXPECT_EQ(objects[0]->GetComponents<DeviceInfo>().size(), 1u);
    // Nothing exists before the first read. Using the class anywhere in the program does not
    // create its object.
    EXPECT_EQ(
        RootsNamed(std::string(game::SingletonTexts::kPersistentNamePrefix) + "SingletonTest.MusicManager").size(), 0u);
    (void)MusicManager::get_Instance();
    EXPECT_EQ(
        RootsNamed(std::string(game::SingletonTexts::kPersistentNamePrefix) + "SingletonTest.MusicManager").size(), 1u);
}

TEST_F(PersistentMonoSingletonLife, TheObjectSurvivesASceneLoad) {
    engine::SceneManager::LoadLevel("Field");
    // A handle instead of a raw pointer, because it turns null if the scene load destroys the
    // object.
    engine::Ref<DeviceInfo> created = DeviceInfo::get_Instance();
    ASSERT_TRUE(created);
    engine::SceneManager::LoadLevel("Lobby");
    ASSERT_EQ(RootsNamed("FieldRoot").size(), 0u);  // the load did replace the scene
    EXPECT_TRUE(created);
    EXPECT_TRUE(DeviceInfo::get_Exists());
    EXPECT_EQ(DeviceInfo::get_Instance(), created.get());
}

TEST_F(PersistentMonoSingletonLife, DestroyingTheObjectLetsTheNextReadCreateAFreshOne) {
    engine::Ref<DeviceInfo> first = DeviceInfo::get_Instance();
    engine::Object::Destroy(first->get_gameObject());
    // Destroy waits for the end of the frame, so the step is needed before the object counts as
    // gone.
    world.Step();
    EXPECT_TRUE(first == nullptr);
    EXPECT_FALSE(DeviceInfo::get_Exists());

    DeviceInfo* second = DeviceInfo::get_Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(DeviceInfo::get_Exists());
    EXPECT_EQ(RootsNamed(PersistentName<DeviceInfo>()).size(), 1u);
}

TEST_F(PersistentMonoSingletonLife, AnObjectPlacedInASceneIsReplacedByTheCreatedOne) {
    engine::SceneManager::LoadLevel("Lobby");
    std::vector<GameObject*> placed = RootsNamed("PlacedService");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FALSE(PlacedService::get_Exists());  // registered, yet not counted as existing

    PlacedService* created = PlacedService::get_Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created->get_gameObject(), placed[0]);
    // The placed component already holds the slot, so the Awake of the created one fails as a
    // duplicate and is logged. The created one is nevertheless returned as the instance.
    EXPECT_TRUE(log.Contains(engine::LogType::Exception,
                             std::string(game::SingletonTexts::kDuplicatePrefix) + "SingletonTest.PlacedService"))
        << log.Dump();
    EXPECT_TRUE(PlacedService::get_Exists());

    engine::SceneManager::LoadLevel("Field");  // destroys the placed one, which was not the instance
    EXPECT_EQ(PlacedService::get_Instance(), created);
    EXPECT_TRUE(PlacedService::get_Exists());
}

TEST_F(PersistentMonoSingletonLife, AfterQuitNothingIsCreatedButAnExistingObjectIsStillReturned) {
    // The quit flag is per class and set by the class's own OnApplicationQuit, so
    // the never-created class needs a live component to hear the quit.
    GameObject::Create("Hand-made")->AddComponent<NeverCreated>();
    CreatedBeforeQuit* existing = CreatedBeforeQuit::get_Instance();
    ASSERT_NE(existing, nullptr);

    engine::Application::Quit();
    // The quit request is carried out in the step, which informs the live components and returns
    // false.
    EXPECT_FALSE(world.Step());
    // Play has not ended, so the null results below come from the quit flag of the class and not
    // from the check for play mode.
    ASSERT_TRUE(engine::Application::get_isPlaying());

    EXPECT_EQ(NeverCreated::get_Instance(), nullptr);
    EXPECT_FALSE(NeverCreated::get_Exists());
    // Null alone would not be enough: no object may have been created along the way either.
    EXPECT_EQ(RootsNamed(PersistentName<NeverCreated>()).size(), 0u);
    EXPECT_EQ(CreatedBeforeQuit::get_Instance(), existing);

    // Once quitting, a destroyed instance is not brought back.
    engine::Object::DestroyImmediate(existing->get_gameObject());
    EXPECT_EQ(CreatedBeforeQuit::get_Instance(), nullptr);
    EXPECT_EQ(RootsNamed(PersistentName<CreatedBeforeQuit>()).size(), 0u);
}

TEST(PersistentMonoSingletonRuns, ANewEngineAfterAQuitCreatesAgain) {
    TempDataFolder data;
    {
        engine::Engine first;
        ASSERT_NE(MusicManager::get_Instance(), nullptr);
        engine::Application::Quit();
        EXPECT_FALSE(first.Step());
    }
    // The request belongs to the application and not to the engine, so it survives the first
    // engine and must be withdrawn before the second one runs.
    engine::Application::CancelQuit();
    engine::Engine second;
    // The quit that the class heard in the first run must not keep it from creating an instance in
    // a new one.
    EXPECT_NE(MusicManager::get_Instance(), nullptr);
    EXPECT_TRUE(MusicManager::get_Exists());
}

TEST(PersistentMonoSingletonOutsidePlay, InstanceIsNullAndCreatesNothing) {
    // Preconditions: an engine left over from another test would make the reads below succeed for
    // the wrong reason.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    ASSERT_FALSE(engine::Application::get_isPlaying());
    EXPECT_EQ(ReadOutsidePlay::get_Instance(), nullptr);
    EXPECT_FALSE(ReadOutsidePlay::get_Exists());
    {
        engine::Engine world;
        EXPECT_NE(ReadOutsidePlay::get_Instance(), nullptr);  // the class was not spoiled by the early read
    }
    EXPECT_FALSE(ReadOutsidePlay::get_Exists());  // destroyed with the engine
}

}  // namespace

/*
 * Exercises scene loading, prefab cloning and resource lookup by reading small JSON assets from a
 * temporary data folder and inspecting the objects that result. Many tests rely on Recorder
 * components, whose Awake, OnEnable and OnDestroy write to one static log; Matching filters that
 * log to show which objects woke and in what order, and Root finds the top-level objects to
 * inspect. The Scenes fixture clears the log before each test and resets resources and scene state
 * after it. Failures are checked by exception text where a load throws, and through LogCapture
 * where the engine logs and carries on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/AssetBytes.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/SceneManager.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Records its messages, with the label of its target as Awake sees it.
class Recorder : public engine::MonoBehaviour {
public:
    std::string label;
    Ref<Recorder> target;
    Ref<GameObject> self;
    Ref<GameObject> prefab;
    std::vector<Vector3> waypoints;

    // The log belongs to the class and not to an instance, so entries written by a destroyed
    // recorder can still be read. It also carries over from test to test until someone clears it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // With label "spawner" and a target labelled "target" this writes "spawner.Awake->target";
    // with a null target it stops after ".Awake". The arrow therefore proves that both the
    // reference and the label of its target were set before Awake ran.
    void Awake() override { Log().push_back(label + ".Awake" + (target ? "->" + target->label : "")); }
    void OnEnable() override { Log().push_back(label + ".OnEnable"); }
    void OnDestroy() override { Log().push_back(label + ".OnDestroy"); }
};

// Not registered: cannot be cloned.
class Unregistered : public engine::MonoBehaviour {};

// Initialising this constant runs the registration, so no test has to do it. The names given here
// are the keys that the "fields" objects in the JSON use.
const bool registered = [] {
    engine::TypeRegistry::Register<Recorder, engine::MonoBehaviour>("SceneTest.Recorder")
        .Field("label", &Recorder::label)
        .Field("target", &Recorder::target)
        .Field("self", &Recorder::self)
        .Field("prefab", &Recorder::prefab)
        .Field("waypoints", &Recorder::waypoints);
    return true;
}();

// Keeps the order of the log. A needle such as ".Awake" gathers that message from every label,
// while "spare." picks one label; a target named after "->" has no dot behind it, so it does not
// match the second form.
std::vector<std::string> Matching(const std::string& needle) {
    std::vector<std::string> found;
    for (const std::string& entry : Recorder::Log())
        if (entry.find(needle) != std::string::npos) found.push_back(entry);
    return found;
}

// Looks at root objects of the current engine and not at their children. The first match wins, and
// a null result is how the tests show that a scene was not built.
GameObject* Root(const std::string& name) {
    for (GameObject* root : engine::Engine::Current()->GetRootGameObjects())
        if (root->get_name() == name) return root;
    return nullptr;
}

class Scenes : public ::testing::Test {
protected:
    // Clearing here, and not after the test, also drops entries left by tests that do not use this
    // fixture.
    void SetUp() override { Recorder::Log().clear(); }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the engine still exists while
        // resources and scene state are released.
        engine::Resources::UnloadAll();
        engine::SceneManager::Reset();
    }

    TempDataFolder folder{std::string(ProjectSourceDir()) + "/tests/engine/data/assets"};
    engine::Engine engine;
    LogCapture log;
};

}  // namespace

TEST_F(Scenes, LoadLevelSetsFieldsAndReferencesBeforeAnythingAwakes) {
    engine::SceneManager::LoadLevel("Arena");
    EXPECT_EQ(engine::SceneManager::get_loadedLevel(), 0);
    EXPECT_EQ(engine::SceneManager::get_loadedLevelName(), "Arena");

    GameObject* spawner = Root("Spawner");
    GameObject* target = Root("Target");
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(spawner->get_layer(), 3);
    EXPECT_EQ(spawner->get_tag(), "Respawn");
    EXPECT_EQ(spawner->get_transform()->get_localPosition(), Vector3(1, 2, 3));
    GameObject* muzzle = spawner->get_transform()->Find("Muzzle")->get_gameObject();
    // This is the world position, one unit in z beyond the parent at (1, 2, 3), so the parent's
    // placement has to be part of it.
    EXPECT_EQ(muzzle->get_transform()->get_position(), Vector3(1, 2, 4));
    EXPECT_FALSE(spawner->get_transform()->Find("Spare")->get_gameObject()->get_activeSelf());

    auto* spawnerRecorder = spawner->GetComponent<Recorder>();
    auto* targetRecorder = target->GetComponent<Recorder>();
    EXPECT_EQ(spawnerRecorder->target, targetRecorder);
    EXPECT_EQ(spawnerRecorder->self, spawner);
    // A prefab reference in a scene must lead to the same cached template that Resources hands
    // out, not to a copy.
    EXPECT_EQ(spawnerRecorder->prefab, engine::Resources::Load<GameObject>("Prefabs/Enemy"));
    EXPECT_EQ(muzzle->GetComponent<Recorder>()->target, spawnerRecorder);
    EXPECT_FALSE(targetRecorder->get_enabled());

    // Pre-order, every reference already resolved; the inactive child and the
    // prefab template stay asleep; the disabled behaviour awakes but is not enabled.
    EXPECT_EQ(Matching(".Awake"),
              (std::vector<std::string>{"spawner.Awake->target", "muzzle.Awake->spawner", "target.Awake->muzzle"}));
    EXPECT_TRUE(Matching("target.OnEnable").empty());
    EXPECT_TRUE(Matching("spare.").empty());
    EXPECT_TRUE(Matching("enemy.").empty());
}

TEST_F(Scenes, PrefabTemplateIsCachedInactiveAndNeverAwakes) {
    auto* prefab = engine::Resources::Load<GameObject>("Prefabs/Enemy");
    ASSERT_NE(prefab, nullptr);
    // Equal pointers show that the second load came from the cache.
    EXPECT_EQ(engine::Resources::Load("Prefabs/Enemy"), prefab);
    EXPECT_TRUE(engine::Resources::IsPrefabTemplate(prefab));
    EXPECT_FALSE(prefab->get_activeInHierarchy());
    EXPECT_EQ(prefab->GetComponent<Recorder>()->label, "enemy");
    // Three frames give a wrongly woken template the chance to write to the log, which must still
    // be empty afterwards.
    engine.Run(3);
    EXPECT_TRUE(Recorder::Log().empty());
    // The template does hold a Recorder, yet a search for live objects must not find it.
    EXPECT_EQ(engine::Object::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(Scenes, InstantiateOfAPrefabGivesALiveCopyWithRemappedReferences) {
    auto* prefab = engine::Resources::Load<GameObject>("Prefabs/Enemy");
    auto* clone = engine::Object::Instantiate(prefab);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->get_name(), "Enemy(Clone)");
    EXPECT_TRUE(clone->get_activeInHierarchy());
    EXPECT_EQ(clone->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(clone->get_layer(), 9);
    EXPECT_EQ(clone->get_tag(), "Enemy");
    // Without a position argument the clone takes the prefab's own (5, 0, 0); the overload used
    // further down replaces it with (0, 1, 0).
    EXPECT_EQ(clone->get_transform()->get_position(), Vector3(5, 0, 0));
    EXPECT_EQ(clone->get_transform()->get_localScale(), Vector3(2, 2, 2));

    auto* head = clone->get_transform()->Find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->get_name(), "Head");
    auto* rootRecorder = clone->GetComponent<Recorder>();
    auto* headRecorder = head->GetComponent<Recorder>();
    // The root and head recorders point at each other in the prefab. Both links have to lead to
    // the new copies, otherwise a change made through a clone would reach the template.
    EXPECT_EQ(rootRecorder->target, headRecorder);
    EXPECT_EQ(rootRecorder->self, clone);
    EXPECT_EQ(headRecorder->target, rootRecorder);
    EXPECT_EQ(rootRecorder->waypoints, (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}}));
    EXPECT_NE(rootRecorder, prefab->GetComponent<Recorder>());
    // Exactly two entries, parent before child, and both with resolved targets: cloning woke the
    // copy and left the template asleep.
    EXPECT_EQ(Matching(".Awake"), (std::vector<std::string>{"enemy.Awake->head", "head.Awake->enemy"}));

    auto* placed = engine::Object::Instantiate(prefab, Vector3(0, 1, 0), engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed->get_transform()->get_position(), Vector3(0, 1, 0));
    EXPECT_EQ(placed->get_transform()->get_rotation(), engine::Quaternion::Euler(0, 90, 0));

    // The prefab document's own "active" decides, not the template's held state.
    auto* dormant = engine::Object::Instantiate(engine::Resources::Load<GameObject>("Prefabs/Dormant"));
    EXPECT_FALSE(dormant->get_activeSelf());
    EXPECT_TRUE(Matching("dormant.").empty());
}

TEST_F(Scenes, InstantiateOfAComponentClonesItsObjectAndKeepsOutsideReferences) {
    engine::SceneManager::LoadLevel("Arena");
    GameObject* spawner = Root("Spawner");
    auto* original = spawner->GetComponent<Recorder>();
    // The level load has already logged its own Awake entries; clearing them leaves those of the
    // clone for the check at the end.
    Recorder::Log().clear();

    // Passing a component clones the whole object that owns it, children included, and returns the
    // matching component of the copy.
    Recorder* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->get_gameObject()->get_name(), "Spawner(Clone)");
    EXPECT_EQ(copy->target, Root("Target")->GetComponent<Recorder>());  // outside the tree: kept
    EXPECT_EQ(copy->self, copy->get_gameObject());                      // inside: remapped
    auto* muzzleCopy = copy->get_transform()->Find("Muzzle")->GetComponent<Recorder>();
    EXPECT_EQ(muzzleCopy->target, copy);
    // The spare child was inactive in the original and stays so in the copy, which is why it is
    // absent from the Awake list below.
    EXPECT_FALSE(copy->get_transform()->Find("Spare")->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Matching(".Awake"), (std::vector<std::string>{"spawner.Awake->target", "muzzle.Awake->spawner"}));
}

TEST_F(Scenes, InstantiateRejectsNullDestroyedAndUnregisteredOriginals) {
    // The cast gives the null a pointer type, so the call goes to the overload that takes an
    // Object.
    EXPECT_THROW((void)engine::Object::Instantiate(static_cast<const engine::Object*>(nullptr)),
                 engine::ArgumentException);
    GameObject* doomed = GameObject::Create("Doomed");
    engine::Object::DestroyImmediate(doomed);
    // The pointer is kept across DestroyImmediate on purpose: a destroyed original has to be
    // refused with the same exception type as a null one.
    EXPECT_THROW((void)engine::Object::Instantiate(static_cast<const engine::Object*>(doomed)),
                 engine::ArgumentException);

    GameObject* odd = GameObject::Create("Odd");
    odd->AddComponent<Unregistered>();
    // Counted after "Odd" exists, so an equal count afterwards means that the failed clone left no
    // half-built object behind.
    const int before = engine.get_gameObjectCount();
    try {
        (void)engine::Object::Instantiate(odd);
        ADD_FAILURE() << "no exception";
    } catch (const engine::InvalidOperationException& error) {
        // The message has to name the object, so that someone can find which original could not be
        // cloned.
        EXPECT_NE(std::string(error.what()).find("Odd"), std::string::npos) << error.what();
    }
    EXPECT_EQ(engine.get_gameObjectCount(), before);
}

TEST_F(Scenes, SingleLoadDestroysSceneObjectsButKeepsPersistentOnes) {
    engine::SceneManager::LoadLevel("Arena");
    // These are held as Ref and not as raw pointers because a Ref compares equal to null once its
    // object is destroyed, which is what the checks after the load rely on.
    Ref<GameObject> arena = Root("Spawner");
    Ref<GameObject> loose = GameObject::Create("Loose");
    Ref<GameObject> keeper = GameObject::Create("Keeper");
    engine::Object::DontDestroyOnLoad(keeper.get());
    Ref<GameObject> prefab = engine::Resources::Load<GameObject>("Prefabs/Enemy");
    Recorder::Log().clear();

    // Loads by index this time: 1 is "Yard", as the name check confirms, and "Arena" is 0.
    engine::SceneManager::LoadLevel(1);
    EXPECT_EQ(engine::SceneManager::get_loadedLevelName(), "Yard");
    EXPECT_TRUE(arena == nullptr);
    EXPECT_TRUE(loose == nullptr);
    EXPECT_TRUE(keeper != nullptr);
    EXPECT_TRUE(prefab != nullptr);
    EXPECT_NE(Root("YardRoot"), nullptr);
    EXPECT_EQ(Matching(".OnDestroy").size(), 3u);  // spawner, muzzle, target; the spare never awoke

    engine::SceneManager::LoadLevelAdditive("Arena");
    EXPECT_NE(Root("YardRoot"), nullptr);
    EXPECT_NE(Root("Spawner"), nullptr);
    // An additive load keeps the objects already there but still moves the loaded level, here from
    // 1 back to 0.
    EXPECT_EQ(engine::SceneManager::get_loadedLevel(), 0);
}

TEST_F(Scenes, AsyncLoadRisesOverFramesAndHoldsUntilActivationIsAllowed) {
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadLevelAsync("Yard");
    // Activation is held back before the first frame, so the load cannot complete during the loop.
    operation->set_allowSceneActivation(false);
    std::vector<float> progress;
    for (int frame = 0; frame < 5; ++frame) {
        engine.Step();
        progress.push_back(operation->get_progress());
    }
    // Progress rises by 0.3 a frame and reaches 0.9 on the third; the last two frames show it
    // waiting there, since 1.0 is reported after activation.
    const std::vector<float> expected{0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << "frame " << i;
    EXPECT_FALSE(operation->get_isDone());
    EXPECT_EQ(Root("YardRoot"), nullptr);

    // A single frame is enough once activation is allowed, because the loading part is already
    // complete.
    operation->set_allowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(operation->get_isDone());
    EXPECT_FLOAT_EQ(operation->get_progress(), 1.0f);
    EXPECT_NE(Root("YardRoot"), nullptr);
    EXPECT_EQ(engine::SceneManager::get_loadedLevelName(), "Yard");
}

// Asks for level loads from its Update, as game code does.
class LevelSwitcher : public engine::MonoBehaviour {
public:
    std::vector<std::string> requests;
    void Update() override {
        for (const std::string& request : requests) {
            // A leading '+' asks for an additive load, so "+Arena" adds Arena while "Yard"
            // replaces what is loaded. The test on the first character needs a request that is not
            // empty.
            if (request.front() == '+')
                engine::SceneManager::LoadLevelAdditive(request.substr(1));
            else
                engine::SceneManager::LoadLevel(request);
        }
        // Emptied so that the Update of a later frame does not ask for the same levels again.
        requests.clear();
        // Written after the requests, so an Awake entry ahead of it would reveal a load carried
        // out inside the call.
        Recorder::Log().push_back("switcher.Update");
    }
};

TEST_F(Scenes, LoadsAskedForDuringAFrameHappenAtItsEndAndTheLastSingleLoadWins) {
    GameObject* keeper = GameObject::Create("Keeper");
    // The switcher has to survive the single loads it asks for itself.
    engine::Object::DontDestroyOnLoad(keeper);
    auto* switcher = keeper->AddComponent<LevelSwitcher>();
    // Traced through: "Yard" cancels "+Arena" and "Arena", then the last "+Arena" is added to it.
    // One Yard and one Arena are built out of four requests.
    switcher->requests = {"+Arena", "Arena", "Yard", "+Arena"};
    engine.Step();

    // Nothing loaded before the frame ended, so the switcher's Update came first.
    ASSERT_FALSE(Recorder::Log().empty());
    EXPECT_EQ(Recorder::Log().front(), "switcher.Update");
    // "Yard" replaced the loads asked for before it; the additive one after it stays.
    EXPECT_EQ(Matching("yard.Awake").size(), 1u);
    EXPECT_EQ(Matching("spawner.Awake").size(), 1u);
    // No OnDestroy entry means that the cancelled loads were dropped before building, not built
    // and then torn down.
    EXPECT_TRUE(Matching(".OnDestroy").empty());
    EXPECT_NE(Root("YardRoot"), nullptr);
    EXPECT_NE(Root("Spawner"), nullptr);
    EXPECT_EQ(engine::SceneManager::get_loadedLevelName(), "Arena");
}

TEST_F(Scenes, BadScenesFailClearlyAndLeaveNothingBehind) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // The two cases fail at different stages: the first text cannot be parsed at all, while the
    // second parses but refers to an id that nothing in it carries.
    const Case cases[] = {
        {"Broken", "'Scenes/Broken.json' is not valid JSON"},
        {"Dangling", "'Scenes/Dangling.json', object 'Root' (id 1), component SceneTest.Recorder: field 'target': "
                     "reference {\"ref\":99} names no object or component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            engine::SceneManager::LoadLevel(c.scene);
            ADD_FAILURE() << "no exception";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // Even the dangling scene, which does describe an object, must leave no root and wake
        // nothing.
        EXPECT_TRUE(engine.GetRootGameObjects().empty());
        EXPECT_TRUE(Recorder::Log().empty());
    }
}

TEST_F(Scenes, EachComponentsFieldsAreReadWithItsOwnPlaceInMessages) {
    // Builds a three-object document in which just the last target varies; the argument is JSON
    // text pasted in as it stands, such as null or a ref object. Id 3 sits on the third component
    // and not on its object, so messages about "Third" show no id.
    const auto build = [](const std::string& lastTarget) {
        return engine::SceneBuilder::Build(engine::SceneDocument::Parse(R"({"objects": [
            {"id": 1, "name": "First", "components": [{"type": "SceneTest.Recorder",
                "fields": {"label": "a", "prefab": {"asset": "Prefabs/Enemy"}}}]},
            {"id": 2, "name": "Second", "components": [{"type": "SceneTest.Recorder",
                "fields": {"label": "b", "prefab": {"asset": "Prefabs/Nowhere"}, "target": {"ref": 3}}}]},
            {"name": "Third", "components": [{"id": 3, "type": "SceneTest.Recorder",
                "fields": {"label": "c", "target": )" + lastTarget + "}}]}]}",
                                                                        "Scenes/Built.json"));
    };
    const std::vector<GameObject*> roots = build("null");
    ASSERT_EQ(roots.size(), 3u);
    auto* first = roots[0]->GetComponent<Recorder>();
    auto* second = roots[1]->GetComponent<Recorder>();
    auto* third = roots[2]->GetComponent<Recorder>();
    EXPECT_EQ(first->label, "a");
    EXPECT_NE(first->prefab, nullptr);
    // A missing asset is milder than a dangling reference: the field stays null, an error is
    // logged and the build goes on, whereas the dangling one below throws.
    EXPECT_EQ(second->prefab, nullptr);
    // A forward reference: the object with id 2 names id 3, which comes later in the document, so
    // references must be resolved after the components exist.
    EXPECT_EQ(second->target, third);
    EXPECT_EQ(third->target, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "'Scenes/Built.json', object 'Second' (id 2), component SceneTest.Recorder: no asset at "
                             "Resources path 'Prefabs/Nowhere'"))
        << log.Dump();
    // The first object has a valid prefab path, so an error naming it would mean that the message
    // was given the wrong place.
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "object 'First'")) << log.Dump();
    // The roots of the good build must go first, or the search by name at the end would find them
    // instead of leftovers of the failed one.
    for (GameObject* root : roots) engine::Object::DestroyImmediate(root);

    try {
        (void)build("{\"ref\": 99}");
        ADD_FAILURE() << "no exception";
    } catch (const engine::FormatException& error) {
        EXPECT_NE(std::string(error.what())
                      .find("'Scenes/Built.json', object 'Third', component SceneTest.Recorder: field 'target': "
                            "reference {\"ref\":99} names no object or component"),
                  std::string::npos)
            << error.what();
    }
    for (const char* name : {"First", "Second", "Third"}) EXPECT_EQ(Root(name), nullptr) << name;  // the prefab's stays
}

TEST_F(Scenes, UnknownComponentTypesAndFieldsAreLoggedAndSkipped) {
    engine::SceneManager::LoadLevel("Unknown");
    GameObject* root = Root("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->get_componentCount(), 2);  // the transform and the survivor
    EXPECT_EQ(root->GetComponent<Recorder>()->target, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SceneTest.Missing")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "SceneTest.Recorder has no field 'bogus'")) << log.Dump();
    // The survivor's target is null, so its entry has no arrow, and no second entry may appear.
    EXPECT_EQ(Matching(".Awake"), std::vector<std::string>{"survivor.Awake"});

    // A scene name that is not known logs an error and does not throw, and the level already
    // loaded stays in place.
    engine::SceneManager::LoadLevel("Nowhere");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'Nowhere'")) << log.Dump();
    EXPECT_NE(Root("Root"), nullptr);
}

TEST_F(Scenes, ResourcesLoadsTextAssetsAndMissesQuietly) {
    auto* notes = engine::Resources::Load<engine::TextAsset>("Text/Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->get_name(), "Notes");
    EXPECT_EQ(notes->get_text(), "line one\nline two\n");
    // The three bytes of the mark are kept in the raw bytes but left out of the text, hence the
    // difference of 3.
    EXPECT_EQ(notes->get_bytes().size(), notes->get_text().size() + 3);  // with the byte-order mark
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Text/Config")->get_text(), "{\"level\": 3}");
    // The asset exists but is text, so asking for it as a GameObject gives null and not a wrongly
    // typed pointer.
    EXPECT_EQ(engine::Resources::Load<GameObject>("Text/Notes"), nullptr);
    EXPECT_EQ(engine::Resources::Load("Text/Nothing"), nullptr);
    // A prefab has a single root to hand back, so a document with two is refused with an error.
    EXPECT_EQ(engine::Resources::Load("Prefabs/TwoRoots"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "exactly one root object")) << log.Dump();

    std::vector<std::string> names;
    for (engine::TextAsset* asset : engine::Resources::LoadAll<engine::TextAsset>("Text")) names.push_back(asset->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"Config", "Notes", "Table"}));
}

TEST_F(Scenes, PathsThatCouldLeaveTheResourcesFolderLoadNothing) {
    const std::string outside = std::string(ProjectSourceDir()) + "/tests/engine/data/assets/Scenes/Arena";
    // The list mixes parent and current folder steps, absolute paths, backslashes, a drive letter
    // and a doubled slash. The last entry passes its length, 12, so that the zero byte and the "x"
    // after it stay in the string instead of ending it at "Text/Notes".
    const std::string hostile[] = {
        "../Scenes/Arena",  "Text/../../Scenes/Arena", "Text/../Text/Notes", "./Text/Notes", "Text/./Notes",
        "/Text/Notes",      outside,                   "Text\\Notes",        "..\\Scenes\\Arena", "C:/Text/Notes",
        "Text//Notes",      "..",                      std::string("Text/Notes\0x", 12),
    };
    for (const std::string& path : hostile) {
        SCOPED_TRACE(path);
        // A fresh capture for each path keeps the refusal of an earlier one from satisfying the
        // check.
        LogCapture refusals;
        EXPECT_EQ(engine::Resources::Load(path), nullptr);
        EXPECT_TRUE(engine::Resources::LoadAll<engine::Object>(path).empty());
        EXPECT_TRUE(refusals.Contains(engine::LogType::Error, "not a plain relative path below Resources"))
            << refusals.Dump();
    }
    // Counterpart to the refusals: a plain path still loads, and one trailing slash is tolerated
    // for an asset as well as for a folder.
    EXPECT_NE(engine::Resources::Load("Text/Notes"), nullptr);
    EXPECT_NE(engine::Resources::Load("Text/Notes/"), nullptr);
    EXPECT_EQ(engine::Resources::LoadAll<engine::TextAsset>("Text/").size(), 3u);
}

TEST_F(Scenes, ADownloadedPrefabCannotReachOutsideResourcesThroughAnAssetReference) {
    // Gives the JSON of a prefab whose one asset reference uses the path passed in, so the two
    // bundle entries differ in nothing else.
    const auto holder = [](const std::string& path) {
        return R"({"objects": [{"name": "Holder", "components": [{"type": "SceneTest.Recorder",
                   "fields": {"prefab": {"asset": ")" + path + R"("}}}]}]})";
    };
    const std::string file = folder.get_path() + "/holders.bundle";
    // Seen from the Resources folder, the escaping path leads back to the very prefab that the
    // plain one names. A null field therefore shows that the path was refused, not that the file
    // was missing.
    engine::AssetBundleWriter::Write(file,
                                     {{"Plain", "engine.GameObject", holder("Prefabs/Enemy")},
                                      {"Escaping", "engine.GameObject", holder("../Resources/Prefabs/Enemy")}},
                                     true);
    engine::AssetBundle* bundle = engine::AssetBundle::CreateFromFile(file);
    ASSERT_NE(bundle, nullptr);
    auto* plain = bundle->Load<GameObject>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->GetComponent<Recorder>()->prefab, nullptr);
    auto* escaping = bundle->Load<GameObject>("Escaping");
    // The refusal costs the prefab its reference but does not stop the prefab itself from loading.
    ASSERT_NE(escaping, nullptr);
    EXPECT_EQ(escaping->GetComponent<Recorder>()->prefab, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"../Resources/Prefabs/Enemy\"): not a plain relative path"))
        << log.Dump();
    // The fixture's TearDown does not mention bundles, so the test unloads its own.
    engine::AssetBundle::UnloadAllAssetBundles(true);
}

TEST_F(Scenes, UnloadUnusedAssetsKeepsWhatARefHolds) {
    Ref<engine::TextAsset> held = engine::Resources::Load<engine::TextAsset>("Text/Notes");
    // Ids are noted as numbers because the loose asset may be gone after the unload, and its
    // pointer must not be used then.
    const int heldId = held->GetInstanceID();
    const int looseId = engine::Resources::Load("Text/Config")->GetInstanceID();
    EXPECT_TRUE(engine::Resources::UnloadUnusedAssets()->get_isDone());
    EXPECT_TRUE(held != nullptr);
    // The same id means the held asset stayed in the cache; the new id on the next line means the
    // loose one was dropped and read again.
    EXPECT_EQ(engine::Resources::Load("Text/Notes")->GetInstanceID(), heldId);
    EXPECT_NE(engine::Resources::Load("Text/Config")->GetInstanceID(), looseId);
}

TEST(DeepDocuments, ADeepSceneOrPrefabFailsWithItsNameAndTheGameGoesOn) {
    TempAssets assets;
    assets.Write("BuildSettings.json", R"({"productName": "Deep", "version": "1.0", "scenes": ["Deep", "Flat"]})");
    // 20000 levels go beyond the nesting limit, while the flat scene's 3 stay well within it and
    // serve as the proof that loading still works afterwards.
    assets.Write("Scenes/Deep.json", NestedObjectsJson(20000));
    assets.Write("Scenes/Flat.json", NestedObjectsJson(3));
    assets.Write("Resources/Prefabs/Deep.prefab.json", NestedObjectsJson(20000));
    engine::Engine engine;
    LogCapture log;
    try {
        engine::SceneManager::LoadLevel("Deep");
        ADD_FAILURE() << "no exception";
    } catch (const engine::FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("'Scenes/Deep.json' nests its JSON more than"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(engine.GetRootGameObjects().empty());

    // The same depth is reported differently here: a scene load throws, but a resource load logs
    // the error and returns null.
    EXPECT_EQ(engine::Resources::Load("Prefabs/Deep"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'Resources/Prefabs/Deep.prefab.json' nests its JSON"))
        << log.Dump();

    engine::SceneManager::LoadLevel("Flat");
    GameObject* top = Root("Top");
    ASSERT_NE(top, nullptr);
    // Walks all three levels, from "Top" through its child to the innermost object, so the nesting
    // itself was built and not just the root.
    EXPECT_EQ(top->get_transform()->GetChild(0)->GetChild(0)->get_name(), "n");
    engine::SceneManager::Reset();
}

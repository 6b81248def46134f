/*
 * Follows an animal id or an objective slot through the animal and model records to a prefab, an
 * instance and a live actor with its marker. The fixture ships the deer content, drops loaded
 * resources and turns play mode on, since markers and impact effects are only prepared in play.
 * Tests that need other data write it first, reload the database or forget what was loaded, and
 * only then construct a spawner, because the constructor takes the prefab. Failures are read from
 * the captured log, which is cleared before each case where errors are counted in a loop.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorMarker.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "content/ContentCatalog.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentStore.h"
#include "content/TextEntry.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/LogType.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/NavMeshAgent.h"
#include "engine/Resources.h"
#include "engine/SphereCollider.h"
#include "presentation/ImpactVariantLibrary.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeManager.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiProcessOscillate.h"

using engine::GameObject;
using game::ActorSpawner;
using game::ActorSpawnInfo;
using game::AnimalActor;

namespace {

// The shipped deer prefab, its controller and the marker object, in the
// fixture's content folder.
class ActorSpawnerTest : public ActorDatabaseFixture {
protected:
    // The deer's model names the impact-effect set "blood" with one variant.
    void WriteDeerWithImpactEffects() {
        // The three writes form a chain: the model names the set "blood", the set's record names
        // the variant's path, and the path leads to this prefab.
        assets->Write("Resources/Effects/bloodV0.prefab.json", R"({"objects": [{"id": 1, "name": "bloodV0"}]})");
        assets->WriteResource("GameData/ImpactEffects",
                              DataAssetDocument("ImpactEffectDefinition",
                                                {{{"id", "blood"}, {"variantPath0", "Effects/bloodV0"}}}));
        // This replaces the whole model table. The bare row "m" is written again because the
        // animal "k0" refers to it, and some tests use that animal as a body without impact
        // effects.
        assets->WriteResource("GameData/AnimalModels",
                              DataAssetDocument("AnimalModelDefinition", {{{"key", "m_deer"},
                                                                           {"prefabPath", "Actors/Deer"},
                                                                           {"impactEffectSet", "blood"}},
                                                                          {{"key", "m"}}}));
        // The index has to list the additional table before the database is loaded again.
        WriteActorIndex(*assets, {"ImpactEffects"});
        ReloadDatabase();
    }
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        ShipDeer();
        engine::Resources::UnloadAll();
        engine::Application::SetPlaying(true);  // the marker content is only looked for in play
    }
    void TearDown() override {
        // The play flag is global to the process, so it is put back before the next test can see
        // it.
        engine::Application::SetPlaying(false);
        ActorDatabaseFixture::TearDown();
    }

    void ShipLabel() {
        assets->Write("Resources/Actors/ActorLabel.prefab.json", Shipped("Actors/ActorLabel.prefab.json"));
    }

    [[nodiscard]] int MarkerErrors() const {
        int count = 0;
        // Both the error type and the words "no marker" have to match, so other errors in the log
        // do not disturb the count.
        for (const engine::LogMessage& message : log->Messages())
            if (message.type == engine::LogType::Error && message.message.find("no marker") != std::string::npos)
                ++count;
        return count;
    }
};

// The shipped marker's target cue swings its target arrow between its own size and 1.3 times it, back
// and forth for as long as the cue shows.
TEST_F(ActorSpawnerTest, TheShippedMarkersTargetCueSwingsItsTargetArrow) {
    ShipLabel();
    auto* prefab = engine::Resources::Load<GameObject>("Actors/ActorLabel");
    ASSERT_NE(prefab, nullptr);
    // The work is done on a clone, so the loaded prefab keeps its own state.
    auto* label = dynamic_cast<GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(label, nullptr);
    label->SetActive(true);  // as over an actor on the screen
    auto* marker = label->GetComponent<game::ActorMarker>();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(dynamic_cast<game::VromiProcessOscillate*>(marker->targetCue.get()), nullptr);
    // The true also finds components on inactive objects. Parts of the marker start hidden, as the
    // arrow does, and a search of active objects alone could miss the toggle.
    game::MarkerToggle* cue = marker->edgeIndicator->GetComponentInChildren<game::MarkerToggle>(true);
    ASSERT_NE(cue, nullptr);
    GameObject* arrow = cue->objectB.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->get_activeSelf());
    EXPECT_FLOAT_EQ(arrow->get_transform()->get_localScale().x, 1.0f);

    Step();  // the marker's first frame: its cue lies in wait
    // A frame without Begin must leave the size alone, otherwise the arrow would already be
    // swinging before it is shown.
    EXPECT_FLOAT_EQ(arrow->get_transform()->get_localScale().x, 1.0f);
    marker->targetCue->Begin(0);
    // The toggle shows objectB and hides objectA, while the cue only scales. The arrow needs both
    // calls to be seen swinging.
    cue->ShowB();
    EXPECT_TRUE(arrow->get_activeSelf());
    EXPECT_FALSE(cue->objectA->get_activeSelf());
    const auto scale = [&] { return arrow->get_transform()->get_localScale().x; };
    // The checks fall 0.125, 0.375, 0.625, 0.875 and 1.125 seconds after Begin. The last is one
    // full second after the first and finds the arrow growing again, which a cue that ran only
    // once would fail.
    StepSeconds(0.125f);  // on its way up
    EXPECT_GT(scale(), 1.05f);
    EXPECT_LT(scale(), 1.25f);
    // The swing leaves the z axis alone.
    EXPECT_FLOAT_EQ(arrow->get_transform()->get_localScale().z, 1.0f);
    StepSeconds(0.25f);  // at the top
    EXPECT_NEAR(scale(), 1.3f, 1e-4f);
    StepSeconds(0.25f);  // on its way back
    EXPECT_GT(scale(), 1.05f);
    EXPECT_LT(scale(), 1.25f);
    StepSeconds(0.25f);  // at rest
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    StepSeconds(0.25f);  // and up again
    EXPECT_GT(scale(), 1.05f);
}

TEST_F(ActorSpawnerTest, BuildsALiveActorFromADefinitionId) {
    ShipLabel();
    // The other tests call this parent "ActorLabels". The spawner has to find it under either
    // name, and the marker's parent is checked against it below.
    GameObject* labels = GameObject::Create("HUD ActorLabels");
    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("deer"));
    ASSERT_NE(spawner.get_Prefab(), nullptr);
    AnimalActor* actor = spawner.Spawn();
    ASSERT_NE(actor, nullptr);
    GameObject* object = actor->get_gameObject();
    // The actor must live on a clone. Changes to the prefab itself would show up in every later
    // spawn.
    EXPECT_NE(object, spawner.get_Prefab());
    EXPECT_FLOAT_EQ(object->get_transform()->get_localScale().y, 1.25f);
    ASSERT_NE(actor->get_Animator(), nullptr);
    EXPECT_EQ(actor->get_Animator()->get_runtimeAnimatorController(),
              engine::Resources::Load<engine::RuntimeAnimatorController>("Animators/Deer"));
    EXPECT_NE(actor->get_Agent(), nullptr);
    EXPECT_NE(actor->get_PhysicsPart(), nullptr);
    ASSERT_NE(actor->get_AimChild(), nullptr);
    EXPECT_EQ(actor->get_AimChild()->get_gameObject()->get_name(), "Head");
    EXPECT_EQ(actor->get_FollowChild()->get_name(), "Neck");
    EXPECT_EQ(actor->get_TriggerCollider()->get_gameObject()->get_name(), "Chest");
    // An actor made from a plain id has index 0. One made from an objective slot takes the slot's
    // index.
    EXPECT_EQ(actor->get_SpawnIndex(), 0);
    ASSERT_NE(actor->get_HitLabel(), nullptr);
    EXPECT_EQ(actor->get_HitLabel()->get_transform()->get_parent(), labels->get_transform());
    // "(Clone)" comes from instantiating the label prefab, and "Deer" is added after it, so
    // markers can be told apart in the scene.
    EXPECT_EQ(actor->get_HitLabel()->get_name(), "ActorLabel(Clone) Deer");
    // The state and the colliders are only looked at once the actor has had its first frame.
    Step();
    EXPECT_EQ(actor->get_CurrentStateId(), 2);
    EXPECT_EQ(actor->get_Colliders().size(), 4u);  // body, neck, head and legs; not the trigger
    EXPECT_EQ(MarkerErrors(), 0);

    // Hidden without the rig's camera, but there.
    const engine::Ref<GameObject> label(actor->get_HitLabel());
    ASSERT_NE(label.get(), nullptr);
    EXPECT_FALSE(label->get_activeSelf());
    engine::Object::DestroyImmediate(object);
    // The frame leaves time for a marker that is removed at the end of a frame and not at once.
    Step();
    EXPECT_EQ(label.get(), nullptr);  // the marker goes with its actor
}

TEST_F(ActorSpawnerTest, TheShippedLabelsMetersDrawTheirFillsAsMeshes) {
    ShipLabel();
    // Without a parent object of this name the actor would get no marker, and there would be no
    // meters to look at.
    ASSERT_NE(GameObject::Create("ActorLabels"), nullptr);
    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("deer"));
    AnimalActor* actor = spawner.Spawn();
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(actor->get_HitLabel(), nullptr);
    const auto* marker = actor->get_HitLabel()->GetComponent<game::ActorMarker>();
    ASSERT_NE(marker, nullptr);
    for (game::VromiMeter* meter : {marker->aimMeter.get(), marker->healthMeter.get(), marker->healthTrailMeter.get()}) {
        ASSERT_NE(meter, nullptr);
        SCOPED_TRACE(meter->get_gameObject()->get_name());
        for (const float value : {0.25f, 1.0f}) {
            // A quarter and a full value are set on the same meter in turn, so the second pass
            // also shows that an existing mesh is updated.
            meter->set_Value(value);
            const auto* filter = meter->GetComponent<engine::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            ASSERT_NE(filter->get_sharedMesh(), nullptr);
            const std::vector<engine::Vector3>& vertices = filter->get_sharedMesh()->get_vertices();
            ASSERT_EQ(vertices.size(), 4u);
            const float width = meter->get_Size().x;
            // The mesh is centred on the meter and filled from the left. At a width of 2 and a
            // value of 0.25 the left edge stays at -1 and the fill ends at -1 + 2 * 0.25 = -0.5.
            EXPECT_NEAR(vertices[0].x, -width / 2.0f, 1e-3f);
            EXPECT_NEAR(vertices[1].x - vertices[0].x, width * value, 1e-3f);
        }
    }
}

TEST_F(ActorSpawnerTest, AnActorFromAnObjectiveSlotKeepsTheSlotAndItsIndex) {
    ShipLabel();
    ASSERT_NE(GameObject::Create("ActorLabels"), nullptr);
    auto slot = std::make_shared<game::ObjectiveSlot>();
    slot->animalId = "deer";
    slot->behaviourId = "follow";
    slot->index = 3;
    // The info is built from the slot and not from an id. The animal, the behaviour and the index
    // are all taken from there.
    auto info = std::make_shared<ActorSpawnInfo>(slot);
    ActorSpawner spawner(info);
    AnimalActor* first = spawner.Spawn();
    AnimalActor* second = spawner.Spawn();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The pointers are compared, so the actor must refer to this very slot and not to a copy with
    // equal values.
    EXPECT_EQ(first->get_ObjectiveSlot(), slot.get());
    EXPECT_EQ(first->get_SpawnIndex(), 3);
    Step();
    EXPECT_EQ(first->get_CurrentStateId(), 8);  // the slot's behaviour makes it a herd follower
}

TEST_F(ActorSpawnerTest, MissingMarkerContentGivesActorsWithoutAMarkerAndOneError) {
    // The marker needs both its prefab and a parent, and each case lacks one. The case without the
    // label has to come first, because the shipped file stays in the content folder for the rest
    // of the test.
    const struct {
        bool label;
        bool parent;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.label) + std::to_string(c.parent));
        if (c.label) ShipLabel();
        if (c.parent) {
            ASSERT_NE(GameObject::Create("ActorLabels"), nullptr);
        }
        log->Clear();
        ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("deer"));
        AnimalActor* first = spawner.Spawn();
        AnimalActor* second = spawner.Spawn();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->get_HitLabel(), nullptr);
        EXPECT_EQ(second->get_HitLabel(), nullptr);
        // Two spawns lead to one error, so a spawner reports the lack once and not for every
        // actor.
        EXPECT_EQ(MarkerErrors(), 1);
        // This removes the parent object made for the first case. Left in place, it would give the
        // second case everything a marker needs.
        ClearScene();
    }
}

TEST_F(ActorSpawnerTest, TheModelsExtraObjectIsClonedUnderEachActor) {
    // A missing extra object does not stop the spawn. The actor simply comes without it.
    ActorSpawner without(std::make_shared<ActorSpawnInfo>("stag"));  // its extra object is not there yet
    AnimalActor* plain = without.Spawn();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get_transform()->Find("Antlers(Clone)"), nullptr);
    assets->Write("Resources/Actors/Antlers.prefab.json",
                  R"({"objects": [{"id": 1, "name": "Antlers", "components": [)"
                  R"({"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, 1, 0]}}]}]})");
    // The earlier spawner has already looked for this prefab in vain. What was loaded is forgotten
    // and a new spawner is made, so that the new file is found.
    TempAssets::ForgetLoaded();
    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("stag"));
    AnimalActor* actor = spawner.Spawn();
    ASSERT_NE(actor, nullptr);
    engine::Transform* extra = actor->get_transform()->Find("Antlers(Clone)");
    ASSERT_NE(extra, nullptr);
    // The prefab's local height of 1 is kept under the actor: with the actor at height 0, the
    // antlers are at 1.
    EXPECT_FLOAT_EQ(extra->get_position().y, actor->get_transform()->get_position().y + 1.0f);
    AnimalActor* second = spawner.Spawn();
    ASSERT_NE(second->get_transform()->Find("Antlers(Clone)"), nullptr);
    // The second actor has its own clone. A shared object could only hang under one of the two.
    EXPECT_NE(second->get_transform()->Find("Antlers(Clone)"), extra);
}

// The antlers' clip builder plays a sound of the theme "Antlers"; the spawn loads that theme.
TEST_F(ActorSpawnerTest, TheExtraObjectsClipBuilderLoadsItsSoundThemesAtTheSpawn) {
    // A content index with a single entry is put together in memory: the type is described, a
    // string table is built from entry and type, and the keys are filled against that table. The
    // same strings then go to the index with the keys, since the two belong together.
    const auto types = game::ContentIndexFiles::DescribeTypes({&engine::TypeRegistry::Get<game::TSoundTheme>()});
    const std::vector<game::ContentIndexPath> entries = {
        game::ContentIndexPath("TSoundTheme.Sounds.Antlers.Key", "Antlers")};
    const std::vector<std::string> strings = game::ContentIndexFiles::BuildStringTable(entries, types);
    game::ContentIndexKeys keys;
    ASSERT_TRUE(game::ContentIndexFiles::FillIndex(keys, entries, types, strings));
    // The keys are moved into the index here, so they must not be used afterwards.
    game::ContentStore::InitializeWith({}, std::make_shared<game::ContentIndex>(strings, std::move(keys)));
    // The destructor shuts the store down on every way out, also when a failed ASSERT returns from
    // the middle of the test.
    struct StoreShutdown {
        ~StoreShutdown() { game::ContentStore::Shutdown(); }
    } shutdown;
    // The clip builder sits on the child "Rack" and not on the root, so the spawn has to search
    // the whole extra object for it. The theme it needs is the typeName of the clip's sound event.
    assets->Write("Resources/Actors/Antlers.prefab.json",
                  R"({"objects": [{"id": 1, "name": "Antlers", "children": [{"id": 2, "name": "Rack", "components": [)"
                  R"({"id": 3, "type": "AnimationClipBuilder", "fields": {"clips": [{"name": "rattle", "length": 1,)"
                  R"( "events": [{"kind": "Sound", "typeName": "Antlers", "argument": "Rattle", "time": 0}]}]}}]}]}]})");
    TempAssets::ForgetLoaded();
    game::TSoundThemeManager* manager = game::TSoundThemeManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    // The theme must be absent at first, or the count of 1 after the spawn would prove nothing.
    ASSERT_EQ(manager->get_Themes().count("Antlers"), 0u);

    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("stag"));
    AnimalActor* actor = spawner.Spawn();
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(actor->get_transform()->Find("Antlers(Clone)"), nullptr);
    EXPECT_EQ(manager->get_Themes().count("Antlers"), 1u);
    // The manager goes before the guard above shuts the store down, and takes the loaded theme
    // with it.
    engine::Object::DestroyImmediate(manager->get_gameObject());
}

// The model's controller replaces the prefab's own or fills an empty Animator;
// a prefab without an Animator gets none.
TEST_F(ActorSpawnerTest, TheModelsControllerGoesOnTheInstancesAnimatorWhateverItHeld) {
    assets->Write("Resources/Animators/Swap.controller.json",
                  R"({"parameters": [], "defaultState": "A", "states": [{"name": "A", "length": 1}]})");
    // The animator text is pasted in behind the transform, so it has to bring its own leading
    // comma. An empty text leaves a prefab with only a transform.
    const auto prefab = [](const char* name, const char* animator) {
        return std::string(R"({"objects": [{"id": 1, "name": ")") + name +
               R"(", "components": [{"id": 2, "type": "engine.Transform", "fields": {}})" + animator + "]}]}";
    };
    assets->Write("Resources/Actors/Own.prefab.json",
                  prefab("Own", R"(, {"id": 3, "type": "engine.Animator", "fields": {"controller": {"asset": "Animators/Deer"}}})"));
    assets->Write("Resources/Actors/Empty.prefab.json",
                  prefab("Empty", R"(, {"id": 3, "type": "engine.Animator", "fields": {}})"));
    assets->Write("Resources/Actors/Still.prefab.json", prefab("Still", ""));
    const char* const names[] = {"Own", "Empty", "Still"};
    std::vector<DataAssetRow> animals;
    std::vector<DataAssetRow> models;
    // Every name gets a chain of its own: "Own" is an animal with the model "m_Own", whose prefab
    // is "Actors/Own". All three models name the same controller, so only the prefabs differ.
    for (const char* name : names) {
        animals.push_back({{"id", name}, {"kind", "7"}, {"modelId", std::string("m_") + name}});
        models.push_back({{"key", std::string("m_") + name},
                          {"prefabPath", std::string("Actors/") + name},
                          {"controllerPath", "Animators/Swap"}});
    }
    assets->WriteResource("GameData/Animals", DataAssetDocument("AnimalDefinition", animals));
    assets->WriteResource("GameData/AnimalModels", DataAssetDocument("AnimalModelDefinition", models));
    WriteActorIndex(*assets, {});
    ReloadDatabase();
    // The controller is loaded once for comparison. The instances must hold this same loaded
    // object, so equal pointers are expected.
    const auto* swap = engine::Resources::Load<engine::RuntimeAnimatorController>("Animators/Swap");
    ASSERT_NE(swap, nullptr);

    const struct {
        const char* name;
        bool hasAnimator;
    } cases[] = {{"Own", true}, {"Empty", true}, {"Still", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActorSpawner spawner(std::make_shared<ActorSpawnInfo>(c.name));
        GameObject* instance = spawner.BuildInstance();
        ASSERT_NE(instance, nullptr);
        const auto* animator = instance->GetComponent<engine::Animator>();
        // For "Still" the absence of an Animator is the expected result, which is why the
        // controller is only compared when there is one.
        ASSERT_EQ(animator != nullptr, c.hasAnimator);
        if (animator != nullptr) {
            EXPECT_EQ(animator->get_runtimeAnimatorController(), swap);
        }
    }
}

// The prefab is taken at construction only: content that arrives later is for the next spawner.
TEST_F(ActorSpawnerTest, APrefabWhoseContentIsNotReadyAtConstructionNeverSpawnsFromThatSpawner) {
    // A downloaded copy of the prefab that has not arrived yet.
    game::ContentLoader::ResetLoadingMode();
    // In this mode the loader asks the catalog whether an entry is ready. The entry below has a
    // local path where no file exists, so "Actors/Deer" is known but cannot be loaded.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    auto entry = std::make_shared<game::TextEntry>();
    entry->set_Kind(game::ContentKind::Text);
    entry->set_Name("Actors/Deer");
    entry->set_AssetName("Actors/Deer");
    entry->set_LocalPath(assets->get_path() + "/not_downloaded");
    catalog->Register(entry);
    game::ContentLoader::set_Catalog(catalog);
    ASSERT_FALSE(game::ContentLoader::IsEntryReady("Actors/Deer"));
    // The spawner is constructed while the content is missing, so it keeps an empty prefab for
    // good.
    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("deer"));
    EXPECT_EQ(spawner.get_Prefab(), nullptr);

    // Back to the shipped content, where the prefab is ready.
    game::ContentLoader::set_Catalog(nullptr);
    game::ContentLoader::ResetLoadingMode();
    ASSERT_TRUE(game::ContentLoader::IsEntryReady("Actors/Deer"));
    // The content is ready now, yet the old spawner still builds nothing. Code that waits for
    // content has to construct its spawner after the wait.
    EXPECT_EQ(spawner.BuildInstance(), nullptr);
    EXPECT_EQ(spawner.Spawn(), nullptr);
    EXPECT_NE(ActorSpawner(std::make_shared<ActorSpawnInfo>("deer")).BuildInstance(), nullptr) << "a new spawner builds";
}

TEST_F(ActorSpawnerTest, UnknownDefinitionsAndMissingPrefabsSpawnNothing) {
    for (const char* id : {"nobody", "ghost", "k0"}) {  // no record; a prefab path with nothing; no prefab path
        ActorSpawner spawner(std::make_shared<ActorSpawnInfo>(id));
        EXPECT_EQ(spawner.Spawn(), nullptr) << id;
        EXPECT_EQ(spawner.BuildInstance(), nullptr) << id;
    }
}

// A spawner that can build nothing says why once, naming the animal, its model and the prefab it lacks.
TEST_F(ActorSpawnerTest, ASpawnerThatBuildsNothingLogsOneErrorNamingTheAnimalItsModelAndThePrefab) {
    // The cases stop at successive links of the chain: no animal record, an animal without a
    // model, a model without a prefab path, and a path that leads to nothing. Each message has to
    // name what was known up to that point.
    const struct {
        const char* id;
        std::vector<std::string> named;
    } cases[] = {
        {"nobody", {"no animal 'nobody'"}},
        {"k5_start", {"animal 'k5_start' names no model"}},
        {"k0", {"model 'm' of the animal 'k0' names no prefab"}},
        {"ghost", {"prefab 'Actors/Nothing'", "model 'm_ghost'", "animal 'ghost'", "does not load"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        log->Clear();
        ActorSpawner spawner(std::make_shared<ActorSpawnInfo>(c.id));
        // Three attempts through both entry points must still leave a single error in the log.
        EXPECT_EQ(spawner.Spawn(), nullptr);
        EXPECT_EQ(spawner.Spawn(), nullptr);
        EXPECT_EQ(spawner.BuildInstance(), nullptr);
        std::vector<std::string> errors;
        // Only errors with the spawner's own prefix are collected. Other parts may complain about
        // the same missing content.
        for (const engine::LogMessage& message : log->Messages())
            if (message.type == engine::LogType::Error && message.message.starts_with("Actor spawner:"))
                errors.push_back(message.message);
        // This has to be an ASSERT, because the checks below read the first element.
        ASSERT_EQ(errors.size(), 1u) << log->Dump();
        for (const std::string& part : c.named) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
        // The closing words are the same in all cases. For "k0" the message holds "no actor of
        // 'k0' is built" next to the part about the model "m".
        EXPECT_NE(errors[0].find("no actor of '" + std::string(c.id) + "' is built"), std::string::npos) << errors[0];
    }
    // A spawner that builds says nothing.
    log->Clear();
    ActorSpawner deer(std::make_shared<ActorSpawnInfo>("deer"));
    ASSERT_NE(deer.BuildInstance(), nullptr);
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "Actor spawner:")) << log->Dump();
}

TEST_F(ActorSpawnerTest, PreparingAnActorLoadsTheImpactEffectsOfItsBody) {
    WriteDeerWithImpactEffects();
    // Without the scene's library the spawner prepares the actor all the same.
    EXPECT_NE(ActorSpawner(std::make_shared<ActorSpawnInfo>("deer")).get_Prefab(), nullptr);
    // The library is created only after the first spawner, which had to manage without one.
    auto* library = GameObject::Create("Impacts")->AddComponent<game::ImpactVariantLibrary>();
    ActorSpawner plain(std::make_shared<ActorSpawnInfo>("k0"));  // a body without impact effects
    // The body of "k0" names no set, and this test's table has no record for the default set
    // either, so nothing is loaded.
    EXPECT_EQ(library->get_SetCount(), 0u);
    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("deer"));
    // Constructing the spawner is enough to load the set. No actor has been spawned at this point.
    ASSERT_EQ(library->get_SetCount(), 1u);
    ASSERT_NE(library->GetVariantPrefab(0, "blood"), nullptr);
    EXPECT_EQ(library->GetVariantPrefab(0, "blood")->get_name(), "bloodV0");
    ActorSpawner again(std::make_shared<ActorSpawnInfo>("deer"));
    // A second spawner for the same animal finds the set already there and does not add it again.
    EXPECT_EQ(library->get_SetCount(), 1u);
}

TEST_F(ActorSpawnerTest, OutsidePlayASpawnerLoadsNoImpactEffectsAndNoMarker) {
    WriteDeerWithImpactEffects();
    auto* library = GameObject::Create("Impacts")->AddComponent<game::ImpactVariantLibrary>();
    // Play mode is off only while the constructor runs. The library and the effect data are both
    // in place, so the count of 0 below comes from the mode alone.
    engine::Application::SetPlaying(false);
    ActorSpawner spawner(std::make_shared<ActorSpawnInfo>("deer"));
    engine::Application::SetPlaying(true);
    EXPECT_NE(spawner.get_Prefab(), nullptr) << "the prefab loads all the same";
    EXPECT_EQ(library->get_SetCount(), 0u);
    AnimalActor* actor = spawner.Spawn();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->get_HitLabel(), nullptr);
}

TEST_F(ActorSpawnerTest, ABodyThatNamesNoImpactEffectsGetsTheDefaultSet) {
    assets->Write("Resources/Effects/furV0.prefab.json", R"({"objects": [{"id": 1, "name": "furV0"}]})");
    // The record takes its id from the spawner's constant, so the test follows the default set if
    // it is renamed.
    assets->WriteResource("GameData/ImpactEffects",
                          DataAssetDocument("ImpactEffectDefinition",
                                            {{{"id", ActorSpawner::kDefaultImpactEffectSet}, {"variantPath0", "Effects/furV0"}}}));
    WriteActorIndex(*assets, {"ImpactEffects"});
    ReloadDatabase();
    auto* library = GameObject::Create("Impacts")->AddComponent<game::ImpactVariantLibrary>();
    // The model of "k0" names neither a set nor a prefab. The default set is loaded all the same,
    // so preparing the effects does not depend on having something to build.
    ActorSpawner plain(std::make_shared<ActorSpawnInfo>("k0"));
    ASSERT_EQ(library->get_SetCount(), 1u);
    ASSERT_NE(library->GetVariantPrefab(0, ActorSpawner::kDefaultImpactEffectSet), nullptr);
    EXPECT_EQ(library->GetVariantPrefab(0, ActorSpawner::kDefaultImpactEffectSet)->get_name(), "furV0");
}

}  // namespace

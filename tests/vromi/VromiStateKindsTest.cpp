/*
 * Checks the kinds of menu state: what each one loads, where the loaded instance is placed, and
 * what unloading takes away. The fixture starts a content store without content and makes one
 * object for a state component to sit on; tests that need records register them in the store
 * before the state looks them up. Load reports its result through a callback, which the tests
 * count, and collects the instance's processes in the state's sequencer, grouped by phase. Unload
 * clears the instance and those groups, and has to come before the next load. A last test reads
 * editor texts from the type registry alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ContentEnumIndex.h"
#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "common/ProcessProbe.h"
#include "common/TempAssets.h"
#include "content/ContentFieldAttributes.h"
#include "content/ContentStore.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiAssetSlot.h"
#include "vromi/VromiStateAssetBundleReference.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateSettings.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ContentStore;
using game::VromiStateSettings;

class VromiStateKindsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentStore::InitializeWith({});
        stateObject = GameObject::Create("ShopState");
        // The expected positions in the transform tests are worked out from this offset: it is the
        // 2 in their y values.
        stateObject->get_transform()->set_localPosition(Vector3(0.0f, 2.0f, 0.0f));
    }
    // Takes things down in the reverse order of SetUp: the store goes while the engine is still
    // up.
    void TearDown() override {
        ContentStore::Shutdown();
        EngineFixture::TearDown();
    }

    // A settings record under "States.<name>".
    void AddSettings(const std::string& name, int transformMode) {
        auto record = engine::ScriptableObject::CreateInstance<VromiStateSettings>();
        record->transformMode = transformMode;
        ContentStore::get_Instance()->SetTypedFolder("VromiStateSettings", "States", {record}, {name});
    }

    // A template with a probe on its root, sitting at local (1, 0, 0).
    static GameObject* MakeTemplate() {
        GameObject* root = GameObject::Create("Content");
        root->get_transform()->set_localPosition(Vector3(1.0f, 0.0f, 0.0f));
        auto* probe = root->AddComponent<ProcessProbe>();
        // The phase is the key under which the sequencer groups the process, so loading this
        // template yields group 1.
        probe->phase = 1;
        return root;
    }

    GameObject* stateObject = nullptr;
};

TEST_F(VromiStateKindsTest, TransformModesPlaceTheSpawnedInstance) {
    struct Case {
        int mode;
        bool parented;
        Vector3 local;
    };
    // The template is at (1, 0, 0) and the parent at (0, 2, 0). Mode 0 keeps the world position,
    // so the local one becomes (1, 0, 0) - (0, 2, 0) = (1, -2, 0); mode 1 adds instead and gives
    // (1, 2, 0).
    const Case cases[] = {
        {0, true, Vector3(1.0f, -2.0f, 0.0f)},  // world pose kept
        {1, true, Vector3(1.0f, 2.0f, 0.0f)},   // plus the parent's local position
        {2, true, Vector3(1.0f, 0.0f, 0.0f)},   // local position kept
        {3, true, Vector3(0.0f, 0.0f, 0.0f)},   // at the origin
        {4, false, Vector3(1.0f, 0.0f, 0.0f)},  // left where it was made
    };
    auto* state = stateObject->AddComponent<game::VromiStateEmpty>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        state->transformMode = c.mode;
        // Each case needs a new template, because ApplyTransform reparents and moves the very
        // object it is given.
        GameObject* instance = MakeTemplate();
        state->ApplyTransform(instance, stateObject);
        EXPECT_EQ(instance->get_transform()->get_parent() == stateObject->get_transform(), c.parented);
        EXPECT_TRUE(testing_math::Near(instance->get_transform()->get_localPosition(), c.local, 1e-5f));
    }
}

TEST_F(VromiStateKindsTest, ASettingsRecordModeOverridesTheStatesOwn) {
    AddSettings("Shop", 3);
    auto* state = stateObject->AddComponent<game::VromiStateEmpty>();
    state->transformMode = 2;
    state->settingsPath = game::ContentPath("States.Shop");
    GameObject* instance = MakeTemplate();
    state->ApplyTransform(instance, stateObject);
    // Mode 3 from the record gives the origin; the state's own mode 2 would have left the instance
    // at (1, 0, 0).
    EXPECT_TRUE(testing_math::Near(instance->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f), 1e-5f));
}

TEST_F(VromiStateKindsTest, PrefabStateSpawnsItsContentWithItsProcessesAndDestroysItOnUnload) {
    auto* state = stateObject->AddComponent<game::VromiStatePrefab>();
    state->prefab = MakeTemplate();
    state->transformMode = 1;
    GameObject* loaded = nullptr;
    int calls = 0;
    // The callback writes to locals by reference. That works because it runs inside Load, as the
    // count checked below confirms.
    state->Load([&](GameObject* content) {
        loaded = content;
        ++calls;
    });
    ASSERT_EQ(calls, 1) << "a prefab loads before Load returns";
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, state->get_Instance());
    EXPECT_EQ(loaded->get_transform()->get_parent(), stateObject->get_transform());
    EXPECT_TRUE(testing_math::Near(loaded->get_transform()->get_localPosition(), Vector3(1.0f, 2.0f, 0.0f), 1e-5f));
    ASSERT_NE(state->sequencer.FindGroup(1), nullptr);
    // One process, for the one probe on the template's root.
    EXPECT_EQ(state->sequencer.FindGroup(1)->processes.size(), 1u);

    state->Unload();
    EXPECT_EQ(state->get_Instance(), nullptr);
    EXPECT_TRUE(state->sequencer.get_Groups().empty());
}

TEST_F(VromiStateKindsTest, KindsWithoutContentCallBackWithNone) {
    struct Case {
        const char* name;
        // The factories return different state types, which convert to the common base pointer, so
        // one loop can drive them all.
        std::function<game::VromiStateBase*(GameObject*)> make;
    };
    const Case cases[] = {
        {"empty", [](GameObject* o) { return o->AddComponent<game::VromiStateEmpty>(); }},
        {"prefab without prefab", [](GameObject* o) { return o->AddComponent<game::VromiStatePrefab>(); }},
        {"resource without path", [](GameObject* o) { return o->AddComponent<game::VromiStateResource>(); }},
        {"resource finding nothing",
         [](GameObject* o) {
             auto* state = o->AddComponent<game::VromiStateResource>();
             state->resourcePath = "Nowhere/Nothing";
             return state;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::VromiStateBase* state = c.make(GameObject::Create(c.name));
        int calls = 0;
        // Starts out non-null, so the null checked below can only have come from the callback.
        GameObject* loaded = stateObject;
        state->Load([&](GameObject* content) {
            loaded = content;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(loaded, nullptr);
        // Unload also has to cope with a load that spawned nothing.
        state->Unload();
    }
}

TEST_F(VromiStateKindsTest, ResourceStateSpawnsThePrefabAtItsPath) {
    TempAssets assets;
    assets.Write("Resources/Popups/Gift.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Gift", "components": [
                     {"id": 2, "type": "ProcessProbe", "fields": {"phase": 3, "label": "gift"}}]}]})");
    auto* state = stateObject->AddComponent<game::VromiStateResource>();
    // The path is relative to the Resources folder and leaves out the .prefab.json ending of the
    // file written above.
    state->resourcePath = "Popups/Gift";
    GameObject* loaded = nullptr;
    state->Load([&](GameObject* content) { loaded = content; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->get_transform()->get_parent(), stateObject->get_transform());
    // The probe's phase is 3 in the JSON, so finding group 3 shows that the field was read from
    // the file and the process collected.
    ASSERT_NE(state->sequencer.FindGroup(3), nullptr);
    state->Unload();
    EXPECT_EQ(state->get_Instance(), nullptr);
}

TEST_F(VromiStateKindsTest, AssetBundleStateSpawnsTheRecordsPrefabOncePerLoad) {
    auto record = engine::ScriptableObject::CreateInstance<game::VromiStateBundleAsset>();
    record->prefab = MakeTemplate();
    // Records and names are paired by position, which puts this record at Screens.Shop, the path
    // the state is given below.
    ContentStore::get_Instance()->SetTypedFolder("VromiStateBundleAsset", "Screens", {record}, {"Shop"});
    auto* state = stateObject->AddComponent<game::VromiStateAssetBundleReference>();
    state->assetPath = game::ContentPath("Screens.Shop");
    int calls = 0;
    GameObject* loaded = nullptr;
    // The same callback serves all the loads in this test, so `calls` keeps a running total.
    auto onLoaded = [&](GameObject* content) {
        loaded = content;
        ++calls;
    };
    state->Load(onLoaded);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->get_transform()->get_parent(), stateObject->get_transform());
    EXPECT_NE(state->sequencer.FindGroup(1), nullptr);
    state->Load(onLoaded);
    EXPECT_EQ(calls, 1) << "a second load before an unload is ignored";

    state->Unload();
    EXPECT_EQ(state->get_Instance(), nullptr);
    // The handle must be given up along with the instance, and the load that follows shows the
    // state can then start afresh.
    EXPECT_FALSE(state->get_HasHandle());
    EXPECT_TRUE(state->sequencer.get_Groups().empty());
    state->Load(onLoaded);
    EXPECT_EQ(calls, 2);
    EXPECT_NE(state->get_Instance(), nullptr);

    state->assetPath = game::ContentPath("Screens.Missing");
    // The unload has to come first: with the earlier content still loaded, the next Load would be
    // ignored and the new path never tried.
    state->Unload();
    state->Load(onLoaded);
    // The callback still runs when the record is missing, so a caller waiting on it is not left
    // hanging.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(loaded, nullptr) << "a missing record gives no content";
}

TEST_F(VromiStateKindsTest, NamesMatchTheStateNameOrTheAlternateName) {
    auto* state = stateObject->AddComponent<game::VromiStateEmpty>();
    state->stateName = "Shop";
    state->alternateName = "ShopFromMission";
    EXPECT_TRUE(state->MatchesName("Shop"));
    EXPECT_TRUE(state->MatchesName("ShopFromMission"));
    // The comparison is exact, upper and lower case included.
    EXPECT_FALSE(state->MatchesName("shop"));
    EXPECT_FALSE(state->MatchesName("ShopState")) << "the object name is not a state name";
}

TEST_F(VromiStateKindsTest, PriorityAndInputLayerComeFromTheStatesRecordOrTheFallback) {
    // The store from SetUp was started without an enum index, so it is replaced by one that has
    // it. A name's number is its position in its list: Low, Normal and High are 0, 1 and 2, as are
    // None, Menu and Popup. The store pointer is fetched only after the restart.
    ContentStore::Shutdown();
    ContentStore::InitializeWith({}, MakeContentEnumIndex({{"VromiStatePriority", {"Low", "Normal", "High"}},
                                                           {"VromiStateExclusiveLayer", {"None", "Menu", "Popup"}}}));
    ContentStore* store = ContentStore::get_Instance();
    auto own = engine::ScriptableObject::CreateInstance<VromiStateSettings>();
    own->priority = game::ContentPath("VromiStatePriority.High");
    own->exclusiveLayer = game::ContentPath("VromiStateExclusiveLayer.Popup");
    own->inputTarget = 2;
    auto fallback = engine::ScriptableObject::CreateInstance<VromiStateSettings>();
    fallback->priority = game::ContentPath("VromiStatePriority.Normal");
    store->SetTypedFolder("VromiStateSettings", "States", {own, fallback}, {"Own", "Fallback"});

    auto* state = stateObject->AddComponent<game::VromiStateEmpty>();
    const game::ContentPath fallbackPath("States.Fallback");
    // Both start at -1, so the zeros checked below must have been written by GetInputLayer.
    int layer = -1;
    int target = -1;
    // The state has no settings path yet, so the fallback record decides: Normal is 1. With an
    // empty fallback path as well, the priority is 0.
    EXPECT_EQ(state->GetPriority(fallbackPath), 1);
    EXPECT_EQ(state->GetPriority(game::ContentPath()), 0);
    state->GetInputLayer(game::ContentPath(), layer, target);
    EXPECT_EQ(layer, 0);
    EXPECT_EQ(target, 0);

    state->settingsPath = game::ContentPath("States.Own");
    // Once the state's own record is found it wins over the fallback: High is 2, not the
    // fallback's 1.
    EXPECT_EQ(state->GetPriority(fallbackPath), 2);
    state->GetInputLayer(fallbackPath, layer, target);
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(target, 2);
}

}  // namespace

namespace {

// A plain TEST without the engine fixture, since only type information is read and no object is
// created.
TEST(VromiEditorTexts, TheStateRecordsModeAndTheImageSlotCarryTheirEditorTexts) {
    const engine::FieldInfo* mode = engine::TypeRegistry::Get<VromiStateSettings>().FindField("transformMode");
    ASSERT_NE(mode, nullptr);
    const auto marks = mode->GetCustomAttributes<game::InspectorFieldAttribute>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front()->get_Tooltip(),
              "Optionally inherit the transform values from the menu state object we're spawned from.");
    EXPECT_EQ(marks.front()->get_Order(), -1) << "the record's content key stays the field's name";

    // This attribute belongs to the type itself, unlike the tooltip above, which hangs on a single
    // field.
    const game::ContentTypeAttribute* slot =
        game::ContentTypeAttribute::Find(engine::TypeRegistry::Get<game::VromiAssetSlot>());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->get_Category(), "VROMI");
    EXPECT_EQ(slot->get_Description(), "Set image tags for VromiText.");
}

}  // namespace

// The content paths, persistent-data refs and texture references of UI
// components as prefabs set them and as Instantiate copies them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentFieldCache.h"
#include "content/ContentStore.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"
#include "engine/Texture2D.h"
#include "presentation/DeviceResourceCache.h"
#include "vromi/VromiAtlasFrame.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiProcessWaitForPersistentData.h"
#include "vromi/VromiStateAssetBundleReference.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateMachine.h"
#include "vromi/VromiStateSettings.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Texture2D;
using engine::Vector2;
using game::ContentStore;
using game::VromiWidget;

// The pixels are never set, so a test can tell one image from another by its size alone, such as
// 512 wide for the atlas and 16 for the icon.
std::string Png(int width, int height) {
    const auto bytes = Texture2D(width, height).EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// A content store with the atlas frame "Atlas.Button" (64 x 32 pixels) and its
// 512 x 512 atlas texture, and a 16 x 8 texture resource "UI/Icon".
class VromiPrefabFields : public EngineFixture {
protected:
    // The button record must be filled before StartStore, which hands it to the content store. The
    // store, the core and the device cache are static and outlive the fixture object, which is why
    // TearDown resets them as well.
    void SetUp() override {
        EngineFixture::SetUp();
        game::VromiCore::Reset();
        assets = std::make_unique<TempAssets>();
        button = std::make_shared<game::VromiAtlasFrame>();
        // The frame rectangle is in fractions of the atlas and agrees with the pixel size below:
        // 0.125 of 512 is 64 wide and 0.0625 of 512 is 32 high. Change both together, or change
        // the atlas size too.
        button->frameX = 0.5f;
        button->frameY = 0.25f;
        button->frameWidth = 0.125f;
        button->frameHeight = 0.0625f;
        button->pixelWidth = 64.0f;
        button->pixelHeight = 32.0f;
        StartStore();
        // The atlas texture's file name is the frame's content path plus the suffix that
        // VromiTextureRef defines. A reference that holds only "Atlas.Button" can therefore reach
        // its texture without naming a file.
        assets->Write("Resources/Atlas.Button" + std::string(game::VromiTextureRef::TextureSuffix) + ".png",
                      Png(512, 512));
        assets->Write("Resources/UI/Icon.png", Png(16, 8));
    }
    // The store goes first, while the engine still runs. The temporary assets go only after the
    // engine fixture has been torn down, so their owner outlives the objects loaded from them.
    void TearDown() override {
        ContentStore::Shutdown();
        EngineFixture::TearDown();
        assets.reset();
        game::VromiCore::Reset();
        game::DeviceResourceCache::Reset();
    }

    // Kept apart from SetUp so that a test can shut the store down and bring it back with the same
    // record. The folder "Atlas" and the item name "Button" join to the path "Atlas.Button".
    void StartStore() {
        ContentStore::InitializeWith({});
        ContentStore::get_Instance()->SetTypedFolder("VromiAtlasFrame", "Atlas", {button}, {"Button"});
    }

    // The root of a prefab of one object with the given components ("type", "fields").
    GameObject* LoadPrefab(const std::string& name, const std::string& components) {
        // The components text is pasted between the brackets of a JSON array, so it must be one or
        // more objects separated by commas, without brackets of its own. The result is the prefab
        // itself, not an instance, and callers check it for null before use.
        assets->Write("Resources/UI/" + name + ".prefab.json",
                      R"({"objects": [{"id": 1, "name": "Root", "components": [)" + components + "]}]}");
        return engine::Resources::Load<GameObject>("UI/" + name);
    }

    // A widget on an object with a mesh filter and renderer, set up before it wakes.
    static VromiWidget* MakeWidget(const std::function<void(VromiWidget&)>& configure) {
        GameObject* object = GameObject::Create("Widget");
        // While the object is inactive, adding the widget does not wake it. Activating it only
        // after configure has run lets the widget wake with its texture reference already in
        // place, as a widget from a prefab would.
        object->SetActive(false);
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* widget = object->AddComponent<VromiWidget>();
        configure(*widget);
        object->SetActive(true);
        return widget;
    }

    // Held by pointer so that TearDown can choose the moment it is destroyed.
    std::unique_ptr<TempAssets> assets;
    // Shared with the content store, so tests can compare a reference's frameRecord with this
    // pointer and prove that it is the store's own record.
    std::shared_ptr<game::VromiAtlasFrame> button;
};

TEST_F(VromiPrefabFields, APrefabSetsContentPathsDataKeysAndTextureReferences) {
    // The values come in three shapes: content paths are plain text, the persistent-data ref is an
    // object with a key, and a texture reference is an object that names either an asset or a
    // content path.
    GameObject* root = LoadPrefab("Fields", R"(
        {"type": "VromiStateEmpty", "fields": {"settingsPath": "States.Shop"}},
        {"type": "VromiStateAssetBundleReference", "fields": {"assetPath": "Bundles.Shop"}},
        {"type": "VromiStateMachine", "fields": {"startOnStart": false, "settingsPath": "Popups.Fallback"}},
        {"type": "VromiProcessWaitForPersistentData", "fields": {"data": {"key": "Tutorial.Step"}}},
        {"type": "VromiWidget", "fields": {"textureRef": {"texture": {"asset": "UI/Icon"}, "uvRect": [0, 0.5, 0.25, 0.5]}}},
        {"type": "VromiWidget", "fields": {"textureRef": {"path": "Atlas.Button"}}})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<game::VromiStateEmpty>()->settingsPath.ToString(), "States.Shop");
    EXPECT_EQ(root->GetComponent<game::VromiStateAssetBundleReference>()->assetPath.ToString(), "Bundles.Shop");
    EXPECT_EQ(root->GetComponent<game::VromiStateMachine>()->settingsPath.ToString(), "Popups.Fallback");
    EXPECT_EQ(root->GetComponent<game::VromiProcessWaitForPersistentData>()->data.key, "Tutorial.Step");

    // The widgets are expected in the order the prefab lists them: index 0 names a texture asset,
    // index 1 only a content path.
    const std::vector<VromiWidget*> widgets = root->GetComponents<VromiWidget>();
    ASSERT_EQ(widgets.size(), 2u);
    ASSERT_NE(widgets[0]->get_Texture(), nullptr);
    // Both sides must be the same object: the reference points at the loaded resource and does not
    // make a texture of its own.
    EXPECT_EQ(widgets[0]->get_Texture(), engine::Resources::Load("UI/Icon"));
    EXPECT_EQ(widgets[0]->get_UVRect(), Rect(0.0f, 0.5f, 0.25f, 0.5f));
    // A path alone: the frame record, its rectangle and its atlas texture are loaded.
    ASSERT_NE(widgets[1]->get_Texture(), nullptr);
    EXPECT_EQ(widgets[1]->get_Texture()->get_width(), 512);
    // This widget's JSON gives no uvRect, so the rectangle checked next can only come from the
    // frame record.
    EXPECT_EQ(widgets[1]->get_TextureRef()->frameRecord, button);
    EXPECT_EQ(widgets[1]->get_UVRect(), button->get_FrameRect());
}

TEST_F(VromiPrefabFields, ATexturePathReadBeforeTheContentStoreIsReadyLoadsOnceItIs) {
    // SetUp has already started the store, so it is shut down here to get the state in which a
    // prefab is loaded too early.
    ContentStore::Shutdown();
    GameObject* prefab = LoadPrefab("Waiting", R"({"type": "VromiWidget", "fields": {"textureRef": {"path": "Atlas.Button"}}})");
    ASSERT_NE(prefab, nullptr);
    const VromiWidget* widget = engine::Object::Instantiate(prefab)->GetComponent<VromiWidget>();
    // Two frames pass with no store. The missing store must leave the widget without a texture but
    // must not spoil the path, which is needed again below.
    Step(2);
    EXPECT_EQ(widget->get_Texture(), nullptr);

    StartStore();
    // Nothing tells the widget that the store is back. It has to look its path up again by itself,
    // within these frames or when its texture is read.
    Step(2);
    ASSERT_NE(widget->get_Texture(), nullptr);
    EXPECT_EQ(widget->get_TextureRef()->frameRecord, button);
    EXPECT_EQ(widget->get_UVRect(), button->get_FrameRect());
}

TEST_F(VromiPrefabFields, StateSettingsReadTheirEnumerationPathsAndTheContentStoreSeesThem) {
    // The type's field description drives everything here: the same TypeInfo serves reading,
    // writing and the content cache's list of fields.
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::VromiStateSettings>();
    auto settings = engine::ScriptableObject::CreateInstance<game::VromiStateSettings>();
    engine::FieldJson::ReadFields(
        type, settings.get(),
        {{"priority", "VromiStatePriority.High"}, {"exclusiveLayer", "VromiStateExclusiveLayer.Shop"}}, {});
    EXPECT_EQ(settings->priority.ToString(), "VromiStatePriority.High");
    EXPECT_EQ(settings->exclusiveLayer.ToString(), "VromiStateExclusiveLayer.Shop");
    // Writing gives back the same text that was read, so a settings record survives a round trip
    // through JSON.
    EXPECT_EQ(engine::FieldJson::WriteFields(type, settings.get())["priority"], "VromiStatePriority.High");

    // The count is exact: priority and exclusiveLayer are the two. Another field of class Path in
    // the settings would raise it and needs this number changed.
    int paths = 0;
    for (const game::ContentFieldInfo& field : game::ContentFieldCache::GetFieldsOf(type))
        if (field.get_Class() == game::ContentFieldClass::Path) ++paths;
    EXPECT_EQ(paths, 2) << "the content index fills both paths of a settings record";
}

TEST_F(VromiPrefabFields, InstantiateKeepsTheWidgetsTextureReference) {
    const Texture2D icon(16, 8);
    struct Case {
        const char* name;
        std::function<void(VromiWidget&)> configure;
        Vector2 size;  // the reference's pixel size: the frame's with a record
    };
    const Case cases[] = {
        {"given texture",
         [&](VromiWidget& widget) {
             // This reference has a texture but no frame record, so its size is the whole
             // texture's 16 x 8, even though the UV rectangle covers only half of the width.
             widget.set_Texture(const_cast<Texture2D*>(&icon));
             widget.set_UVRect(Rect(0.25f, 0.0f, 0.5f, 1.0f));
         },
         Vector2(16.0f, 8.0f)},
        {"atlas frame", [](VromiWidget& widget) { widget.SetTexture("Atlas.Button"); }, Vector2(64.0f, 32.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiWidget* original = MakeWidget(c.configure);
        // The original is already awake when it is copied, so the copy is taken from a reference
        // in use and not from freshly read prefab data.
        auto* copy = engine::Object::Instantiate(original->get_gameObject());
        ASSERT_NE(copy, nullptr);
        const auto* clone = copy->GetComponent<VromiWidget>();
        ASSERT_NE(clone, nullptr);
        ASSERT_NE(clone->get_Texture(), nullptr);
        // The two references must be separate objects while the texture and the record behind them
        // are shared. With one common reference, changing the texture of one widget would change
        // the other.
        EXPECT_NE(clone->get_TextureRef(), original->get_TextureRef()) << "each widget owns its reference";
        EXPECT_EQ(clone->get_Texture(), original->get_Texture());
        EXPECT_EQ(clone->get_UVRect(), original->get_UVRect());
        EXPECT_EQ(clone->get_TextureRef()->path, original->get_TextureRef()->path);
        EXPECT_EQ(clone->get_TextureRef()->frameRecord, original->get_TextureRef()->frameRecord);
        EXPECT_EQ(clone->get_TextureRef()->get_Size(), c.size);
    }
}

TEST_F(VromiPrefabFields, AMalformedValueIsLoggedAndLeavesTheDefault) {
    // Each case is one bad component, an excerpt of the warning it must cause, and a way to read
    // the field afterwards.
    struct Case {
        const char* component;  // the prefab's component
        const char* warning;
        std::function<std::string(GameObject&)> value;  // the field's value after loading
        std::string expected;
    };
    const auto settingsPath = [](GameObject& root) {
        return root.GetComponent<game::VromiStateEmpty>()->settingsPath.ToString();
    };
    // Joins the path and the texture's state into one text, so a single comparison covers both. An
    // untouched reference gives an empty path and therefore " without texture", with its leading
    // space.
    const auto texturePath = [](GameObject& root) {
        const VromiWidget* widget = root.GetComponent<VromiWidget>();
        return widget->get_TextureRef()->path + (widget->get_Texture() == nullptr ? " without texture" : " textured");
    };
    // The first five cases hold JSON that does not fit the field, which keeps its default. The
    // last one is well formed, so its path is stored, and the warning comes from the failed
    // lookup.
    const Case cases[] = {
        {R"({"type": "VromiStateEmpty", "fields": {"settingsPath": 5}})",
         "field 'settingsPath': 5 is not a text of the field's type; the value is skipped", settingsPath, ""},
        {R"({"type": "VromiStateEmpty", "fields": {"settingsPath": {"path": "States.Shop"}}})",
         "field 'settingsPath': {\"path\":\"States.Shop\"} is not a text", settingsPath, ""},
        {R"({"type": "VromiStateAssetBundleReference", "fields": {"assetPath": ["Bundles", "Shop"]}})",
         "field 'assetPath': [\"Bundles\",\"Shop\"] is not a text",
         [](GameObject& root) { return root.GetComponent<game::VromiStateAssetBundleReference>()->assetPath.ToString(); },
         ""},
        {R"({"type": "VromiProcessWaitForPersistentData", "fields": {"data": {"name": "Tutorial.Step"}}})",
         "field 'data': VromiPersistentDataRef has no field 'name'; the value is skipped",
         [](GameObject& root) { return root.GetComponent<game::VromiProcessWaitForPersistentData>()->data.key; }, ""},
        {R"({"type": "VromiWidget", "fields": {"textureRef": {"uv": [0, 0, 1, 1]}}})",
         "field 'textureRef': VromiTextureRef has no field 'uv'", texturePath, " without texture"},
        // A folder the atlas frames do not have.
        {R"({"type": "VromiWidget", "fields": {"textureRef": {"path": "Elsewhere.Button"}}})",
         "The texture reference to 'Elsewhere.Button' finds no frame record", texturePath,
         "Elsewhere.Button without texture"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // A new capture for each case, opened before the load, keeps the warnings of earlier cases
        // out of the count.
        LogCapture log;
        // The running number gives each case a resource of its own, "Malformed0", "Malformed1" and
        // so on, so no load can return the prefab of an earlier case.
        GameObject* root = LoadPrefab("Malformed" + std::to_string(index++), c.component);
        // A bad value costs only its own field: the prefab must still load.
        ASSERT_NE(root, nullptr) << log.Dump();
        // The value is read before the warnings are counted, so a warning raised by reading the
        // texture counts as well.
        EXPECT_EQ(c.value(*root), c.expected);
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.warning)) << log.Dump();
    }
}

}  // namespace

/*
 * Writes small JSON documents into temporary Resources folders and checks what engine::Resources
 * builds from them. A document's "type" string selects a class registered with TypeRegistry, and
 * its "fields" are matched to members by the names given at registration. The sound document must
 * give a filled object that is cached under its path, while the broken ones must give null and an
 * error in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"
#include "engine/TypeRegistry.h"

namespace {

// A data object with a value, a text and a reference to another asset.
class Settings : public engine::ScriptableObject {
public:
    bool enabled = false;
    float scale = 1.0f;
    std::string path;
    engine::Ref<engine::GameObject> prefab;
};

// A registered type that is a component and not a data object, so naming it in a document must
// fail.
class NotData : public engine::MonoBehaviour {};

// Documents name these types by string, so the registrations run in this initializer, before a
// test body can load one.
const bool registered = [] {
    engine::TypeRegistry::Register<Settings, engine::ScriptableObject>("AssetTest.Settings")
        .Field("enabled", &Settings::enabled)
        .Field("scale", &Settings::scale)
        .Field("path", &Settings::path)
        .Field("prefab", &Settings::prefab);
    engine::TypeRegistry::Register<NotData, engine::MonoBehaviour>("AssetTest.NotData");
    return true;
}();

class ScriptableAssetTest : public ::testing::Test {
protected:
    // Resources caches across static calls, so loaded objects are dropped here, while the engine
    // and the files still exist: gtest runs TearDown before the members are destroyed.
    void TearDown() override { engine::Resources::UnloadAll(); }

    TempAssets assets;
    engine::Engine engine;
    LogCapture log;
};

TEST_F(ScriptableAssetTest, ADataAssetLoadsAsItsClassWithItsFieldsAndReferences) {
    assets.Write("Resources/Props/Crate.prefab.json", R"({"objects": [{"name": "Crate"}]})");
    assets.Write("Resources/Data/Front.asset.json",
                 R"({"type": "AssetTest.Settings",
                     "fields": {"enabled": true, "path": "Props/Crate", "prefab": {"asset": "Props/Crate"}}})");
    auto* settings = engine::Resources::Load<Settings>("Data/Front");
    ASSERT_NE(settings, nullptr) << log.Dump();
    EXPECT_EQ(settings->get_name(), "Front");
    EXPECT_TRUE(settings->enabled);
    EXPECT_FLOAT_EQ(settings->scale, 1.0f) << "a field the document leaves out keeps its default";
    EXPECT_EQ(settings->path, "Props/Crate");
    ASSERT_NE(settings->prefab.get(), nullptr);
    // The same pointer proves that the reference leads to the cached prefab and not to a second
    // copy.
    EXPECT_EQ(settings->prefab.get(), engine::Resources::Load<engine::GameObject>("Props/Crate"));
    EXPECT_EQ(engine::Resources::Load("Data/Front"), settings) << "cached per path";
    EXPECT_EQ(engine::Resources::LoadAll<Settings>("Data").size(), 1u);
}

TEST_F(ScriptableAssetTest, ABrokenDataAssetLogsAnErrorAndLoadsNothing) {
    struct Case {
        const char* name;
        const char* document;
        const char* message;
    };
    // Each message is a piece of text the error must contain, so a case cannot pass by failing for
    // another reason.
    const Case cases[] = {
        {"Garbled", "{not json", "not JSON"},
        {"Untyped", R"({"fields": {}})", "\"type\""},
        {"Unknown", R"({"type": "AssetTest.Nothing"})", "AssetTest.Nothing"},
        {"Component", R"({"type": "AssetTest.NotData"})", "AssetTest.NotData"},
        {"WrongValue", R"({"type": "AssetTest.Settings", "fields": {"scale": "wide"}})", "scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case keeps an earlier error from satisfying this one.
        LogCapture caught;
        assets.Write(std::string("Resources/Broken/") + c.name + ".asset.json", c.document);
        EXPECT_EQ(engine::Resources::Load(std::string("Broken/") + c.name), nullptr);
        EXPECT_TRUE(caught.Contains(engine::LogType::Error, c.message)) << caught.Dump();
    }
}

}  // namespace

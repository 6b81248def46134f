/*
 * Checks how Resources turns asset files into objects and reports those it cannot load. Each test
 * writes its files through TempAssets, loads them by path without folder prefix or suffix, and
 * reads the captured log to count errors. A failed load gives null and one error, never an
 * exception, and the failure is remembered until UnloadAll. The last test covers a prefab named
 * where a component is wanted.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace {

// A component of a prefab that another asset names as a component reference.
class ResourcesProbe : public engine::MonoBehaviour {
public:
    int value = 0;
};

// Holds a reference to such a component.
class ResourcesProbeHolder : public engine::MonoBehaviour {
public:
    engine::Ref<ResourcesProbe> probe;
};

// The names given here are the ones the prefab documents below use as component types, so they
// must be registered before a load.
const bool probesRegistered = [] {
    engine::TypeRegistry::Register<ResourcesProbe, engine::MonoBehaviour>("Tests.ResourcesProbe")
        .Field("value", &ResourcesProbe::value);
    engine::TypeRegistry::Register<ResourcesProbeHolder, engine::MonoBehaviour>("Tests.ResourcesProbeHolder")
        .Field("probe", &ResourcesProbeHolder::probe);
    return true;
}();

class ResourcesTest : public EngineFixture {
protected:
    LogCapture log;
};

TEST_F(ResourcesTest, AJsonAssetWithANumberBeyondADoubleLoadsNothingAndNamesItsFile) {
    struct Case {
        const char* file;  // below Resources/Damaged/
        const char* document;
    };
    // One document for each kind of asset file. Each is well-formed JSON, but 1e999 is far beyond
    // the largest double, about 1.8e308, so it must not slip through as infinity.
    const Case cases[] = {
        {"Intro.anim.json", R"({"length": 1e999, "wrapMode": "Once"})"},
        {"Deer.controller.json", R"({"states": [{"name": "Idle", "length": 1e999}]})"},
        {"Feeder.asset.json", R"({"type": "engine.ScriptableObject", "fields": {"scale": 1e999}})"},
        {"Gun.mat.json", R"({"shader": "Diffuse", "properties": {"_Shininess": 1e999}})"},
        {"Crate.prefab.json", R"({"objects": [{"id": 1, "name": "Crate", "layer": 1e999}]})"},
        {"Body.mesh.json", R"({"vertices": [[0, 0, 1e999]]})"},
    };
    TempAssets assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = std::string("Resources/Damaged/") + c.file;
        assets.Write(file, c.document);
        // Keeps the part before the first dot, as Load takes no suffix: "Intro.anim.json" becomes
        // "Intro".
        const std::string name(c.file, std::string_view(c.file).find('.'));
        // Without this, errors from earlier cases would count towards this one.
        log.Clear();
        // Declared outside the macro, so the result can be checked after it.
        engine::Object* loaded = nullptr;
        EXPECT_NO_THROW(loaded = engine::Resources::Load("Damaged/" + name));
        EXPECT_EQ(loaded, nullptr);
        // Must stop the test when nothing was logged, because front() on an empty list is
        // undefined.
        ASSERT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        const std::string error = log.Messages().front().message;
        EXPECT_NE(error.find("'" + file + "'"), std::string::npos) << error;
        // The message has to quote the number as written in the file, so that it can be searched
        // for.
        EXPECT_NE(error.find("1e999"), std::string::npos) << error;
    }
}

TEST_F(ResourcesTest, ADamagedAssetIsReportedOnceUntilTheCacheIsEmptied) {
    TempAssets assets;
    assets.Write("Resources/UI/Intro.anim.json", R"({"length": -1})");
    // Only the first of these loads reports the error; the next two are answered from the
    // remembered failure.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::Resources::Load("UI/Intro"), nullptr);
    (void)engine::Resources::UnloadUnusedAssets();
    // UnloadUnusedAssets does not forget a failure, so a fourth load still logs nothing new.
    EXPECT_EQ(engine::Resources::Load("UI/Intro"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();

    // A repaired file is read again once the cache is emptied.
    assets.Write("Resources/UI/Intro.anim.json", R"({"length": 0.5})");
    // Without this the repaired file would not be read, since the path is still marked as failed.
    engine::Resources::UnloadAll();
    auto* clip = engine::Resources::Load<engine::AnimationClip>("UI/Intro");
    ASSERT_NE(clip, nullptr) << log.Dump();
    EXPECT_FLOAT_EQ(clip->get_length(), 0.5f);
    // Still the one error from the damaged file: the good load adds none.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
}

TEST_F(ResourcesTest, APrefabGivenForAComponentReferenceIsItsRootsComponentOfThatClass) {
    TempAssets assets;
    assets.Write("Resources/Parts/Probe.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Probe", "components": [{"id": 2, "type": "Tests.ResourcesProbe", "fields": {"value": 7}}]}]})");
    assets.Write("Resources/Parts/Bare.prefab.json", R"({"objects": [{"id": 1, "name": "Bare"}]})");
    assets.Write("Resources/Parts/Holder.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Holder", "components": [{"id": 2, "type": "Tests.ResourcesProbeHolder", "fields": {"probe": {"asset": "Parts/Probe"}}}]}]})");
    assets.Write("Resources/Parts/BadHolder.prefab.json",
                 R"({"objects": [{"id": 1, "name": "BadHolder", "components": [{"id": 2, "type": "Tests.ResourcesProbeHolder", "fields": {"probe": {"asset": "Parts/Bare"}}}]}]})");
    // Loading the holder also loads Parts/Probe, which its field names. The asset is a game object
    // but the field wants a ResourcesProbe, so the component on the prefab's root is taken.
    auto* holder = engine::Resources::Load<engine::GameObject>("Parts/Holder");
    ASSERT_NE(holder, nullptr) << log.Dump();
    const ResourcesProbe* probe = holder->GetComponent<ResourcesProbeHolder>()->probe.get();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->value, 7);
    // The same object as a direct load gives, so the reference points into the shared prefab and
    // not into a copy.
    EXPECT_EQ(probe->get_gameObject(), engine::Resources::Load<engine::GameObject>("Parts/Probe"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    // A prefab without such a component is still the wrong type: the holder does not load.
    EXPECT_EQ(engine::Resources::Load<engine::GameObject>("Parts/BadHolder"), nullptr);
    // The failed reference makes the whole holder fail, and that is reported once.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_NE(log.Dump().find("wrong type"), std::string::npos) << log.Dump();
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/AnimationClip.h"
#include "engine/Resources.h"

namespace {

class ResourcesTest : public EngineFixture {
protected:
    LogCapture log;
};

TEST_F(ResourcesTest, AJsonAssetWithANumberBeyondADoubleLoadsNothingAndNamesItsFile) {
    struct Case {
        const char* file;  // below Resources/Damaged/
        const char* document;
    };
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
        const std::string name(c.file, std::string_view(c.file).find('.'));
        log.Clear();
        engine::Object* loaded = nullptr;
        EXPECT_NO_THROW(loaded = engine::Resources::Load("Damaged/" + name));
        EXPECT_EQ(loaded, nullptr);
        ASSERT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        const std::string error = log.Messages().front().message;
        EXPECT_NE(error.find("'" + file + "'"), std::string::npos) << error;
        EXPECT_NE(error.find("1e999"), std::string::npos) << error;
    }
}

TEST_F(ResourcesTest, ADamagedAssetIsReportedOnceUntilTheCacheIsEmptied) {
    TempAssets assets;
    assets.Write("Resources/UI/Intro.anim.json", R"({"length": -1})");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::Resources::Load("UI/Intro"), nullptr);
    (void)engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(engine::Resources::Load("UI/Intro"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();

    // A repaired file is read again once the cache is emptied.
    assets.Write("Resources/UI/Intro.anim.json", R"({"length": 0.5})");
    engine::Resources::UnloadAll();
    auto* clip = engine::Resources::Load<engine::AnimationClip>("UI/Intro");
    ASSERT_NE(clip, nullptr) << log.Dump();
    EXPECT_FLOAT_EQ(clip->get_length(), 0.5f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
}

}  // namespace

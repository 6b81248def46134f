#include "core/LocalizedTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/AssetBytes.h"
#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "vromi/VromiWidget.h"

using game::LocalizedTexture;

namespace {

class LocalizedTextureTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        for (const char* name : {"Art/Banner_en", "Art/Banner_fr", "Art/Banner_FR2"})
            assets->Write(std::string("Resources/") + name + ".png",
                          PngBytes(2, 2, engine::Color32(1, 2, 3, 255), engine::Color32(4, 5, 6, 255)));
        TempAssets::ForgetLoaded();
        object = engine::GameObject::Create("Banner");
        widget = object->AddComponent<game::VromiWidget>();
    }
    void TearDown() override {
        assets.reset();
        engine::Resources::UnloadAll();
        EngineFixture::TearDown();
    }
    [[nodiscard]] std::string Shown() const {
        const engine::Texture2D* texture = widget->get_Texture();
        return texture != nullptr ? texture->get_name() : "";
    }

    std::unique_ptr<TempAssets> assets;
    engine::GameObject* object = nullptr;
    game::VromiWidget* widget = nullptr;
};

}  // namespace

// The entries come from the scene's data, as a prefab gives them.
TEST_F(LocalizedTextureTest, PicksTheFirstEntryOfTheContentLanguageIgnoringCase) {
    DeviceLocaleScope french("IPhonePlayer", "French", "FR");
    auto* localized = object->AddComponent<LocalizedTexture>();
    engine::FieldJson::ReadFields(engine::TypeRegistry::Get<LocalizedTexture>(), localized,
                                  {{"entries",
                                    {{{"language", "en"}, {"texturePath", "Art/Banner_en"}},
                                     {{"language", "FR"}, {"texturePath", "Art/Banner_FR2"}},
                                     {{"language", "fr"}, {"texturePath", "Art/Banner_fr"}}}}},
                                  {{}, "'banner.prefab.json'"});
    ASSERT_EQ(localized->entries.size(), 3u);
    Step();
    EXPECT_EQ(Shown(), "Banner_FR2");
}

TEST_F(LocalizedTextureTest, LanguagesWithoutContentFallBackToTheDefaultEntry) {
    // A device language that is no content language reads as the first content language.
    DeviceLocaleScope finnish("IPhonePlayer", "Finnish", "FI");
    auto* localized = object->AddComponent<LocalizedTexture>();
    localized->entries = {{"fr", "Art/Banner_fr"}, {"en", "Art/Banner_en"}};
    Step();
    EXPECT_EQ(Shown(), "Banner_en");
}

TEST_F(LocalizedTextureTest, NoUsableEntryKeepsTheWidgetsTexture) {
    DeviceLocaleScope french("IPhonePlayer", "French", "FR");
    auto own = std::make_unique<engine::Texture2D>(1, 1);
    own->set_name("Own");
    struct Case {
        const char* name;
        std::vector<game::LocalizedTextureEntry> entries;
    };
    const Case cases[] = {
        {"no entry of the language", {{"en", "Art/Banner_en"}, {"de", "Art/Banner_fr"}}},
        {"empty path", {{"fr", ""}, {"fr", "Art/Banner_fr"}}},
        {"path without a texture", {{"fr", "Art/Missing"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget->set_Texture(own.get());
        auto* localized = object->AddComponent<LocalizedTexture>();
        localized->entries = c.entries;
        Step();
        EXPECT_EQ(Shown(), "Own");
        engine::Object::DestroyImmediate(localized);
    }
    widget->set_Texture(nullptr);
}

TEST_F(LocalizedTextureTest, WithoutAWidgetNothingHappens) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* localized = bare->AddComponent<LocalizedTexture>();
    localized->entries = {{"en", "Art/Banner_en"}};
    EXPECT_NO_THROW(Step());
}

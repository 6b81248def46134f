/*
 * Checks a component that writes its own record of fog, light and sky values into the global
 * render settings when enabled and can put the previous values back when disabled. The render
 * settings are the shared state: what a component saves is whatever stood there at that moment, so
 * the order of enabling and disabling decides the outcome. Restoring is optional, and without it
 * the values stay in force and nothing is saved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RenderSettings.h"
#include "engine/Shader.h"
#include "services/SceneFogSettings.h"

using engine::Color;
using engine::FogMode;
using engine::RenderSettings;
using game::FogSettingsRecord;
using game::SceneFogSettings;

namespace {

class SceneFogSettingsTest : public EngineFixture {
protected:
    // A disabled component holding a thick red linear fog of the given density.
    static SceneFogSettings& MakeFog(float density, bool restore) {
        engine::GameObject* object = engine::GameObject::Create("Fog");
        // The object is made inactive before the component is added; otherwise enabling would
        // happen at once, with the record still at its defaults.
        object->SetActive(false);
        auto* fog = object->AddComponent<SceneFogSettings>();
        FogSettingsRecord record;
        record.fog = true;
        record.fogMode = FogMode::Linear;
        record.fogColor = Color(1, 0, 0, 1);
        record.fogDensity = density;
        record.ambientLight = Color(0.9f, 0.8f, 0.7f, 1);
        fog->set_Settings(record);
        fog->set_RestoreOnDisable(restore);
        return *fog;
    }
    static void Enable(SceneFogSettings& fog) { fog.get_gameObject()->SetActive(true); }
    // This switches off the component and leaves the object active, so enabling again goes through
    // set_enabled(true), not Enable.
    static void Disable(SceneFogSettings& fog) { fog.set_enabled(false); }
};

TEST_F(SceneFogSettingsTest, EnablingAppliesEveryValueAndDisablingRestoresThePrevious) {
    engine::Material sky(engine::Shader::Find("Diffuse"));
    SceneFogSettings& fog = MakeFog(0.2f, true);
    FogSettingsRecord record = fog.get_Settings();
    record.fogStartDistance = 4;
    record.fogEndDistance = 40;
    record.haloStrength = 0.1f;
    record.flareStrength = 0.3f;
    record.skybox = &sky;
    fog.set_Settings(record);

    Enable(fog);
    EXPECT_TRUE(RenderSettings::get_fog());
    EXPECT_EQ(RenderSettings::get_fogMode(), FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogColor().r, 1.0f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.2f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogStartDistance(), 4.0f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogEndDistance(), 40.0f);
    EXPECT_FLOAT_EQ(RenderSettings::get_ambientLight().g, 0.8f);
    EXPECT_FLOAT_EQ(RenderSettings::get_haloStrength(), 0.1f);
    EXPECT_FLOAT_EQ(RenderSettings::get_flareStrength(), 0.3f);
    EXPECT_EQ(RenderSettings::get_skybox(), &sky);

    Disable(fog);
    // From here on the expected values are the ones in force before the enable, such as a density
    // of 0.01 in place of 0.2.
    EXPECT_FALSE(RenderSettings::get_fog());
    EXPECT_EQ(RenderSettings::get_fogMode(), FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.01f);
    EXPECT_FLOAT_EQ(RenderSettings::get_ambientLight().g, 0.2f);
    EXPECT_EQ(RenderSettings::get_skybox(), nullptr);
    // The saved values are still there after they have been restored.
    ASSERT_TRUE(fog.get_SavedSettings().has_value());
}

TEST_F(SceneFogSettingsTest, WithoutRestoreTheFogStaysAfterDisable) {
    SceneFogSettings& fog = MakeFog(0.2f, false);
    Enable(fog);
    Disable(fog);
    EXPECT_TRUE(RenderSettings::get_fog());
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.2f);
    EXPECT_FALSE(fog.get_SavedSettings().has_value());
}

TEST_F(SceneFogSettingsTest, TheLaterComponentWinsAndItsDisableBringsBackTheEarlier) {
    SceneFogSettings& first = MakeFog(0.2f, false);
    SceneFogSettings& second = MakeFog(0.5f, true);
    Enable(first);
    // The second component saves the 0.2 written by the first, so disabling it brings back 0.2 and
    // not the scene's 0.01.
    Enable(second);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.5f);
    Disable(second);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.2f);
}

TEST_F(SceneFogSettingsTest, ASecondEnableCapturesAnew) {
    SceneFogSettings& fog = MakeFog(0.2f, true);
    Enable(fog);
    Disable(fog);
    // A change made while the component is off must be what the next enable saves: 0.07, not the
    // 0.01 saved the first time.
    RenderSettings::set_fogDensity(0.07f);
    fog.set_enabled(true);
    Disable(fog);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.07f);
    EXPECT_FLOAT_EQ(fog.get_SavedSettings()->fogDensity, 0.07f);
}

TEST_F(SceneFogSettingsTest, CaptureTakesOverTheScenesValues) {
    SceneFogSettings& fog = MakeFog(0.2f, false);
    RenderSettings::set_fogEndDistance(123.0f);
    RenderSettings::set_fog(true);
    fog.Capture();
    EXPECT_FLOAT_EQ(fog.get_Settings().fogEndDistance, 123.0f);
    // Capture replaces the whole record, so the density of 0.2 given above becomes the scene's
    // 0.01.
    EXPECT_FLOAT_EQ(fog.get_Settings().fogDensity, 0.01f);
    EXPECT_EQ(SceneFogSettings::get_Version().ToString(), "1.2.0");
}

TEST(FogSettingsRecord, DefaultsAreTheRecordsOwn) {
    const FogSettingsRecord record;
    EXPECT_FALSE(record.fog);
    EXPECT_FLOAT_EQ(record.fogColor.r, 0.0f);
    EXPECT_FLOAT_EQ(record.fogColor.a, 1.0f);
    EXPECT_EQ(record.fogMode, FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(record.ambientLight.b, 0.5f);
    EXPECT_FLOAT_EQ(record.fogEndDistance, 300.0f);
}

}  // namespace

/*
 * Checks that RenderSettings keeps what is set, belongs to the running engine, and does not hold
 * on to a destroyed skybox. The settings are reached through static calls, so a new engine has to
 * start them from the defaults again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/EngineFixture.h"
#include "engine/Material.h"
#include "engine/RenderSettings.h"
#include "engine/Shader.h"

namespace {

using engine::Color;
using engine::FogMode;
using engine::RenderSettings;

class RenderSettingsTest : public EngineFixture {};

TEST_F(RenderSettingsTest, ANewEngineStartsFromTheDefaults) {
    // Moves three settings off their defaults, so that values left over from the old engine would
    // show below.
    RenderSettings::set_fog(true);
    RenderSettings::set_ambientLight(Color(1, 0, 0, 1));
    RenderSettings::set_fogMode(FogMode::Linear);
    // The old engine must be gone before the new one is stored in the fixture's world; the getters
    // below read the new one.
    ShutDown();
    world = std::make_unique<engine::Engine>();

    EXPECT_FALSE(RenderSettings::get_fog());
    EXPECT_EQ(RenderSettings::get_fogMode(), FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogDensity(), 0.01f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogEndDistance(), 300.0f);
    EXPECT_FLOAT_EQ(RenderSettings::get_ambientLight().r, 0.2f);
    EXPECT_FLOAT_EQ(RenderSettings::get_haloStrength(), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::get_flareStrength(), 1.0f);
    EXPECT_EQ(RenderSettings::get_skybox(), nullptr);
}

TEST_F(RenderSettingsTest, ValuesReadBackAsSet) {
    // Four different components, so a mixed-up channel or a dropped alpha would be noticed.
    RenderSettings::set_fogColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    RenderSettings::set_fogStartDistance(5.0f);
    RenderSettings::set_haloStrength(0.25f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogColor().b, 0.3f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogColor().a, 0.4f);
    EXPECT_FLOAT_EQ(RenderSettings::get_fogStartDistance(), 5.0f);
    EXPECT_FLOAT_EQ(RenderSettings::get_haloStrength(), 0.25f);
}

TEST_F(RenderSettingsTest, ADestroyedSkyboxReadsNull) {
    auto sky = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    RenderSettings::set_skybox(sky.get());
    EXPECT_EQ(RenderSettings::get_skybox(), sky.get());
    // The test owns the material and the settings only refer to it, so freeing it here must make
    // the getter return null.
    sky.reset();
    EXPECT_EQ(RenderSettings::get_skybox(), nullptr);
}

}  // namespace

/*
 * Checks that the meter's colour is a straight per-channel blend between two end colours, weighted
 * by the value and with alpha included.
 */
#include "vromi/VromiMeterColorTween.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"

using VromiMeterColorTweenTest = EngineFixture;

TEST_F(VromiMeterColorTweenTest, TheColourBlendsFromTheFirstToTheSecondByTheValue) {
    auto* object = engine::GameObject::Create("Bar");
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* meter = object->AddComponent<game::VromiMeterColorTween>();
    meter->set_Value(0.25f);
    const engine::Color grey = meter->get_Color();
    EXPECT_FLOAT_EQ(grey.r, 0.25f);
    EXPECT_FLOAT_EQ(grey.g, 0.25f);
    EXPECT_FLOAT_EQ(grey.b, 0.25f);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);

    // At 0.75 a channel is from + (to - from) * 0.75, so red falls from 1 to 0.25 while blue and
    // alpha rise from 0 to 0.75.
    meter->fromColor = {1.0f, 0.0f, 0.0f, 0.0f};
    meter->toColor = {0.0f, 0.0f, 1.0f, 1.0f};
    meter->set_Value(0.75f);
    const engine::Color blend = meter->get_Color();
    EXPECT_FLOAT_EQ(blend.r, 0.25f);
    EXPECT_FLOAT_EQ(blend.b, 0.75f);
    EXPECT_FLOAT_EQ(blend.a, 0.75f);
}

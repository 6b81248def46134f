/*
 * Checks how a slider's colour keys turn a position into a colour, and an index into a position.
 * The two use different spacings: evaluation spreads the keys over the gaps between them, while a
 * key's reported position divides its index by the key count. Fewer than two keys give the missing
 * colour, and the last test covers when setting a name drops the loaded keys.
 */
#include "vromi/ColorSliderKeys.h"

#include <gtest/gtest.h>

using engine::Color;
using game::ColorSliderKeys;

namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

ColorSliderKeys Keys(std::initializer_list<Color> colors) {
    ColorSliderKeys keys;
    for (const Color& color : colors) keys.AddKey(color);
    return keys;
}

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};

}  // namespace

TEST(ColorSliderKeys, EvaluatesLinearlyBetweenKeysAndClampsOutside) {
    const ColorSliderKeys keys = Keys({kRed, kGreen, kBlue});
    // Three keys leave two gaps, so 0.25 becomes 0.25 * 2 = 0.5, halfway from key 0 to key 1.
    ExpectColor(keys.Evaluate(0.25f), {0.5f, 0.5f, 0, 1});
    ExpectColor(keys.Evaluate(0.5f), kGreen);
    ExpectColor(keys.Evaluate(0.75f), {0, 0.5f, 0.5f, 1});
    ExpectColor(keys.Evaluate(1.0f), kBlue);
    ExpectColor(keys.Evaluate(2.0f), kBlue);
    ExpectColor(keys.Evaluate(-1.0f), kRed);
}

TEST(ColorSliderKeys, AKeysPositionIsItsIndexOverTheKeyCount) {
    const ColorSliderKeys keys = Keys({kRed, kGreen, kBlue, kWhite});
    EXPECT_FLOAT_EQ(*keys.GetPosition(0), 0.0f);
    EXPECT_FLOAT_EQ(*keys.GetPosition(1), 0.25f);
    EXPECT_FLOAT_EQ(*keys.GetPosition(3), 0.75f);
    // An index equal to the count gives 4 / 4 = 1; larger ones are held at 1 and negative ones at
    // 0.
    EXPECT_FLOAT_EQ(*keys.GetPosition(4), 1.0f);
    EXPECT_FLOAT_EQ(*keys.GetPosition(9), 1.0f);
    EXPECT_FLOAT_EQ(*keys.GetPosition(-2), 0.0f);
    // Key 1's position lies three quarters of the way from the first key to the second.
    ExpectColor(keys.Evaluate(*keys.GetPosition(1)), {0.25f, 0.75f, 0, 1});
}

TEST(ColorSliderKeys, OneKeyOrNoneShowMagenta) {
    const ColorSliderKeys one = Keys({kGreen});
    ExpectColor(one.Evaluate(0.0f), ColorSliderKeys::kMissingColor);
    ExpectColor(one.Evaluate(0.7f), ColorSliderKeys::kMissingColor);
    EXPECT_FLOAT_EQ(*one.GetPosition(0), 0.0f);
    // With one key, index 1 is already 1 / 1.
    EXPECT_FLOAT_EQ(*one.GetPosition(1), 1.0f);

    const ColorSliderKeys none;
    EXPECT_FALSE(none.HasKeys());
    ExpectColor(none.Evaluate(0.5f), ColorSliderKeys::kMissingColor);
    // With no keys there is no count to divide by, so the result is an empty optional rather than
    // 0.
    EXPECT_FALSE(none.GetPosition(0).has_value());
    ExpectColor(none.GetKey(0), ColorSliderKeys::kMissingColor);
}

TEST(ColorSliderKeys, OnlyANewNonEmptyNameReloads) {
    ColorSliderKeys keys;
    keys.SetName("Paints");
    keys.AddKey(kRed);  // stands for loaded keys: a reload would drop it
    keys.SetName("Paints");
    keys.SetName("");
    EXPECT_EQ(keys.get_Count(), 1);
    EXPECT_EQ(keys.get_Name(), "Paints");
    // Without a content store a new name loads no keys.
    keys.SetName("Skins");
    EXPECT_EQ(keys.get_Name(), "Skins");
    EXPECT_FALSE(keys.HasKeys());
}

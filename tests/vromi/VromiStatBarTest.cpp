/*
 * Checks how a stat bar turns a value and a comparison value into two meter fills, a text and a
 * coloured difference. The fixture wires the bar to two meters and a label, and the tests call Set
 * and read those widgets back at once, without stepping the engine. Normalize maps a value onto
 * the range and FillFraction maps that onto the part of a meter that is filled. Set refreshes the
 * widgets, while the separate bound setters only check and store.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiStatBar.h"
#include "vromi/VromiText.h"

namespace {

using engine::Color;
using game::VromiMeter;
using game::VromiStatBar;
using game::VromiText;

class VromiStatBarTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bar = engine::GameObject::Create("Stat")->AddComponent<VromiStatBar>();
        bar->baseMeter = MakeMeter("Base");
        bar->compareMeter = MakeMeter("Compare");
        bar->valueLabel = engine::GameObject::Create("Value")->AddComponent<VromiText>();
        bar->gainColor = Color(0.2f, 1.0f, 0.0f, 1.0f);
        bar->lossColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    }
    // The mesh filter goes onto the object first, so it is already there when the meter is added.
    static VromiMeter* MakeMeter(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::MeshFilter>();
        return object->AddComponent<VromiMeter>();
    }
    VromiStatBar* bar = nullptr;
};

TEST_F(VromiStatBarTest, NormalizeAndFillFractions) {
    struct Case {
        float min, max, v, normalized;
    };
    // The result is (v - min) / (max - min) held between 0 and 1, with 0 for an empty range so
    // that nothing is divided by zero. Reversed, 2.5 gives (2.5 - 10) / (0 - 10) = 0.75, and -1
    // gives 1.1, held at 1.
    const Case cases[] = {
        {0, 10, -1, 0}, {0, 10, 0, 0}, {0, 10, 2.5f, 0.25f}, {0, 10, 10, 1}, {0, 10, 11, 1},
        {5, 5, 5, 0},   {5, 5, 7, 0},                                       // an empty range
        {10, 0, -1, 1}, {10, 0, 2.5f, 0.75f}, {10, 0, 11, 0},              // a reversed range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " + std::to_string(c.v));
        // The setters never take a reversed range; a serialized one is read as it is.
        bar->minValue = c.min;
        bar->maxValue = c.max;
        EXPECT_FLOAT_EQ(bar->Normalize(c.v), c.normalized);
    }
    // The fill is 0.1 + 0.9 x the fraction, after the fraction is held between 0 and 1, so a meter
    // at its lowest still shows a tenth: 0.5 gives 0.55.
    EXPECT_FLOAT_EQ(VromiStatBar::FillFraction(-1), 0.1f);
    EXPECT_FLOAT_EQ(VromiStatBar::FillFraction(0.5f), 0.55f);
    EXPECT_FLOAT_EQ(VromiStatBar::FillFraction(3), 1.0f);
}

TEST_F(VromiStatBarTest, MetersAndTextsFollowTheTwoValues) {
    struct Case {
        const char* name;
        float value, compare;
        bool compareActive;
        float baseFill, compareFill;
        const char* text;
    };
    // The base meter gets the smaller value and the compare meter the larger, while the text
    // starts with the current value either way. The tag is the colour as hex bytes: 0.2 x 255 = 51
    // = 33. In the last row the difference comes from the clamped values, 10 - 0, not from 20 and
    // -5.
    const Case cases[] = {
        {"a gain", 3, 5, true, 0.1f + 0.9f * 0.3f, 0.1f + 0.9f * 0.5f, "3.0 <#33FF00FF>+2.0</>"},
        {"a loss swaps the meters", 5, 3, false, 0.1f + 0.9f * 0.3f, 0.1f + 0.9f * 0.5f, "5.0 <#FF0000FF>-2.0</>"},
        {"no difference", 4, 4, true, 0.1f + 0.9f * 0.4f, 0.1f + 0.9f * 0.4f, "4.0 <#000000FF></>"},
        {"values clamp to the range", -5, 20, true, 0.1f, 1.0f, "0.0 <#33FF00FF>+10.0</>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->Set(c.value, c.compare, 0, 10);
        // The row after the loss expects true again, so Set must write this flag on each call and
        // not just clear it.
        EXPECT_EQ(bar->compareMeter->get_Active(), c.compareActive);
        EXPECT_FLOAT_EQ(bar->baseMeter->get_Value(), c.baseFill);
        EXPECT_FLOAT_EQ(bar->compareMeter->get_Value(), c.compareFill);
        EXPECT_EQ(bar->valueLabel->get_Text(), c.text);
    }

    // The difference's markup is the text widget's colour tag of the gain colour.
    bar->Set(3, 5, 0, 10);
    VromiText* label = bar->valueLabel.get();
    const std::u16string units = game::VromiFont::ToUtf16(label->get_Text());
    label->ParseTags(units);
    // ColorAt is given an index into the raw text, markup included, so the plus sign is looked up
    // in the same UTF-16 units that were parsed. Here it is at 15: four units of "3.0 " and eleven
    // of the tag.
    const Color shown = label->ColorAt(static_cast<int>(units.find(u'+')));
    EXPECT_NEAR(shown.r, bar->gainColor.r, 1.0f / 255.0f);
    EXPECT_NEAR(shown.g, bar->gainColor.g, 1.0f / 255.0f);
    EXPECT_NEAR(shown.b, bar->gainColor.b, 1.0f / 255.0f);

    // With a change label the two texts go apart; whole numbers drop the decimals.
    bar->changeLabel = engine::GameObject::Create("Change")->AddComponent<VromiText>();
    bar->wholeNumbers = true;
    // Assigning the two fields redraws nothing; the texts change with this call.
    bar->Set(3, 5, 0, 10);
    EXPECT_EQ(bar->valueLabel->get_Text(), "3");
    EXPECT_EQ(bar->changeLabel->get_Text(), "+2");
}

TEST_F(VromiStatBarTest, BoundsAreCheckedButNeitherClampNorRefresh) {
    bar->Set(8, 9, 0, 10);
    LogCapture log;
    bar->set_MaxValue(0);  // not above the minimum
    EXPECT_EQ(bar->get_MaxValue(), 10);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, VromiStatBar::kBoundsMessage));
    // Cleared after each check, so that an earlier rejection's message cannot satisfy the next
    // one.
    log.Clear();
    bar->set_MinValue(10);  // equal to the maximum
    EXPECT_EQ(bar->get_MinValue(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, VromiStatBar::kBoundsMessage));
    log.Clear();
    bar->Set(1, 1, 5, 4);  // a reversed range changes nothing
    // The whole call is dropped, values included: the bar keeps 8 and does not take the 1.
    EXPECT_EQ(bar->get_Value(), 8);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, VromiStatBar::kBoundsMessage));

    const std::string shown = bar->valueLabel->get_Text();
    bar->set_MaxValue(5);  // below the values: kept as they are, nothing redrawn
    EXPECT_EQ(bar->get_Value(), 8);
    EXPECT_EQ(bar->valueLabel->get_Text(), shown);
    // A range of one point fills the meters with 0.1.
    bar->Set(3, 3, 3, 3);
    // Set accepts equal bounds, which the single setters turn down. Normalize gives 0 for the
    // empty range, and FillFraction makes that 0.1.
    EXPECT_FLOAT_EQ(bar->baseMeter->get_Value(), 0.1f);
    EXPECT_FLOAT_EQ(bar->compareMeter->get_Value(), 0.1f);
}

}  // namespace

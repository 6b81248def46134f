/*
 * Tests components that sit beside a text or meter and change what it shows: counting towards a
 * new value, adding a prefix and postfix, formatting numbers and revealing text by characters. A
 * test puts the widget and its modulator on one object, sets a value on the widget, steps time and
 * reads the widget back. For the counters, the first value shows at once and a later one becomes a
 * target reached over the duration. Number reading and formatting follow the current culture, so
 * separators change with the language.
 */
#include "vromi/VromiModulator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"
#include "vromi/MeshQuadColors.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

using game::VromiCountTo;
using game::VromiTextNumberFormat;

namespace {

// Undoes the global state that tests here change. The action handler captures a local vector by
// reference, so it must not stay installed once its test has ended, and a time scale left at 0
// would freeze later counts.
class VromiModulatorTest : public EngineFixture {
protected:
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        engine::Time::set_timeScale(1.0f);
        EngineFixture::TearDown();
    }

    // The widget is added first and returned through the reference parameter. Nothing links the
    // two explicitly; the modulator finds its widget by sharing the game object.
    template <typename Modulator>
    Modulator* OnText(game::VromiText*& widget) {
        auto* object = engine::GameObject::Create("Label");
        widget = object->AddComponent<game::VromiText>();
        return object->AddComponent<Modulator>();
    }

    template <typename Modulator>
    Modulator* OnMeter(game::VromiMeter*& widget) {
        auto* object = engine::GameObject::Create("Bar");
        widget = object->AddComponent<game::VromiMeter>();
        return object->AddComponent<Modulator>();
    }
};

}  // namespace

// Round is static and needs no engine, hence a plain TEST. The first two rows differ only in the
// number already shown, 1200 or 1500, and give 1530 and 1537, so the result depends on the display
// as well as on x.
TEST(VromiCountToRound, RollingDigitsKeepTheShownLeadAndRollTheRest) {
    struct Case {
        int mode;
        float x, start, destination, shown, expected;
    };
    // In the nearest mode ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The
    // rolling mode turns 0.6 into 0, which is why the tests that count a meter between 0 and 1
    // choose RoundNone.
    const Case cases[] = {
        {VromiCountTo::RoundRollingDigits, 1537.0f, 1000.0f, 2000.0f, 1200.0f, 1530.0f},
        {VromiCountTo::RoundRollingDigits, 1537.0f, 1000.0f, 2000.0f, 1500.0f, 1537.0f},
        // A start shorter than the missing digits borrows the destination's digits first.
        {VromiCountTo::RoundRollingDigits, 1537.0f, 5.0f, 2000.0f, 900.0f, 1505.0f},
        {VromiCountTo::RoundRollingDigits, 0.6f, 0.2f, 0.8f, 0.2f, 0.0f},
        {VromiCountTo::RoundNearest, 2.5f, 0, 0, 0, 2.0f},
        {VromiCountTo::RoundNearest, 3.5f, 0, 0, 0, 4.0f},
        {VromiCountTo::RoundNearest, -3.5f, 0, 0, 0, -4.0f},
        {VromiCountTo::RoundNone, 0.37f, 0, 1, 0, 0.37f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.x);
        EXPECT_FLOAT_EQ(VromiCountTo::Round(test.mode, test.x, test.start, test.destination, test.shown),
                        test.expected);
    }
}

TEST_F(VromiModulatorTest, AMeterCountReachesItsTargetAtTheEndTimeAndHoldsWhileTimeIsFrozen) {
    game::VromiMeter* bar = nullptr;
    auto* count = OnMeter<game::VromiValueCountTo>(bar);
    count->roundingMode = VromiCountTo::RoundNone;
    count->duration = 0.5f;
    // The first value is taken over directly and becomes the start; the 0.8 set after it is just
    // the target.
    bar->set_Value(0.2f);
    Step();
    bar->set_Value(0.8f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.2f);  // the count moves it later

    // Ten frames at time scale 0 must not move the count, so it runs on scaled time.
    engine::Time::set_timeScale(0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.2f);
    engine::Time::set_timeScale(1.0f);

    StepSeconds(0.25f);
    // Halfway through the 0.5 s the value is checked against a range and not a number, which
    // leaves room for the length of the frames.
    EXPECT_GT(bar->get_Value(), 0.3f);
    EXPECT_LT(bar->get_Value(), 0.7f);
    EXPECT_TRUE(count->get_IsCounting());
    // 0.25 + 0.3 = 0.55 s lies past the duration, so the value must be exactly the target and not
    // the last step before it.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.8f);
    EXPECT_FALSE(count->get_IsCounting());
}

TEST_F(VromiModulatorTest, WithoutADurationTheFirstValueStays) {
    game::VromiMeter* bar = nullptr;
    auto* count = OnMeter<game::VromiValueCountTo>(bar);
    // A duration of 0 doesn't mean an immediate jump: 0.9 is held back and still hasn't arrived
    // after a second.
    count->duration = 0.0f;
    bar->set_Value(0.3f);
    bar->set_Value(0.9f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.3f);
}

TEST_F(VromiModulatorTest, AWrappingCountGoesUpThroughOneAndSendsItsWrapAction) {
    std::vector<std::string> actions;
    // The handler returns true and just records the action names, so the test sees how often an
    // action is sent and in what order.
    game::VromiActionDispatch::set_GlobalHandler([&](const std::string& action, engine::GameObject*, const std::any&) {
        actions.push_back(action);
        return true;
    });
    game::VromiMeter* bar = nullptr;
    auto* count = OnMeter<game::VromiValueCountTo>(bar);
    count->roundingMode = VromiCountTo::RoundNone;
    count->wrapMode = game::VromiValueCountTo::WrapUnit;
    count->wrapDirection = game::VromiValueCountTo::WrapUpwards;
    count->actionOnWrapUp = "WrappedUp";
    // Both directions get a name, so an action sent for the wrong one would appear in the list and
    // fail the comparison.
    count->actionOnWrapDown = "WrappedDown";
    bar->set_Value(0.9f);
    bar->set_Value(0.1f);
    // Going up from 0.9 to 0.1 has to pass 1, so the target is stored as 0.1 + 1 = 1.1. The bar
    // shows the part above 1 once the count has wrapped.
    EXPECT_FLOAT_EQ(count->get_Destination(), 1.1f);
    StepSeconds(0.3f);  // below 1.0 still
    EXPECT_TRUE(actions.empty());
    EXPECT_GT(bar->get_Value(), 0.9f);
    StepSeconds(0.9f);
    EXPECT_EQ(actions, (std::vector<std::string>{"WrappedUp"}));
    // Compared with a tolerance, since taking 1 from 1.1 in float doesn't give exactly 0.1.
    EXPECT_NEAR(bar->get_Value(), 0.1f, 1e-5f);
}

TEST_F(VromiModulatorTest, ATextCountShowsTheStartAndRollsToTheNewNumber) {
    game::VromiText* label = nullptr;
    auto* count = OnText<game::VromiTextCountTo>(label);
    count->roundingMode = VromiCountTo::RoundNearest;
    count->duration = 1.0f;
    label->set_Text("100");
    label->set_Text("200");
    EXPECT_EQ(label->get_Text(), "100");
    StepSeconds(0.5f);
    const float halfway = std::stof(label->get_Text());
    EXPECT_GT(halfway, 130.0f);
    EXPECT_LT(halfway, 170.0f);
    // The displayed text must be a whole number during the count too, not just at its end.
    EXPECT_EQ(halfway, std::rint(halfway));
    StepSeconds(0.6f);
    EXPECT_EQ(label->get_Text(), "200");
    // A text that is no number passes untouched.
    label->set_Text("none");
    EXPECT_EQ(label->get_Text(), "none");
}

TEST_F(VromiModulatorTest, PrefixAndPostfixShowOnDirectTextsOnly) {
    game::VromiText* label = nullptr;
    auto* fix = OnText<game::VromiTextPrePostFix>(label);
    fix->prefix = "x";
    fix->postfix = "!";
    label->SetTextDirect("5");
    EXPECT_EQ(label->get_Text(), "x5!");
    // The prefix is added without looking at the text, so a text that already begins with it gets
    // a second one.
    label->SetTextDirect("x5");
    EXPECT_EQ(label->get_Text(), "xx5!");
    label->set_Text("7");
    EXPECT_EQ(label->get_Text(), "7");
    // Once the modulator is gone its hook is too.
    engine::Object::DestroyImmediate(fix);
    label->SetTextDirect("8");
    EXPECT_EQ(label->get_Text(), "8");
}

TEST_F(VromiModulatorTest, DurationsFormatAsClocksAndLocalisedUnits) {
    // Fractions of a second are cut off: 125.7 is 2 * 60 + 5.7 and shows 2:05. Minutes get a
    // leading zero only behind an hour, and a mode that doesn't exist gives an empty text.
    EXPECT_EQ(VromiTextNumberFormat::FormatDuration(1, 125.7f), "2:05");
    EXPECT_EQ(VromiTextNumberFormat::FormatDuration(2, 3725.0f), "1:02:05");
    EXPECT_EQ(VromiTextNumberFormat::FormatDuration(2, 36000.0f + 600.0f + 59.0f), "10:10:59");
    EXPECT_EQ(VromiTextNumberFormat::FormatDuration(9, 30.0f), "");
    // The unit names come from the same table the formatter uses, so the expected texts hold in
    // whatever language the test runs.
    const std::string hours = game::TextLocale::GetText(VromiTextNumberFormat::kUnitTable, VromiTextNumberFormat::kHoursKey);
    const std::string minutes =
        game::TextLocale::GetText(VromiTextNumberFormat::kUnitTable, VromiTextNumberFormat::kMinutesKey);
    const std::string seconds =
        game::TextLocale::GetText(VromiTextNumberFormat::kUnitTable, VromiTextNumberFormat::kSecondsKey);
    // Units that are zero are left out, but the space after the hours stays even when nothing
    // follows. Zero seconds therefore give an empty text.
    EXPECT_EQ(VromiTextNumberFormat::FormatDuration(3, 3600.0f), "1" + hours + " ");
    EXPECT_EQ(VromiTextNumberFormat::FormatDuration(3, 3725.0f), "1" + hours + " 2" + minutes + " 5" + seconds);
    EXPECT_EQ(VromiTextNumberFormat::FormatDuration(3, 0.0f), "");
}

TEST_F(VromiModulatorTest, NumberFormatsFollowTheLanguage) {
    game::VromiText* label = nullptr;
    auto* format = OnText<VromiTextNumberFormat>(label);
    format->formatMode = VromiTextNumberFormat::Number;
    label->SetTextDirect("1234567");
    EXPECT_EQ(label->get_Text(), "1,234,567");
    {
        // The block limits the German locale to these checks; the earlier one is back before the
        // clock format is tested.
        DeviceLocaleScope german("iPhonePlayer", "German", "DE");
        ASSERT_EQ(game::TextLocale::get_Culture().name, "de-DE");
        label->SetTextDirect("9876,5");
        // The comma is read as the decimal sign, giving 9876.5, which is shown without decimals.
        // The half goes up to 9877, and the point is now the grouping sign.
        EXPECT_EQ(label->get_Text(), "9.877");
        EXPECT_EQ(game::VromiModulator::FloatText(2.5f), "2,5");
    }
    format->formatMode = VromiTextNumberFormat::MinutesSeconds;
    label->SetTextDirect("61");
    EXPECT_EQ(label->get_Text(), "1:01");
    label->SetTextDirect("soon");
    EXPECT_EQ(label->get_Text(), "soon");
}

// Number texts are read in every style but hexadecimal: signs before or after the
// digits, a negative number in parentheses, grouping, decimals and an exponent.
TEST_F(VromiModulatorTest, NumberTextsParseInEveryStyleButHexadecimal) {
    // A sign may come from one place only: before the digits, after them or through parentheses.
    // Two of them, as in (-3) or -3-, make the text no number, and so do parentheses with nothing
    // inside.
    const struct {
        const char* text;
        bool parses;
        float value;
    } cases[] = {{"(12)", true, -12.0f}, {"7-", true, -7.0f},  {"7+", true, 7.0f},   {"+3", true, 3.0f},
                 {"-3", true, -3.0f},    {" 1,234.5 ", true, 1234.5f}, {"1e3", true, 1000.0f},
                 {"(-3)", false, 0.0f},  {"-3-", false, 0.0f}, {"--3", false, 0.0f}, {"0x1F", false, 0.0f},
                 {"()", false, 0.0f},    {"", false, 0.0f},    {"soon", false, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float value = 0.0f;
        EXPECT_EQ(game::VromiModulator::TryParseNumber(c.text, value), c.parses);
        if (c.parses) {
            EXPECT_FLOAT_EQ(value, c.value);
        }
    }
    game::VromiText* label = nullptr;
    auto* format = OnText<VromiTextNumberFormat>(label);
    format->formatMode = VromiTextNumberFormat::Number;
    // The same reading seen through a widget: the parentheses become a minus sign and the grouping
    // is added.
    label->SetTextDirect("(1234)");
    EXPECT_EQ(label->get_Text(), "-1,234");
}

TEST_F(VromiModulatorTest, ARevealShowsOneCharacterQuadAtATimeOnRealTimeWithItsCursorAfterIt) {
    game::VromiText* label = nullptr;
    auto* reveal = OnText<game::VromiTextReveal>(label);
    engine::GameObject* object = label->get_gameObject();
    label->set_Text("ab c");
    // Three character quads ("a", "b", "c"; the space has none), x = 0, 10, 20.
    engine::Mesh mesh;
    std::vector<engine::Vector3> vertices;
    for (float x : {0.0f, 10.0f, 20.0f})
        for (engine::Vector3 corner : {engine::Vector3(0, 0, 0), engine::Vector3(2, 0, 0), engine::Vector3(2, 4, 0),
                                       engine::Vector3(0, 4, 0)})
            vertices.push_back(corner + engine::Vector3(x, 0.0f, 0.0f));
    mesh.set_vertices(vertices);
    object->AddComponent<engine::MeshFilter>()->set_sharedMesh(&mesh);
    // The reveal brought its quad colours with it.
    ASSERT_EQ(object->GetComponents<game::MeshQuadColors>().size(), 1u);
    engine::GameObject* cursor = engine::GameObject::Create("Cursor");
    reveal->cursor = cursor;
    reveal->charsPerSecond = 2.0f;  // a character every 0.5 s
    reveal->hideCursorWhenDone = true;
    // Called by hand because the mesh filter and the cursor were added after the reveal component
    // itself.
    reveal->BindWidgets();
    engine::Time::set_timeScale(0.0f);  // the reveal runs while the game is paused
    reveal->Restart();
    EXPECT_EQ(label->get_Color().a, 0.0f) << "nothing shows at the restart";
    EXPECT_TRUE(cursor->get_activeSelf());

    // Takes the first of the four vertex colours as the alpha of the whole quad.
    const auto alphas = [&] {
        std::vector<float> perQuad;
        const auto& colours = mesh.get_colors();
        for (std::size_t q = 0; q * 4 < colours.size(); ++q) perQuad.push_back(colours[q * 4].a);
        return perQuad;
    };
    // The times lie 0.1 s past the half-second steps, at 1.1, 1.6 and 2.1 s, so the length of a
    // frame can't decide whether a character has appeared.
    StepSeconds(1.1f);  // two characters: "a" and "b"
    EXPECT_EQ(alphas(), (std::vector<float>{1.0f, 1.0f, 0.0f}));
    // The quad of 'b' spans x 10 to 12 and the cursor lands at 11; for 'c', from 20 to 22, it
    // lands at 21.
    EXPECT_FLOAT_EQ(cursor->get_transform()->get_position().x, 11.0f) << "after the quad of 'b'";
    // The space uses up its half second but lights no quad. If characters were matched to quads
    // one to one, 'c' would appear here too early.
    StepSeconds(0.5f);  // three: the space, which has no quad
    EXPECT_EQ(alphas(), (std::vector<float>{1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(reveal->get_IsRevealing());
    StepSeconds(0.5f);  // the whole text
    EXPECT_FALSE(reveal->get_IsRevealing());
    EXPECT_EQ(label->get_Color().a, 1.0f);
    EXPECT_FLOAT_EQ(cursor->get_transform()->get_position().x, 21.0f) << "after the last visible character";
    StepSeconds(0.2f);
    EXPECT_FALSE(cursor->get_activeSelf()) << "hidden once the text is complete";
}

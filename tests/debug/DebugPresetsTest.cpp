/*
 * Checks how a debug option page turns preset text, one name=value pair per line, into the values
 * of its numeric options. The text reaches a page as bytes built in a test or as an asset in a
 * temporary data folder. The page sets options it already holds while it loads, and keeps the
 * lines so that options registered later can take their values. Number parsing is also tested
 * directly, with and without a given culture. Warnings are read through an appender that is
 * attached only for the duration of one load.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/RecordingAppender.h"
#include "common/TempDataFolder.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionEnum.h"
#include "debug/DebugOptionGroup.h"
#include "debug/DebugPresetLog.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "services/CultureInfo.h"

namespace {

using game::DebugOption;
using game::DebugOptionGroup;
using Lines = std::vector<std::string>;

// The iterator pair copies each char as one unsigned byte with no terminator, so an escape such as
// \xEF in a test string reaches the loader as 0xEF.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Loads the text into the page and returns the warnings the load logged.
std::vector<std::string> LoadAndCollectWarnings(DebugOptionGroup& page, const std::string& text) {
    // Shared ownership lets the log hold the appender while this function can still read its lines
    // after removing it.
    auto appender = std::make_shared<RecordingAppender>();
    game::DebugPresetLog::AddAppender(appender);
    page.LoadPresets(Bytes(text));
    // The log's appender list is static, so without this the appender would stay registered and go
    // on recording after this load.
    game::DebugPresetLog::RemoveAppender(appender);
    return appender->Lines();
}

// A numeric option on `page` that counts its callbacks.
struct Numeric {
    // Declared before the option, so it is already zero if the option's constructor were to run
    // the callback.
    int calls = 0;
    DebugOption option;
    // The callback captures this, so a Numeric must stay where it was built: a copy or a moved
    // object would count into the old one.
    Numeric(DebugOptionGroup& page, const std::string& name, float value, float min, float max)
        : option(
              page, name, [this](float, DebugOption&) { ++calls; }, std::any(), value, min, max,
              DebugOption::DefaultColour) {}
};

// The unit is lower case here although one test registers it as "KM"; that test expects this very
// text as the option's name.
const std::string kKm = std::string("range") + DebugOption::kUnitOpen + "km" + DebugOption::kUnitClose;

// Both options are registered before the load, so each value checked here was set, or left alone,
// by the load itself. A line that cannot be split at exactly one '=' is skipped and reading goes
// on, while an unparsable value for an existing option ends the whole load: the lines before it
// stay in force, and neither it nor what follows is applied or kept.
TEST(DebugPresets, LoadingSetsOptionsAlreadyOnThePageAndKeepsEveryWellFormedLine) {
    struct Case {
        const char* name;
        std::string text;
        float speed;  // starts at 0.5 in [0, 1]
        float other;  // starts at 0 in [0, 10]
        // Kept lines are the raw text in reading order: "speed=2" stays as written although the
        // option holds the clamped 1, and "speed= 0.25 " keeps its blanks.
        Lines kept;
    };
    // In the case with sign, exponent and thousands, +5e-1 first sets other to 0.5, then 1,000 is
    // read as 1000 and clamped to 10. The value -0 compares equal to the expected 0.
    const Case cases[] = {
        {"above the range clamps to max", "speed=2", 1, 0, {"speed=2"}},
        {"below the range clamps to min", "speed=-4", 0, 0, {"speed=-4"}},
        {"a blank before '=' is part of the name", "speed = 2", 0.5f, 0, {"speed = 2"}},
        {"blanks around the value are allowed", "speed= 0.25 \nother=\t7", 0.25f, 7, {"speed= 0.25 ", "other=\t7"}},
        {"two '=', none, and empty lines are dropped", "a=b=c\nspeed\n\nother=2", 0.5f, 2, {"other=2"}},
        {"the later of two lines wins", "other=1\nother=2", 0.5f, 2, {"other=1", "other=2"}},
        {"a name no option carries is kept", "later=3", 0.5f, 0, {"later=3"}},
        {"an empty name is kept and matches nothing", "=5", 0.5f, 0, {"=5"}},
        {"names are case-sensitive", "Speed=1", 0.5f, 0, {"Speed=1"}},
        {"sign, exponent and thousands",
         "other=+5e-1\nspeed=-0\nother=1,000",
         0,
         10,
         {"other=+5e-1", "speed=-0", "other=1,000"}},
        {"an unparsable value stops reading at its line", "other=3\nspeed=abc\nother=4\nnew=1", 0.5f, 3, {"other=3"}},
        {"an empty value stops reading when the option exists", "other=3\nspeed=\nother=4", 0.5f, 3, {"other=3"}},
        {"an empty value is kept when no option has the name", "nobody=\nother=4", 0.5f, 4, {"nobody=", "other=4"}},
        {"a number too large for a float stops reading", "other=2\nspeed=1e39\nother=4", 0.5f, 2, {"other=2"}},
        {"a decimal comma is refused, not read as a thousands group",
         "other=1\nspeed=0,5\nother=4",
         0.5f,
         1,
         {"other=1"}},
        {"CR, CR LF and LF all break lines; the last needs none",
         "other=1\rspeed=0\r\nother=6\nspeed=1",
         1,
         6,
         {"other=1", "speed=0", "other=6", "speed=1"}},
        {"a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBFspeed=0", 0, 0, {"speed=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, since kept lines would otherwise carry over to the next one.
        DebugOptionGroup page;
        Numeric speed(page, "speed", 0.5f, 0, 1);
        Numeric other(page, "other", 0, 0, 10);
        page.LoadPresets(Bytes(c.text));
        EXPECT_EQ(speed.option.get_Value(), c.speed);
        EXPECT_EQ(other.option.get_Value(), c.other);
        EXPECT_EQ(page.get_PresetLines(), c.kept);
        EXPECT_EQ(speed.calls + other.calls, 0);         // presets never call back
        EXPECT_EQ(speed.option.get_ValueText(), "0.5");  // nor refresh the shown text
    }
}

// A warning is tied to the stop, not to bad text in general: "nobody=abc" matches no option on the
// page, so it is kept without being parsed into one, and malformed lines are dropped silently.
TEST(DebugPresets, AStopAtAnUnparsableValueIsReportedOnlyThen) {
    struct Case {
        const char* name;
        std::string text;
        bool warns;
    };
    const Case cases[] = {
        {"an unparsable value for an existing option", "speed=1\nspeed=0,5\nspeed=0", true},
        {"an unparsable value kept for a later option", "nobody=abc\nspeed=1", false},
        {"lines of no interest", "a=b=c\n\nspeed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugOptionGroup page;
        Numeric speed(page, "speed", 0.5f, 0, 1);
        const std::vector<std::string> lines = LoadAndCollectWarnings(page, c.text);
        // This has to be an ASSERT, because lines[0] is read below and would be out of range if
        // nothing had been logged.
        ASSERT_EQ(lines.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            // Lines are counted from 1 in the message, and the offending line is quoted as it was
            // written.
            EXPECT_NE(lines[0].find("line 2 'speed=0,5'"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(std::string("'") + DebugOptionGroup::kPresetResourceName + "'"), std::string::npos)
                << "names the preset resource: " << lines[0];
            // The first line set 1 and the stop leaves it in place. Had reading gone on, the third
            // line would have made it 0.
            EXPECT_EQ(speed.option.get_Value(), 1.0f);
        }
    }
}

// Here the load comes first and the option takes its value while it is being registered. The later
// matching line wins, as in a load, but an unparsable one is only passed over: with "x=4" and
// "x=abc" the option still gets 4. When no matching line can be read, the value given in code
// stays.
TEST(DebugPresets, OptionsRegisteredAfterLoadingTakeTheKeptLines) {
    struct Case {
        const char* name;
        std::string text;
        std::string option;
        float value, min, max;
        float expected;
    };
    const Case cases[] = {
        {"a kept line sets the new option", "later=3", "later", 1, 0, 10, 3},
        {"clamped to the new option's range", "later=30", "later", 1, 0, 10, 10},
        {"the later of two lines wins", "x=1\nx=2", "x", 0, 0, 10, 2},
        {"an unparsable kept line is skipped", "x=4\nx=abc", "x", 0, 0, 10, 4},
        {"an empty kept value leaves the coded value", "x=", "x", 6, 0, 10, 6},
        {"a decorated name needs the decoration", "range=4\n" + kKm + "=5", kKm, 0, 0, 10, 5},
        {"lines for other names do not apply", "y=4", "x", 2, 0, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugOptionGroup page;
        page.LoadPresets(Bytes(c.text));
        Numeric later(page, c.option, c.value, c.min, c.max);
        EXPECT_EQ(later.option.get_Value(), c.expected);
        // Taking a kept line during registration is as silent as a load onto an existing option.
        EXPECT_EQ(later.calls, 0);
    }
}

// Two lines compete for the option: the bare "range=9" must miss it and the decorated line must
// give it 7. Getting 9 would mean that the name was matched without its unit.
TEST(DebugPresets, AUnitDecoratedOptionIsNamedWithItsDecorationBeforeAndAfterLoading) {
    DebugOptionGroup page;
    DebugOption before("range", nullptr, true, std::any(), "KM", true, 1, 0, 10, DebugOption::DefaultColour);
    // The full constructor joins the default page; move it to this page to read presets there.
    DebugOptionGroup::get_Default().Remove(before);
    // The option has to be on the page before the load, because this test covers a load onto an
    // existing option as well as the name it got when built.
    page.Add(before);
    page.LoadPresets(Bytes("range=9\n" + kKm + "=7"));
    EXPECT_EQ(before.get_Name(), kKm);
    EXPECT_EQ(before.get_Value(), 7);
}

// Bool and enum options hold a state of their own beside the numeric value they inherit, and
// presets reach just the latter. Both orders are covered: the first page loads before its options
// are registered, the second after. In each case the bool and enum states keep their coded values.
TEST(DebugPresets, OnlyTheNumericValueOfEachKindIsTouched) {
    enum class Mode { A, B, C };
    const game::DebugEnumType modes = game::DebugEnumType::Of<Mode>({{Mode::A, "A"}, {Mode::B, "B"}, {Mode::C, "C"}});
    int boolCalls = 0;
    int enumCalls = 0;
    DebugOptionGroup page;
    page.LoadPresets(Bytes("flag=1\nmode=2\nlateFlag=1\nlateMode=2"));
    auto onBool = [&boolCalls](bool, game::DebugOptionBool&) { ++boolCalls; };
    auto onEnum = [&enumCalls](std::int32_t, game::DebugOptionEnum&) { ++enumCalls; };
    game::DebugOptionBool lateFlag(page, "lateFlag", false, onBool, std::any(), DebugOption::DefaultColour);
    game::DebugOptionEnum lateMode(page, "lateMode", modes, 0, 0, 2, onEnum, std::any(), DebugOption::DefaultColour);
    EXPECT_FALSE(lateFlag.get_BoolValue());
    EXPECT_EQ(lateFlag.get_Value(), 0.0f);  // range [0, 0]
    EXPECT_EQ(lateMode.get_IntValue(), 0);
    EXPECT_EQ(lateMode.get_Value(), 2.0f);  // the unused numeric value, inside [Min, Max]
    // Both counters only ever go up, so a sum of zero means that neither callback ran. The second
    // page uses the same counters, and the last check therefore covers both pages.
    EXPECT_EQ(boolCalls + enumCalls, 0);

    DebugOptionGroup loaded;
    game::DebugOptionBool flag(loaded, "flag", false, onBool, std::any(), DebugOption::DefaultColour);
    // Starts at 1 rather than 0, so that a preset of 2 reaching the enum state, or a reset to the
    // first entry, would show.
    game::DebugOptionEnum mode(loaded, "mode", modes, 1, 0, 2, onEnum, std::any(), DebugOption::DefaultColour);
    loaded.LoadPresets(Bytes("flag=1\nmode=2"));
    EXPECT_FALSE(flag.get_BoolValue());
    EXPECT_EQ(mode.get_IntValue(), 1);
    EXPECT_EQ(boolCalls + enumCalls, 0);
}

TEST(DebugPresets, ClearingAPageKeepsItsLinesForOptionsAddedAgain) {
    DebugOptionGroup page;
    page.LoadPresets(Bytes("x=4"));
    // Clearing takes the options off the page but not the preset lines, so an "x" registered
    // afterwards still gets 4 instead of its coded 0.
    page.Clear();
    EXPECT_EQ(page.get_PresetLines(), Lines{"x=4"});
    Numeric x(page, "x", 0, 0, 10);
    EXPECT_EQ(x.option.get_Value(), 4);
}

TEST(DebugPresets, AByteOrderMarkSelectsTheEncoding) {
    auto utf16 = [](bool big, const std::u16string& text) {
        std::vector<std::uint8_t> out =
            big ? std::vector<std::uint8_t>{0xFE, 0xFF} : std::vector<std::uint8_t>{0xFF, 0xFE};
        // The loop runs over code units, not characters. U+1F3AF is held as the pair 0xD83C
        // 0xDFAF, which gives the bytes D8 3C DF AF in big-endian order and 3C D8 AF DF in
        // little-endian order.
        for (char16_t c : text) {
            const auto hi = static_cast<std::uint8_t>(c >> 8), lo = static_cast<std::uint8_t>(c & 0xFF);
            out.push_back(big ? hi : lo);
            out.push_back(big ? lo : hi);
        }
        return out;
    };
    // The little-endian mark FF FE 00 00 begins with the whole UTF-16 little-endian mark FF FE, so
    // a reader has to test for the longer one first or it takes this text for UTF-16.
    auto utf32 = [](bool big, const std::u32string& text) {
        std::vector<std::uint8_t> out =
            big ? std::vector<std::uint8_t>{0, 0, 0xFE, 0xFF} : std::vector<std::uint8_t>{0xFF, 0xFE, 0, 0};
        for (char32_t c : text)
            for (int i = 0; i < 4; ++i) {
                // Picks the byte to write at place i. For U+00E9 the big-endian shifts 24, 16, 8,
                // 0 give 00 00 00 E9, and the little-endian shifts 0, 8, 16, 24 give E9 00 00 00.
                const int shift = big ? 24 - 8 * i : 8 * i;
                out.push_back(static_cast<std::uint8_t>((c >> shift) & 0xFF));
            }
        return out;
    };
    // "vélo" (U+00E9) and a character beyond the basic plane (U+1F3AF) check the UTF-8 conversion.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"UTF-8", Bytes("\xEF\xBB\xBFv\xC3\xA9lo=3\r\n\xF0\x9F\x8E\xAF=2")},
        {"UTF-16 LE", utf16(false, u"v\u00e9lo=3\r\n\U0001F3AF=2")},
        {"UTF-16 BE", utf16(true, u"v\u00e9lo=3\r\n\U0001F3AF=2")},
        {"UTF-32 LE", utf32(false, U"v\u00e9lo=3\r\n\U0001F3AF=2")},
        {"UTF-32 BE", utf32(true, U"v\u00e9lo=3\r\n\U0001F3AF=2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugOptionGroup page;
        // The name is in UTF-8, so the option is found only if the loader has converted the text
        // to UTF-8 before comparing names.
        Numeric velo(page, "v\xC3\xA9lo", 0, 0, 10);
        page.LoadPresets(c.bytes);
        EXPECT_EQ(velo.option.get_Value(), 3);
        // The kept lines are the same UTF-8 text for all five encodings, without the mark and
        // without the CR LF.
        EXPECT_EQ(page.get_PresetLines(), (Lines{"v\xC3\xA9lo=3", "\xF0\x9F\x8E\xAF=2"}));
    }
}

// Blanks are accepted around a number but not inside it. Commas must split the whole part into a
// first group of one to three digits and then groups of exactly three, so "12,345,678.5" is read
// while "1234,567" and "1,23" are refused. A result too small for a float becomes 0 and counts as
// read; one too large is refused, with 3.4e38 still inside the range and 3.5e38 outside.
TEST(DebugPresets, NumbersReadInOneFormWhateverTheLocale) {
    struct Case {
        const char* text;
        bool parses;
        float value;
    };
    const Case cases[] = {
        {"2", true, 2},          {" -4 ", true, -4},        {"+0.5", true, 0.5f},
        {".5", true, 0.5f},      {"5.", true, 5},           {"1e3", true, 1000},
        {"2.5E-1", true, 0.25f}, {"1,234", true, 1234},     {"12,345,678.5", true, 12345678.5f},
        {"1e-400", true, 0},     {"3.4e38", true, 3.4e38f}, {"", false, 0},
        {" ", false, 0},         {"abc", false, 0},         {"0,5", false, 0},
        {"1,23", false, 0},      {"1234,567", false, 0},    {",100", false, 0},
        {"1,000,", false, 0},    {"1e", false, 0},          {"1e+", false, 0},
        {"--1", false, 0},       {"+", false, 0},           {".", false, 0},
        {"1.2.3", false, 0},     {"1 2", false, 0},         {"3.5e38", false, 0},
        {"1e400", false, 0},     {"NaN", false, 0},         {"Infinity", false, 0},
        {"0x10", false, 0},      {"1.5f", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -99, so a parser that returned true without writing a result would be
        // caught.
        float value = -99;
        EXPECT_EQ(DebugOptionGroup::ParsePresetNumber(c.text, value), c.parses);
        if (c.parses) {
            // The comparison allows for float rounding: near 12 million neighbouring floats are 1
            // apart, so 12345678.5 cannot be held exactly.
            EXPECT_FLOAT_EQ(value, c.value);
        }
    }
}

// The preset asset read through the engine's resources.
class DebugPresetsAsset : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's own address goes into the name, so fixtures alive together in one process
        // get separate folders.
        assets = std::filesystem::temp_directory_path() /
                 ("marksman-presets-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(assets / "Resources");
        // Resources are shared by the whole process, so anything an earlier test loaded is dropped
        // before this folder comes into use.
        engine::Resources::UnloadAll();
        folder = std::make_unique<TempDataFolder>(assets.string());
        world = std::make_unique<engine::Engine>();
    }
    // Undoes SetUp from the end: the engine goes first, then loaded resources and the data folder
    // setting, and the directory is deleted last, when nothing set up here refers to it any more.
    void TearDown() override {
        world.reset();
        engine::Resources::UnloadAll();
        folder.reset();
        std::filesystem::remove_all(assets);
    }
    // Binary mode keeps line endings as given on every platform. The stream closes on return, so
    // the text is on disk before a test loads it, and a second call replaces the earlier contents.
    void WritePresets(const std::string& text) {
        std::ofstream out(assets / "Resources" / (std::string(DebugOptionGroup::kPresetResourceName) + ".txt"),
                          std::ios::binary);
        out << text;
    }

    std::filesystem::path assets;
    std::unique_ptr<TempDataFolder> folder;
    std::unique_ptr<engine::Engine> world;
};

TEST_F(DebugPresetsAsset, TheAssetSetsOptionsRegisteredBeforeAndAfterLoading) {
    // The final newline must not add an empty entry to the kept lines, which the last check would
    // reveal.
    WritePresets("before=2\nafter=3\n");
    DebugOptionGroup page;
    Numeric before(page, "before", 0, 0, 10);
    page.LoadPresets();
    EXPECT_EQ(before.option.get_Value(), 2);
    Numeric after(page, "after", 0, 0, 10);
    EXPECT_EQ(after.option.get_Value(), 3);
    EXPECT_EQ(page.get_PresetLines(), (Lines{"before=2", "after=3"}));
}

TEST_F(DebugPresetsAsset, AMissingOrEmptyAssetChangesNothing) {
    DebugOptionGroup missing;
    Numeric coded(missing, "coded", 4, 0, 10);
    // No file has been written yet, so the coded 4 must survive a load that finds no asset.
    missing.LoadPresets();
    EXPECT_EQ(coded.option.get_Value(), 4);
    EXPECT_TRUE(missing.get_PresetLines().empty());

    WritePresets("");
    // The load above has already looked for this asset. Unloading makes the next load look again,
    // so that it meets the empty file and not a remembered result.
    engine::Resources::UnloadAll();
    DebugOptionGroup empty;
    empty.LoadPresets();
    EXPECT_TRUE(empty.get_PresetLines().empty());
}

}  // namespace

namespace {

TEST(DebugPresets, NumbersAreReadInTheCulturesSeparators) {
    struct Case {
        const char* culture;
        const char* text;
        bool parses;
        float value;
    };
    // The German "-1.234,5e1" is -1234.5 times ten, hence -12345. French groups digits with a
    // no-break space, written as the bytes C2 A0; its literal is split in two because the digits
    // 000 would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"en-US", "0.5", true, 0.5f},         {"en-US", "1,000.25", true, 1000.25f}, {"en-US", "0,5", false, 0},
        {"de-DE", "0,5", true, 0.5f},         {"de-DE", "1.000", true, 1000},        {"de-DE", "-1.234,5e1", true, -12345},
        {"de-DE", "0.5", false, 0},           {"de-DE", "1,2,3", false, 0},          {"fr-FR", "0,25", true, 0.25f},
        {"fr-FR", "1\xC2\xA0" "000,5", true, 1000.5f}, {"fr-FR", "1.5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.text);
        const game::CultureInfo* culture = game::CultureInfo::Find(c.culture);
        // Stops the test before the null pointer would be dereferenced in the call below.
        ASSERT_NE(culture, nullptr);
        float value = -99;
        EXPECT_EQ(DebugOptionGroup::ParsePresetNumber(c.text, value, *culture), c.parses);
        if (c.parses) {
            EXPECT_FLOAT_EQ(value, c.value);
        }
    }
}

// A suite name of its own is needed because GoogleTest does not let TEST and TEST_F share one, and
// DebugPresets already uses TEST.
class DebugPresetsCulture : public EngineFixture {};

TEST_F(DebugPresetsCulture, OnADeviceWithADecimalCommaAPresetReadsItsComma) {
    {
        // The inner block ends this scope, so the second half of the test runs on the fixture's
        // own device again with the same preset text.
        DeviceLocaleScope german("iPhonePlayer", "German", "DE");
        DebugOptionGroup page;
        Numeric speed(page, "speed", 0, 0, 1);
        page.LoadPresets(Bytes("speed=0,5"));
        EXPECT_EQ(speed.option.get_Value(), 0.5f);
        EXPECT_EQ(page.get_PresetLines(), Lines({"speed=0,5"}));
    }
    DebugOptionGroup page;
    Numeric speed(page, "speed", 0, 0, 1);
    page.LoadPresets(Bytes("speed=0,5"));
    EXPECT_EQ(speed.option.get_Value(), 0.0f) << "the reference device reads en-US, which refuses the comma";
    EXPECT_TRUE(page.get_PresetLines().empty());
}

}  // namespace

namespace {

// Each device is given the decimal separator of the other. On the German one '.' separates groups,
// and "0.5" fails because a group needs three digits. The warning has to name the sign that the
// device does accept.
TEST_F(DebugPresetsCulture, TheStopWarningNamesTheCulturesDecimalSeparator) {
    const struct {
        const char* language;
        const char* country;
        const char* line;
        const char* advice;
    } cases[] = {
        {"German", "DE", "speed=0.5", "',' for the decimal point"},
        {"English", "US", "speed=0,5", "'.' for the decimal point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // Made anew on each pass and ended with it, so the German settings are gone before the
        // English ones are applied.
        DeviceLocaleScope locale("iPhonePlayer", c.language, c.country);
        DebugOptionGroup page;
        Numeric speed(page, "speed", 0, 0, 1);
        const std::vector<std::string> lines = LoadAndCollectWarnings(page, c.line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.advice), std::string::npos) << lines[0];
    }
}

}  // namespace

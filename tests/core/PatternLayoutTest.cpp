/*
 * Covers the way a log line is built: placeholders are replaced by formatted arguments, byte
 * arrays are turned into hex dumps, and the layout puts level and logger name in front.
 * CompositeFormat and HexDump are tested directly first, then through PatternLayout, which uses
 * both.
 */
#include <gtest/gtest.h>

#include "core/CompositeFormat.h"
#include "core/HexDump.h"
#include "core/LogEvent.h"
#include "core/PatternLayout.h"
#include "engine/Exceptions.h"

using game::CompositeFormat;
using game::FormatArg;
using game::FormatArgs;
using game::HexDump;
using game::PatternLayout;

namespace {

TEST(CompositeFormat, ReplacesPlaceholdersWithFormattedArguments) {
    struct Case {
        const char* format;
        FormatArgs args;
        const char* expected;
    };
    // Halves round away from zero: 2.25 gives 2.3 and 99.5 gives 100. The float 1.005f lies
    // slightly below 1.005 and still gives 1.01, so it is not rounded from its exact binary value.
    // A result of zero loses its minus sign (-0.0004 gives 0.000), and rounding 9999.95 up adds a
    // group separator. Null becomes empty text, which leaves two spaces.
    const Case cases[] = {
        {"{0} of {1}", {3, "five"}, "3 of five"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{literal}} {0}", {1}, "{literal} 1"},
        {"[{0,5}] [{0,-5}]", {42}, "[   42] [42   ]"},
        {"{0:D4} {0:X} {0:x4}", {255}, "0255 FF 00ff"},
        {"{0:F2} {1:F1} {2}", {1.005f, 2.25, 0.5f}, "1.01 2.3 0.5"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:F2} {1:F0} {2:F3} {3:N1}", {0.004, 99.5, -0.0004, 9999.95}, "0.00 100 0.000 10,000.0"},
        {"{0} {1} {2}", {true, nullptr, 'x'}, "True  x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected);
    }
}

TEST(CompositeFormat, MalformedTextThrowsFormatException) {
    // "{1}" is well formed, but there is only one argument, so an index out of range counts as a
    // format error too.
    const char* cases[] = {"{0", "0}", "{x}", "{1}", "{0:F2", "{-1}"};
    for (const char* format : cases) {
        SCOPED_TRACE(format);
        EXPECT_THROW((void)CompositeFormat::Format(format, FormatArgs{7}), engine::FormatException);
    }
}

TEST(PatternLayout, FormatMessageLeavesTextWithoutArgumentsUnchanged) {
    // Without arguments the text is not parsed at all; otherwise the lone brace at the end would
    // throw.
    EXPECT_EQ(PatternLayout::FormatMessage("kept {0} as is {", {}), "kept {0} as is {");
    EXPECT_EQ(PatternLayout::FormatMessage("value {0}", FormatArgs{12}), "value 12");
}

TEST(PatternLayout, FormatsLevelNameLoggerAndMessage) {
    PatternLayout layout;
    game::LogEvent event{"Storage.Save", 40, "wrote {0} bytes", {128}, nullptr};
    EXPECT_EQ(layout.Format(event), "[ERROR] Storage.Save: wrote 128 bytes");
    event.loggerName = "";
    // 35 lies between two named levels. It is not rounded to either of them but written as a
    // number, and the empty logger name is shown as "root".
    event.level = 35;
    EXPECT_EQ(layout.Format(event), "[35] root: wrote 128 bytes");

    struct Case {
        int level;
        const char* name;
    };
    const Case names[] = {{0, "NOTSET"}, {10, "DEBUG"},    {20, "INFO"}, {30, "WARN"},
                          {40, "ERROR"}, {50, "CRITICAL"}, {-5, "-5"}};
    for (const Case& c : names) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PatternLayout::LevelName(c.level), c.name);
    }
}

TEST(HexDump, TwentyBytesMakeTwoRowsWithThePaddedSecondAligned) {
    FormatArg::Bytes bytes;
    // Sixteen bytes from 0x41 to 0x50, the letters A to P, fill exactly one row.
    for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<std::uint8_t>('A' + i));
    bytes.insert(bytes.end(), {0x0A, 0x41, 0x00, 0x7F});

    const std::string dump = HexDump::Format(bytes);
    const std::string first = "41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP";
    // Four bytes are missing in the first group, 4 * 3 = 12 spaces, and all eight in the second, 2
    // + 7 * 3 = 23. Both rows are thus 23 + 2 + 23 + 2 + 16 = 66 characters wide. In the text
    // column 0x0A, 0x00 and 0x7F are shown as dots.
    const std::string second = "0A 41 00 7F" + std::string(4 * 3, ' ') + "  " + std::string(2 + 7 * 3, ' ') + "  " +
                               ".A.." + std::string(12, ' ');
    EXPECT_EQ(dump, first + "\n" + second);
    EXPECT_EQ(first.size(), second.size());
}

TEST(HexDump, EmptyGivesNothingAndNullThrows) {
    EXPECT_EQ(HexDump::Format(FormatArg::Bytes{}), "");
    // A null pointer with a length of 3 is an error, unlike an empty array, which gives an empty
    // dump.
    EXPECT_THROW((void)HexDump::Format(nullptr, 3), engine::ArgumentNullException);
}

TEST(PatternLayout, ByteArrayArgumentsBecomeHexDumps) {
    // The dump is padded to full width even for two bytes: "41 0A" plus 6 * 3 spaces fills the
    // first group of 23 characters.
    const FormatArgs args{FormatArg::Bytes{0x41, 0x0A}, 2};
    EXPECT_EQ(
        PatternLayout::FormatMessage("{1} bytes:\n{0}", args),
        "2 bytes:\n41 0A" + std::string(6 * 3, ' ') + "  " + std::string(23, ' ') + "  A." + std::string(14, ' '));
}

}  // namespace
